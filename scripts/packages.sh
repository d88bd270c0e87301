# Sourced by scripts/run and scripts/test: installs the Debian packages the project needs
# that are missing. Quick and silent when everything is present.
korvelin_packages=(
  cmake g++ ninja-build pkg-config
  libgtest-dev libgmock-dev
  qt6-base-dev qt6-svg-dev libgl-dev qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools qt6-translations-l10n
  libxlsxwriter-dev libpugixml-dev libgeographiclib-dev libzip-dev libxml2-dev
  xdg-utils desktop-file-utils shared-mime-info libglib2.0-bin
)

korvelin_ensure_packages() {
  local missing=() p
  for p in "${korvelin_packages[@]}" "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing missing packages: ${missing[*]}"
  local sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo[@]}" apt-get update -qq
  "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

korvelin_build() {
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release "$@" >/dev/null
  cmake --build build -j"$(nproc)"
}
