#!/usr/bin/env python3
# Fetches one Debian source package with `apt-get source` into a folder of its own, for the
# Windows superbuild (cmake/windows/CMakeLists.txt), through a private apt configuration: for
# each enabled "deb" entry of this Debian release in the system's apt sources, a "deb-src"
# twin with the same URIs, components and signing key, with its own lists and caches, so
# the system's apt state is left as it is.
#
#   debian_source.py APTDIR DEST PACKAGE [FALLBACK]
#
# Unpacks PACKAGE (or, when the mirror lists PACKAGE but serves none of its files, FALLBACK)
# into DEST/ and writes DEST/.fetched with the name of the unpacked folder; DEST/source is a
# symbolic link to it. Tries all entries at once (the newest version) and then each entry
# alone. Exit status 1 with apt's errors when no entry gives the package.
import fcntl
import os
import pathlib
import shutil
import subprocess
import sys


def codename():
    for line in pathlib.Path('/etc/os-release').read_text().splitlines():
        if line.startswith('VERSION_CODENAME='):
            return line.split('=', 1)[1].strip().strip('"')
    sys.exit('debian_source.py: no VERSION_CODENAME in /etc/os-release')


def of_release(suite, release):
    return suite == release or suite.startswith(release + '-') or suite.startswith(release + '/')


def deb822_entries(text, release):
    """The deb-src twins of the enabled deb stanzas of a .sources file."""
    for stanza in text.split('\n\n'):
        fields, last = {}, None
        for line in stanza.splitlines():
            if line.startswith('#') or not line.strip():
                continue
            if line[0] in ' \t' and last:
                fields[last] += '\n' + line
                continue
            if ':' not in line:
                continue
            key, value = line.split(':', 1)
            last = key.strip().lower()
            fields[last] = value.strip()
        if 'deb' not in fields.get('types', '').split() or fields.get('enabled', '').lower() == 'no':
            continue
        if not fields.get('uris'):
            continue
        for suite in fields.get('suites', '').split():
            if not of_release(suite, release):
                continue
            entry = ['Types: deb-src', 'URIs: ' + fields['uris'], 'Suites: ' + suite]
            if fields.get('components'):
                entry.append('Components: ' + fields['components'])
            if fields.get('signed-by'):
                entry.append('Signed-By: ' + fields['signed-by'])
            yield '.sources', '\n'.join(entry) + '\n'


def one_line_entries(text, release):
    """The deb-src twins of the deb lines of a .list file."""
    for line in text.splitlines():
        line = line.split('#', 1)[0].strip()
        if not line.startswith('deb ') and not line.startswith('deb\t'):
            continue
        rest = line[3:].strip()
        options = ''
        if rest.startswith('['):
            end = rest.index(']')
            options, rest = rest[:end + 1] + ' ', rest[end + 1:].strip()
        words = rest.split()
        if len(words) < 2 or not of_release(words[1], release):
            continue
        yield '.list', 'deb-src ' + options + ' '.join(words) + '\n'


def write_entries(aptdir):
    release = codename()
    parts = aptdir / 'sources.list.d'
    shutil.rmtree(parts, ignore_errors=True)
    shutil.rmtree(aptdir / 'entries', ignore_errors=True)
    for d in (parts, aptdir / 'entries', aptdir / 'lists/partial', aptdir / 'cache/archives/partial'):
        d.mkdir(parents=True, exist_ok=True)
    (aptdir / 'sources.list').write_text('')
    entries = []
    etc = pathlib.Path('/etc/apt')
    for f in sorted((etc / 'sources.list.d').glob('*.sources')):
        entries += deb822_entries(f.read_text(), release)
    for f in [etc / 'sources.list'] + sorted((etc / 'sources.list.d').glob('*.list')):
        if f.is_file():
            entries += one_line_entries(f.read_text(), release)
    if not entries:
        sys.exit(f'debian_source.py: no deb entry for {release} in the system\'s apt sources')
    for k, (suffix, text) in enumerate(entries, 1):
        (parts / f'{k:02d}{suffix}').write_text(text)
        alone = aptdir / 'entries' / f'{k:02d}'
        alone.mkdir()
        (alone / f'{k:02d}{suffix}').write_text(text)


def apt(aptdir, parts, *args, cwd=None):
    command = ['apt-get',
               '-o', f'Dir::Etc::sourcelist={aptdir}/sources.list',
               '-o', f'Dir::Etc::sourceparts={parts}',
               '-o', f'Dir::State::Lists={aptdir}/lists',
               '-o', f'Dir::Cache={aptdir}/cache',
               '-o', f'Dir::Cache::archives={aptdir}/cache/archives',
               '-o', 'Dir::Cache::pkgcache=', '-o', 'Dir::Cache::srcpkgcache=',
               '-o', 'APT::Get::List-Cleanup=false', '-o', 'Acquire::Languages=none']
    # As root, download as root: apt's own _apt user may not write into the build folder.
    if os.geteuid() == 0:
        command += ['-o', 'APT::Sandbox::User=root']
    return subprocess.run(command + list(args), cwd=cwd, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                          text=True)


def update_once(aptdir, again=False):
    """The private lists, fetched once per build folder (the libraries fetch in parallel), or
    again when lists fetched before name versions the mirror no longer has."""
    aptdir.mkdir(parents=True, exist_ok=True)
    with open(aptdir / '.lock', 'w') as lock:
        fcntl.flock(lock, fcntl.LOCK_EX)
        if (aptdir / '.updated').exists() and not again:
            return
        write_entries(aptdir)
        done = apt(aptdir, aptdir / 'sources.list.d', 'update', '-qq')
        print(done.stdout, end='')
        if done.returncode != 0:
            sys.exit('debian_source.py: apt-get update failed')
        (aptdir / '.updated').write_text('')


def fetch(aptdir, dest, package):
    errors = []
    for parts in [aptdir / 'sources.list.d'] + sorted((aptdir / 'entries').iterdir()):
        shutil.rmtree(dest, ignore_errors=True)
        dest.mkdir(parents=True)
        done = apt(aptdir, parts, 'source', '-qq', '--only-source', package, cwd=dest)
        print(done.stdout, end='')
        if done.returncode == 0:
            folders = [p for p in dest.iterdir() if p.is_dir()]
            if len(folders) != 1:
                sys.exit(f'debian_source.py: apt-get source {package} left {len(folders)} folders')
            (dest / 'source').symlink_to(folders[0].name)
            (dest / '.fetched').write_text(folders[0].name + '\n')
            print(f'{package}: {folders[0].name}')
            return True
        errors += [line for line in done.stdout.splitlines() if line.startswith('E:')]
    shutil.rmtree(dest, ignore_errors=True)
    print(f'{package}: cannot be downloaded:\n  ' + '\n  '.join(sorted(set(errors))))
    return False


def main():
    if len(sys.argv) not in (4, 5):
        sys.exit('usage: debian_source.py APTDIR DEST PACKAGE [FALLBACK]')
    aptdir, dest = pathlib.Path(sys.argv[1]).resolve(), pathlib.Path(sys.argv[2]).resolve()
    if (dest / '.fetched').exists() and (dest / 'source').is_dir():
        print(f'{sys.argv[3]}: present ({(dest / ".fetched").read_text().strip()})')
        return
    fresh = not (aptdir / '.updated').exists()
    update_once(aptdir)
    for attempt in range(1 if fresh else 2):
        if attempt == 1:
            update_once(aptdir, again=True)
        for package in sys.argv[3:]:
            if fetch(aptdir, dest, package):
                return
    sys.exit(1)


main()
