#!/bin/sh
# Builds a libFuzzer harness with clang-14 through CMake (TOVARUNE_FUZZ) and
# runs it:
#
#   tools/fuzz/run.sh [seconds] [more libFuzzer options]
#
# FUZZ_TARGET picks the harness: check3ds (the default), pgn (the PGN reader
# and converter, with the token dictionary pgn.dict, seeded with the sample
# game and an annotated one), move-script (the viewer's move-script reader) or caption (tag values
# and moves of PGN text set as captions, cut to the window; needs DejaVu Sans).
#
# Seconds defaults to 600. The build (build-fuzz under $FUZZ_DIR), the corpus
# (seeded with files lib3ds writes) and any crash-* inputs go to $FUZZ_DIR,
# /tmp/tovarune-fuzz unless set. Debian's lib3ds is not instrumented, so
# AddressSanitizer sees only what it does through libc; point LIB3DS_SRC at an
# unpacked lib3ds 1.3.0 source tree (apt-get source lib3ds) to compile lib3ds
# into the build with the sanitizers.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
seconds=${1:-600}
[ $# -gt 0 ] && shift
out=${FUZZ_DIR:-/tmp/tovarune-fuzz}
build="$out/build-fuzz"
mkdir -p "$out/corpus"

target=${FUZZ_TARGET:-check3ds}
case "$target" in
pgn) harness=fuzz_pgn_reader ;;
caption) harness=fuzz_caption_text ;;
move-script) harness=fuzz_move_script ;;
*) harness="fuzz_check3ds fuzz_seeds" ;;
esac
CC=clang-14 CXX=clang++-14 cmake -S "$root" -B "$build" -DTOVARUNE_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DLIB3DS_SRC="${LIB3DS_SRC:-}" >/dev/null
# shellcheck disable=SC2086
cmake --build "$build" --target $harness -j"$(nproc)"
bin="$build/tools/fuzz"

case "$target" in
pgn)
  mkdir -p "$out/pgn-corpus"
  cp "$root/data/sample.pgn" "$root/tests/pgn/replay_games.pgn" "$here/annotated.pgn" "$out/pgn-corpus/"
  cd "$out"
  exec "$bin/fuzz_pgn_reader" -max_total_time="$seconds" -max_len=4096 -timeout=20 -rss_limit_mb=2048 \
    -dict="$here/pgn.dict" "$@" pgn-corpus
  ;;
caption)
  mkdir -p "$out/caption-corpus"
  cp "$root/data/sample.pgn" "$root/tests/pgn/replay_games.pgn" "$here/annotated.pgn" "$out/caption-corpus/"
  cd "$out"
  exec "$bin/fuzz_caption_text" -max_total_time="$seconds" -max_len=16384 -timeout=20 -rss_limit_mb=2048 \
    -dict="$here/pgn.dict" "$@" caption-corpus
  ;;
move-script)
  mkdir -p "$out/move-script-corpus"
  printf '\002e2 e4\ne7 e5\ng1 f3\nb8 c6\n' >"$out/move-script-corpus/opening"
  printf '\003a2 a7\na7 b8n\ng7 g1r\ne2 e9\n' >"$out/move-script-corpus/promotions"
  cd "$out"
  exec "$bin/fuzz_move_script" -max_total_time="$seconds" -max_len=4096 -timeout=20 -rss_limit_mb=2048 "$@" \
    move-script-corpus
  ;;
esac

"$bin/fuzz_seeds" "$out/corpus"
cd "$out"
exec "$bin/fuzz_check3ds" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 "$@" corpus
