#!/usr/bin/env bash
# Checks the Debian package in PACKAGE_FOLDER (from scripts/package) of the project's VERSION:
# lintian finds no error or warning; installed with dpkg --root into a temporary root, the
# programs are in usr/bin and both programs' --version name the version and the licence,
# korvelin-convert --profile draws with the module the package installs for it (and the
# program itself needs no Qt library), man -w finds both manual
# pages (which render without warnings and name every option of --help), the metainfo and
# the desktop entry validate and agree on the programs and file types, the licence is
# GPL-3.0-or-later in the copyright file and the metainfo, the MIME types tell a FIT course
# from a FITS image (where xdg-mime and gio are there), the completions offer both
# programs' options, values and course files; removed, nothing is left.
# Prints "Skipped: <reason>" and succeeds when the package or a tool is not there.
# Usage: CheckPackage.sh PACKAGE_FOLDER VERSION SOURCE_FOLDER
set -euo pipefail
folder=$1 version=$2 source=$3

skip() {
  echo "Skipped: $*"
  exit 0
}
fail() {
  echo "FAILED: $*" >&2
  exit 1
}

for tool in dpkg dpkg-deb lintian appstreamcli desktop-file-validate man file gzip; do
  command -v "$tool" >/dev/null || skip "$tool is missing (scripts/package installs it)"
done
shopt -s nullglob
packages=("$folder"/korvelin_*.deb)
[ ${#packages[@]} -gt 0 ] || skip "no package in build-package/ (scripts/package builds it)"
package=$(ls -t "${packages[@]}" | head -n 1)
built=$(dpkg-deb -f "$package" Version)
[ "$built" = "$version" ] || skip "the package is of version $built, the project of $version (scripts/package rebuilds it)"

# lintian: no error and no warning (each one kept on purpose is overridden with its reason).
lintian --fail-on error,warning "$package" 2> >(grep -v "root privileges" >&2) || fail "lintian"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
root=$work/root
mkdir -p "$root"/var/lib/dpkg/{info,updates,triggers}
touch "$root"/var/lib/dpkg/status
# The package's dependencies are the system's, not the temporary root's.
install_options=(--root="$root" --force-depends --force-not-root)
# (dpkg says that they are not in the temporary root: kept in a log, shown on a failure.)
dpkg "${install_options[@]}" --install "$package" >"$work/dpkg.log" 2>&1 || fail "dpkg --install: $(cat "$work/dpkg.log")"
# Those the package depends on, as dpkg-shlibdeps found them, are packages this system has.
for dependency in $(dpkg-deb -f "$package" Depends | tr ',' '\n' | sed 's/^ *//; s/[ (].*//'); do
  dpkg-query -W -f='${Status}' "$dependency" 2>/dev/null | grep -q "ok installed" ||
    fail "the package depends on $dependency, which this system does not have"
done

for program in korvelin korvelin-convert; do
  [ -x "$root/usr/bin/$program" ] || fail "usr/bin/$program is not installed"
done
for program in korvelin korvelin-convert; do
  said=$(env -u DISPLAY -u WAYLAND_DISPLAY "$root/usr/bin/$program" --version) || fail "$program --version"
  [ "$(head -n 1 <<<"$said")" = "$program $version" ] || fail "$program --version says \"$said\""
  grep -q "GPL-3.0-or-later" <<<"$said" || fail "$program --version names no licence: $said"
done
# --profile: the installed program finds its drawing module from its own path.
mkdir -p "$work/profile"
cp "$source/tests/data/road-three-points.crs" "$work/profile/"
said=$(cd "$work/profile" && "$root/usr/bin/korvelin-convert" -q --profile road.png road-three-points.crs 2>&1) ||
  fail "korvelin-convert --profile: $said"
file -b "$work/profile/road.png" | grep -q "^PNG image data" || fail "korvelin-convert --profile drew no PNG picture"
if command -v readelf >/dev/null; then
  qt=$(readelf --dynamic "$root/usr/bin/korvelin-convert" | grep "(NEEDED).*libQt" || true)
  [ -z "$qt" ] || fail "the installed korvelin-convert needs Qt: $qt"
fi

# The manual pages: where man looks for them, rendered without a warning.
for page in korvelin korvelin-convert; do
  found=$(MANPATH= man -M "$root/usr/share/man" -w "$page") || fail "man -w does not find $page"
  [ "$found" = "$root/usr/share/man/man1/$page.1.gz" ] || fail "man -w finds $page at $found"
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$found" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "the manual page $page renders with warnings: $warnings"
done
text=$(LC_ALL=C.UTF-8 MANWIDTH=200 man -E UTF-8 -l "$root/usr/share/man/man1/korvelin-convert.1.gz" 2>/dev/null |
  sed 's/\x1b\[[0-9;]*m//g; s/.\x08//g')
for option in $("$root/usr/bin/korvelin-convert" --help | grep -o -- '--[a-z][a-z-]*' | sort -u); do
  grep -q -- "$option" <<<"$text" || fail "the manual page of korvelin-convert does not describe $option"
done

# The metainfo and the desktop entry: valid, and saying the same about programs and types.
metainfo=("$root"/usr/share/metainfo/*.metainfo.xml)
[ ${#metainfo[@]} -eq 1 ] || fail "no single metainfo file in usr/share/metainfo"
appstreamcli validate --no-net "${metainfo[0]}" >/dev/null || fail "appstreamcli validate: $(appstreamcli validate --no-net "${metainfo[0]}")"
desktop=$root/usr/share/applications/korvelin.desktop
said=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate: $said"
[ -z "$said" ] || fail "desktop-file-validate: $said"
for binary in $(sed -n 's:.*<binary>\(.*\)</binary>.*:\1:p' "${metainfo[0]}"); do
  [ -x "$root/usr/bin/$binary" ] || fail "the metainfo provides $binary, which is not in usr/bin"
done
provided=$(sed -n 's:.*<mediatype>\(.*\)</mediatype>.*:\1:p' "${metainfo[0]}" | sort)
declared=$(sed -n 's/^MimeType=//p' "$desktop" | tr ';' '\n' | sed '/^$/d' | sort)
[ "$provided" = "$declared" ] || fail "the metainfo provides the types [$provided], the desktop entry [$declared]"
for image in $(sed -n 's:.*<image[^>]*>[^<]*/\(docs/[^<]*\)</image>.*:\1:p' "${metainfo[0]}"); do
  [ -f "$source/$image" ] || fail "the metainfo's screenshot $image is not in the repository"
done
for size in 16 22 24 32 48 64 128 256; do
  icon=$root/usr/share/icons/hicolor/${size}x${size}/apps/korvelin.png
  [ -f "$icon" ] || fail "no ${size}x${size} icon"
  [ "$(file -b "$icon" | grep -o '[0-9]* x [0-9]*')" = "$size x $size" ] || fail "the ${size}x${size} icon is $(file -b "$icon")"
done
[ -f "$root/usr/share/icons/hicolor/scalable/apps/korvelin.svg" ] || fail "no scalable icon"
[ -f "$root/usr/share/mime/packages/korvelin.xml" ] || fail "no MIME types"
[ -f "$root/usr/share/doc/korvelin/copyright" ] || fail "no copyright file"
grep -q "^License: GPL-3+$" "$root/usr/share/doc/korvelin/copyright" || fail "the copyright file names no GPL-3+"
grep -q "<project_license>GPL-3.0-or-later</project_license>" "${metainfo[0]}" ||
  fail "the metainfo's project_license is not GPL-3.0-or-later"

# The MIME types as installed, searched before the system's: a FIT course the package's
# korvelin-convert wrote is a FIT file, a FITS image named *.fit keeps the system's type.
if command -v xdg-mime >/dev/null && command -v gio >/dev/null && command -v update-mime-database >/dev/null; then
  mime=$work/mime
  mkdir -p "$mime/home" "$mime/share"
  cp -r "$root/usr/share/mime" "$mime/share/"
  types=(env -u XDG_DATA_HOME HOME="$mime/home" XDG_CURRENT_DESKTOP=GNOME GIO_USE_VFS=local)
  system_dirs=${XDG_DATA_DIRS:-/usr/local/share:/usr/share}
  "${types[@]}" XDG_DATA_DIRS="$mime/share:$system_dirs" update-mime-database "$mime/share/mime" ||
    fail "update-mime-database refused the installed MIME types"
  "$root/usr/bin/korvelin-convert" -q --format fit -o "$mime" "$source/tests/data/road-three-points.crs" ||
    fail "korvelin-convert wrote no FIT course"
  mv "$mime/road-three-points(conv).fit" "$mime/ride.fit"
  { printf '%-80s' 'SIMPLE  =                    T' 'BITPIX  =                    8' 'NAXIS   =                    0' END
    printf '%2560s' ''; } >"$mime/sky.fit"
  type_of() { "${types[@]}" XDG_DATA_DIRS="$1" xdg-mime query filetype "$2"; }
  said=$(type_of "$mime/share:$system_dirs" "$mime/ride.fit")
  [ "$said" = application/vnd.ant.fit ] || fail "an installed FIT course is $said, not application/vnd.ant.fit"
  said=$(type_of "$mime/share:$system_dirs" "$mime/sky.fit")
  [ "$said" = "$(type_of "$system_dirs" "$mime/sky.fit")" ] || fail "a FITS image named sky.fit is $said"
else
  echo "xdg-mime or gio is missing: the installed MIME types are not asked"
fi
gzip -t "$root/usr/share/doc/korvelin/changelog.gz" || fail "no compressed changelog"

# The completion, as bash-completion loads it (when that is installed).
completion=$root/usr/share/bash-completion/completions/korvelin-convert
[ -f "$completion" ] || fail "no bash completion"
window_completion=$root/usr/share/bash-completion/completions/korvelin
[ -f "$window_completion" ] || fail "no bash completion of korvelin"
if [ -f /usr/share/bash-completion/bash_completion ]; then
  mkdir -p "$work/rides/sub"
  touch "$work"/rides/{a.crs,b.TCX,c.gpx,d.fit,e.txt,f.xlsx}
  offered=$(cd "$work/rides" && bash -c '
    . /usr/share/bash-completion/bash_completion
    . "$1"
    shift
    offer() {
      COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1)); COMP_LINE="$*"; COMP_POINT=${#COMP_LINE}
      COMPREPLY=()
      _korvelin_convert korvelin-convert "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD-1]}"
      printf "%s\n" "${COMPREPLY[@]}" | sort | tr "\n" " "
      echo
    }
    offer korvelin-convert --out
    offer korvelin-convert --summary ""
    offer korvelin-convert ""
    offer korvelin-convert -o ""
    offer korvelin-convert --export ""
    offer korvelin-convert --format ""
    offer korvelin-convert --device ""
  ' bash "$completion")
  expected=$'--output-dir \njson text \na.crs b.TCX c.gpx d.fit sub \nsub \nf.xlsx sub \ncrs crs,fit fit \nauto sub '
  [ "$offered" = "$expected" ] || fail "the completion offers"$'\n'"$offered"$'\n'"instead of"$'\n'"$expected"
  offered=$(cd "$work/rides" && bash -c '
    . /usr/share/bash-completion/bash_completion
    . "$1"
    offer() {
      COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1)); COMP_LINE="$*"; COMP_POINT=${#COMP_LINE}
      COMPREPLY=()
      _korvelin korvelin "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD-1]}"
      printf "%s\n" "${COMPREPLY[@]}" | sort | tr "\n" " "
      echo
    }
    offer korvelin --
    offer korvelin --v
    offer korvelin ""
    offer korvelin a.crs ""
  ' bash "$window_completion")
  expected=$'--help --version \n--version \na.crs b.TCX c.gpx d.fit sub \na.crs b.TCX c.gpx d.fit sub '
  [ "$offered" = "$expected" ] || fail "the completion of korvelin offers"$'\n'"$offered"$'\n'"instead of"$'\n'"$expected"
else
  echo "bash-completion is not installed: the completion's offers are not checked"
fi

# Removed, nothing of it is left (but dpkg's own records).
dpkg "${install_options[@]}" --remove korvelin >"$work/dpkg.log" 2>&1 || fail "dpkg --remove: $(cat "$work/dpkg.log")"
left=$(cd "$root" && find . -mindepth 1 -not -path './var' -not -path './var/lib' -not -path './var/lib/dpkg*')
[ -z "$left" ] || fail "left behind after removal: $left"
echo "The package $(basename "$package") installs, works and removes cleanly."
