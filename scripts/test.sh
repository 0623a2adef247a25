#!/bin/sh
# Installs what is missing, builds, and runs every test. Tests that need a
# window run on the display that is set, or on an Xvfb server started here.
# Arguments go to cmake: BUILD_DIR=build-asan ./scripts/test.sh -DTOVARUNE_SANITIZE=ON
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
"$root/scripts/install-deps.sh"
BUILD_DIR=$build "$root/scripts/build.sh" "$@"
cd "$build"
# The program keeps its resources until exit by design; leak reports would
# only list them. Everything else the sanitizers find fails the run.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
if [ -n "${DISPLAY:-}" ]; then
  exec ctest --output-on-failure -j "$(nproc)"
fi
exec xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" ctest --output-on-failure -j "$(nproc)"
