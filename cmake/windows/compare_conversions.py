#!/usr/bin/env python3
# Converts each course with the Linux build and with the Windows build under Wine, both as a
# Training Center and as a FIT course (--format crs,fit), and fails on any difference: what
# each writes (the converted courses, byte for byte), its standard output and error, and its
# exit status.
#
#   compare_conversions.py LINUX_PROGRAM WINDOWS_PROGRAM OUT GROUP=LIST_FILE...
#
# Each LIST_FILE names one course per line; GROUP names the group in the report ("own",
# "shared"). Each course is copied into a folder of its own on each side,
# OUT/{linux,windows}/GROUP/NNN/, and converted there by its name alone. Wine is started as
# cmake/mingw-w64.cmake starts it for the tests (the variables WINEPREFIX, WINEDEBUG and
# WINEDLLOVERRIDES as the caller sets them). Prints one line per course and a summary;
# exit status 1 when anything differs.
import os
import pathlib
import shutil
import subprocess
import sys


def run(command, folder):
    with open(folder / 'stdout', 'wb') as out, open(folder / 'stderr', 'wb') as err:
        status = subprocess.run(command, cwd=folder, stdout=out, stderr=err).returncode
    (folder / 'status').write_text(f'{status}\n')


def main():
    linux, windows, out = sys.argv[1], sys.argv[2], pathlib.Path(sys.argv[3])
    groups = [arg.split('=', 1) for arg in sys.argv[4:]]
    shutil.rmtree(out, ignore_errors=True)
    wine = shutil.which('wine') or 'wine'
    # Wine's prefix is made before the first course, so its messages stay out of the outputs.
    subprocess.run([wine, windows, '--version'], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    failed = 0
    totals = {}
    for group, listing in groups:
        courses = [pathlib.Path(line) for line in pathlib.Path(listing).read_text().splitlines() if line]
        converted = 0
        for k, course in enumerate(courses, 1):
            sides = {}
            for side, command in (('linux', [linux]), ('windows', [wine, windows])):
                folder = out / side / group / f'{k:03d}'
                folder.mkdir(parents=True)
                shutil.copyfile(course, folder / course.name)
                run(command + ['--format', 'crs,fit', course.name], folder)
                sides[side] = folder
            names = sorted(p.name for p in sides['linux'].iterdir())
            differing = []
            if names != sorted(p.name for p in sides['windows'].iterdir()):
                differing.append('the files written: ' + ', '.join(names) + ' against ' +
                                 ', '.join(sorted(p.name for p in sides['windows'].iterdir())))
            else:
                for name in names:
                    a = (sides['linux'] / name).read_bytes()
                    b = (sides['windows'] / name).read_bytes()
                    if a != b:
                        la, lb = a.split(b'\n'), b.split(b'\n')
                        lines = sum(x != y for x, y in zip(la, lb)) + abs(len(la) - len(lb))
                        first = next((i for i, (x, y) in enumerate(zip(la, lb)) if x != y), min(len(la), len(lb)))
                        differing.append(f'{name} ({lines} lines, first at line {first + 1})')
            written = any(n.endswith('(conv).crs') for n in names)
            fit = any(n.endswith('(conv).fit') for n in names)
            converted += written
            what = ('converted' + (' (and FIT)' if fit else '')) if written else 'refused'
            if differing:
                failed += 1
                print(f'{group}/{k:03d} {course.name}: {what}, DIFFERS: ' + '; '.join(differing))
            else:
                print(f'{group}/{k:03d} {course.name}: {what}, the same bytes')
        totals[group] = (len(courses), converted)
    for group, (count, converted) in totals.items():
        print(f'{group}: {count} courses ({converted} converted)')
    if failed:
        print(f'{failed} courses differ between the builds')
        return 1
    print('every course: the same bytes, messages and exit status from both builds')
    return 0


sys.exit(main())
