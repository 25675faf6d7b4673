#!/usr/bin/env bash
# Zolt's one entry point: installs what is missing, builds, then starts the
# editor (run) or runs every test (test). Quick when nothing changed.
#
#   ./build.sh run        build and start the editor
#   ./build.sh test       build and run every test suite
#   ./build.sh bench      build and run the benchmarks
#
# Options (environment): BUILD_TYPE=Release|Debug (default Release),
# SANITIZE=1 (AddressSanitizer + UndefinedBehaviorSanitizer, in build-asan/),
# BUILD_DIR=... to choose the build folder, JOBS=N for parallel jobs.
set -euo pipefail
cd "$(dirname "$0")"

mode=${1:-}
case "$mode" in run|test|bench) ;; *) echo "usage: $0 run|test|bench" >&2; exit 2 ;; esac

BUILD_TYPE=${BUILD_TYPE:-Release}
SANITIZE=${SANITIZE:-0}
if [ "$SANITIZE" = 1 ]; then default_dir=build-asan; else default_dir=build; fi
BUILD_DIR=${BUILD_DIR:-$default_dir}
JOBS=${JOBS:-$(nproc)}

scripts/install-deps.sh build
if [ "$mode" = test ]; then
  scripts/install-deps.sh test
fi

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
esac
