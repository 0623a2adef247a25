#!/bin/sh
# Installs what is missing, builds, and runs every test. Tests that need a
# window run on the display that is set, or on an Xvfb server started here.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
"$root/scripts/install-deps.sh"
BUILD_DIR=$build "$root/scripts/build.sh"
cd "$build"
if [ -n "${DISPLAY:-}" ]; then
  exec ctest --output-on-failure -j "$(nproc)"
fi
exec xvfb-run -a -s "-screen 0 1280x1024x24" ctest --output-on-failure -j "$(nproc)"
