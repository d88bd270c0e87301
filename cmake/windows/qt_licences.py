#!/usr/bin/env python3
# Writes what the Windows zip says about Qt into a licences folder: Qt's LGPL and GPL texts,
# one file per part of Qt that a static Core, Gui, Widgets and Svg for Windows contain
# (qt-parts/, from Qt's qt_attribution.json files), and QT-NOTICE.txt (how to get Qt's
# sources and link the programs with another Qt).
#
#   qt_licences.py LICENCES QT_BASE_SOURCES QT_SVG_SOURCES
#
# QT_BASE_SOURCES and QT_SVG_SOURCES are the folders debian_source.py fetched into.
import json
import pathlib
import shutil
import sys

out, base, svg = (pathlib.Path(p) for p in sys.argv[1:4])
qt = (base / 'source').resolve()
svg_tree = (svg / 'source').resolve()
(out / 'qt-parts').mkdir(parents=True, exist_ok=True)
shutil.copyfile(qt / 'LICENSES/LGPL-3.0-only.txt', out / 'Qt-LGPL-3.0.txt')
shutil.copyfile(qt / 'LICENSES/GPL-3.0-only.txt', out / 'Qt-GPL-3.0.txt')

folders = [qt / 'src' / d for d in (
    'corelib/text', 'corelib/kernel', 'corelib/tools', 'gui/painting', 'gui/text',
    '3rdparty/blake2', '3rdparty/double-conversion', '3rdparty/easing', '3rdparty/freetype',
    '3rdparty/harfbuzz-ng', '3rdparty/icc', '3rdparty/libjpeg', '3rdparty/libpng', '3rdparty/md4',
    '3rdparty/md4c', '3rdparty/md5', '3rdparty/pcre2', '3rdparty/pixman', '3rdparty/rfc6234',
    '3rdparty/sha1', '3rdparty/sha3', '3rdparty/tinycbor')] + [svg_tree / 'src/svg']
for folder in folders:
    entries = json.loads((folder / 'qt_attribution.json').read_text(), strict=False)
    for entry in entries if isinstance(entries, list) else [entries]:
        text = [entry.get('Name', entry['Id']), 'Used in Qt: ' + entry.get('QtUsage', ''),
                'Licence: ' + entry.get('License', ''), entry.get('Copyright', ''), '']
        for name in entry.get('LicenseFiles', []) or [entry.get('LicenseFile', '')]:
            if name:
                text.append((folder / name).read_text(errors='replace'))
        (out / 'qt-parts' / (entry['Id'] + '.txt')).write_text('\n'.join(text))

notice = f'''Qt in korvelin.exe and korvelin-convert.exe

Both programs contain Qt 6 (the modules Core, Gui, Widgets and Svg and the platform and
style plugins for Windows), linked statically, under the GNU Lesser General Public License
version 3 (Qt-LGPL-3.0.txt, which adds its permissions to Qt-GPL-3.0.txt). The parts of Qt
under other licences are listed in the folder qt-parts.

Qt's sources: these programs were built from Debian's source packages
  {qt.name} (Qt Core, Gui, Widgets) and
  {svg_tree.name} (Qt Svg, brought to the Qt 6 API while building),
which Debian's "apt-get source {qt.name.split('-6')[0]} {svg_tree.name.rsplit('-', 1)[0]}" fetches; Qt's own
sources are published on qt.io. On request, the sources of Qt exactly as used here are
supplied too.

Linking with another Qt: Korvelin is built with CMake from its sources, and its
scripts/windows builds Qt statically (cmake/windows/) and then the programs against it, on
Linux with the MinGW-w64 cross compilers. To use a modified Qt, build that Qt the same way
(or point the CMake variable KORVELIN_WINDOWS_DEPS at a prefix that holds it) and build the
programs again; nothing else of the programs changes.
'''
(out / 'QT-NOTICE.txt').write_bytes(notice.replace('\n', '\r\n').encode())
