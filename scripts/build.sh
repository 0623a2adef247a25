#!/bin/sh
# Configures and builds Tovarune into BUILD_DIR (default ./build), which also
# stages the ready-to-run folder BUILD_DIR/stage. Extra arguments go to cmake.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build "$build" -j "$(nproc)"
