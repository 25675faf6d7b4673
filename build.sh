#!/usr/bin/env bash
# Zolt's one entry point: installs what is missing, builds, then starts the
# editor (run), runs every test (test), installs it or makes its package.
# Quick when nothing changed.
#
#   ./build.sh run        build and start the editor
#   ./build.sh test       build and run every test suite
#   ./build.sh bench      build and run the benchmarks
#   ./build.sh install    build and install into PREFIX (default /usr/local),
#                         through sudo when PREFIX is not writable
#   ./build.sh uninstall  remove from PREFIX what install puts there
#   ./build.sh package    build the Debian package BUILD_DIR/zolt_*.deb
#
# Options (environment): BUILD_TYPE=Release|Debug (default Release),
# SANITIZE=1 (AddressSanitizer + UndefinedBehaviorSanitizer, in build-asan/),
# BUILD_DIR=... to choose the build folder, JOBS=N for parallel jobs,
# PREFIX=... for install and uninstall.
set -euo pipefail
cd "$(dirname "$0")"

mode=${1:-}
case "$mode" in run|test|bench|install|uninstall|package) ;;
  *) echo "usage: $0 run|test|bench|install|uninstall|package" >&2; exit 2 ;;
esac

BUILD_TYPE=${BUILD_TYPE:-Release}
SANITIZE=${SANITIZE:-0}
if [ "$SANITIZE" = 1 ]; then default_dir=build-asan; else default_dir=build; fi
BUILD_DIR=${BUILD_DIR:-$default_dir}
JOBS=${JOBS:-$(nproc)}
PREFIX=${PREFIX:-/usr/local}

# Runs a command as root when the prefix's nearest existing folder is not
# writable by the user.
as_owner_of_prefix() {
  local dir=$PREFIX
  while [ ! -e "$dir" ]; do dir=$(dirname "$dir"); done
  if [ -w "$dir" ]; then "$@"; else sudo "$@"; fi
}

# Removes what the install rules put into PREFIX: they are staged in a
# scratch folder to list the files, so the list is always the current one.
# The desktop's caches there that index nothing any more go too, then the
# folders the install makes that are now empty (all but the prefix's
# standard ones), and the caches left are refreshed.
uninstall() {
  local staged files=() dirs=()
  staged=$(mktemp -d)
  DESTDIR="$staged" cmake --install "$BUILD_DIR" --prefix "$PREFIX" >/dev/null
  while IFS= read -r -d '' f; do
    if [ -e "$PREFIX/$f" ] || [ -L "$PREFIX/$f" ]; then files+=("$PREFIX/$f"); fi
  done < <(cd "$staged$PREFIX" && find . \( -type f -o -type l \) -printf '%P\0')
  while IFS= read -r -d '' d; do dirs+=("$d"); done < <(cd "$staged$PREFIX" && find . -mindepth 1 -type d -printf '%P\0')
  rm -rf "$staged"
  if [ ${#files[@]} -gt 0 ]; then
    printf -- '-- Removing: %s\n' "${files[@]}"
    as_owner_of_prefix rm -f -- "${files[@]}"
  fi

  local share=$PREFIX/share
  if [ -d "$share/mime" ] && ! compgen -G "$share/mime/packages/*.xml" >/dev/null; then
    as_owner_of_prefix rm -rf -- "$share/mime"  # all of it is made from packages/
  fi
  if ! compgen -G "$share/applications/*.desktop" >/dev/null; then
    as_owner_of_prefix rm -f -- "$share/applications/mimeinfo.cache"
  fi
  if [ -z "$(find "$share/icons/hicolor" -type f ! -name icon-theme.cache ! -name index.theme 2>/dev/null)" ]; then
    as_owner_of_prefix rm -f -- "$share/icons/hicolor/icon-theme.cache"
  fi

  # Deepest first; rmdir leaves any folder that still holds something.
  local d
  while IFS= read -r d; do
    case "$d" in bin | share | share/man) continue ;; esac
    if [ -d "$PREFIX/$d" ]; then as_owner_of_prefix rmdir --ignore-fail-on-non-empty -- "$PREFIX/$d"; fi
  done < <(printf '%s\n' "${dirs[@]}" | sort -r)
  as_owner_of_prefix cmake -DCMAKE_INSTALL_PREFIX="$PREFIX" -P data/refresh-caches.cmake
}

scripts/install-deps.sh build
case "$mode" in test|package) scripts/install-deps.sh "$mode" ;; esac

cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE="$BUILD_TYPE" \
  -DZOLT_SANITIZE=$([ "$SANITIZE" = 1 ] && echo ON || echo OFF) >/dev/null
cmake --build "$BUILD_DIR" -j "$JOBS"

case "$mode" in
  run)
    exec "$BUILD_DIR/app/zolt"
    ;;
  test)
    if [ -x tests/tools/install.sh ]; then tests/tools/install.sh "$BUILD_DIR"; fi
    export QT_QPA_PLATFORM=offscreen
    ctest --test-dir "$BUILD_DIR" --output-on-failure -j "$JOBS"
    ;;
  bench)
    for b in "$BUILD_DIR"/bench/*_bench; do "$b"; done
    ;;
  install)
    as_owner_of_prefix cmake --install "$BUILD_DIR" --prefix "$PREFIX"
    ;;
  uninstall)
    uninstall
    ;;
  package)
    (cd "$BUILD_DIR" && cpack -G DEB -B "$PWD")
    ;;
esac
