#!/usr/bin/env bash
# Installs the Debian packages the build (or the tests) need, only those
# missing. Runs apt-get update once, and only when something must be installed.
set -euo pipefail

# librsvg2-bin renders the icons' PNG sizes from their SVG; libzip-dev writes
# the banner package; uglifyjs minifies the banner page's runtime.
build_pkgs=(cmake g++ make pkg-config qt6-base-dev qt6-qpa-plugins libgl-dev zlib1g-dev libzip-dev
  nlohmann-json3-dev libgtest-dev libgmock-dev libbenchmark-dev fonts-liberation fonts-dejavu-core
  librsvg2-bin uglifyjs)
# The Debian package: dpkg-shlibdeps (dpkg-dev) computes its dependencies,
# on the files that `file` finds to be programs.
package_pkgs=(dpkg-dev file)
# The tests also check the installed tree (the desktop entry, the file type
# database, the manual page, the association a file manager reads) and the
# package. python3's zipfile reads the banner package back, as an unpacker
# of its own.
test_pkgs=(python3 chromium desktop-file-utils shared-mime-info groff-base libglib2.0-bin "${package_pkgs[@]}")
# Driving the real editor window on a virtual display (xvfb-run, xdotool,
# screenshots compared with Python).
drive_pkgs=(xvfb xdotool imagemagick python3-pil python3-numpy)

case "${1:-build}" in
  build) want=("${build_pkgs[@]}") ;;
  test) want=("${build_pkgs[@]}" "${test_pkgs[@]}") ;;
  package) want=("${build_pkgs[@]}" "${package_pkgs[@]}") ;;
  drive) want=("${build_pkgs[@]}" "${drive_pkgs[@]}") ;;
  *) echo "usage: $0 build|test|package|drive" >&2; exit 2 ;;
esac

missing=()
# Node.js may come from elsewhere than Debian (with its own npm): ask for the
# Debian packages only when the commands are missing.
if [ "${1:-build}" = test ] && ! command -v npm >/dev/null; then missing+=(nodejs npm); fi
for p in "${want[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=()
if [ "$(id -u)" -ne 0 ]; then sudo=(sudo); fi
"${sudo[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
