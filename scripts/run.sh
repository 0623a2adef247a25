#!/bin/sh
# Installs what is missing, builds, and starts the viewer on the sample game.
# Without a display, records the sample game to a video instead, on an Xvfb
# server started here, and says where the video went.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
"$root/scripts/install-deps.sh"
BUILD_DIR=$build "$root/scripts/build.sh"
cd "$build/stage"
if [ -z "${DISPLAY:-}" ]; then
  video="$build/sample-game.mp4"
  echo "No display is set: recording the sample game to $video instead."
  # From the PGN, so the video carries the moves, players and result; a
  # modest size keeps a whole game to minutes on a software renderer.
  exec xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" "$build/tovarune-record" "$root/data/sample.pgn" \
    -o "$video" --size 640x360 --rate 24 "$@"
fi
exec "$build/tovarune" "$@"
