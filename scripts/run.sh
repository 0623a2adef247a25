#!/bin/sh
# Installs what is missing, builds, and starts the viewer on the sample game.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
"$root/scripts/install-deps.sh"
BUILD_DIR=$build "$root/scripts/build.sh"
cd "$build/stage"
exec "$build/tovarune" "$@"
