#!/bin/sh
# Builds a libFuzzer harness with clang-14 and runs it:
#
#   tools/fuzz/run.sh [seconds] [more libFuzzer options]
#
# FUZZ_TARGET picks the harness: check3ds (the default), pgn (the PGN reader
# and converter, with the token dictionary pgn.dict, seeded with the sample
# game and an annotated one), move-script (the viewer's move-script reader) or caption (tag values
# and moves of PGN text set as captions, cut to the window; needs DejaVu Sans).
#
# Seconds defaults to 600. The build, the corpus (seeded with files lib3ds
# writes) and any crash-* inputs go to $FUZZ_DIR, /tmp/tovarune-fuzz unless set.
# Debian's lib3ds is not instrumented, so AddressSanitizer sees only what it
# does through libc; point LIB3DS_SRC at an unpacked lib3ds 1.3.0 source tree
# (apt-get source lib3ds) to compile lib3ds into the fuzzer with AddressSanitizer.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
seconds=${1:-600}
[ $# -gt 0 ] && shift
out=${FUZZ_DIR:-/tmp/tovarune-fuzz}
mkdir -p "$out/corpus"

cxxflags="-std=c++20 -g -O1 -fno-omit-frame-pointer -I$root"
sanitizers="-fsanitize=address,undefined -fno-sanitize-recover=undefined"

target=${FUZZ_TARGET:-check3ds}
replay_sources="$root/replay/*.cpp $root/tools/presentation/*.cpp $root/scene/*.cpp"
chess=""
for source in chess_types position fen attacks apply_move move_generation san pgn_reader move_script \
    comment_commands game_conversion san_writer script_replay; do
  chess="$chess $root/chess/$source.cpp"
done
case "$target" in
pgn)
  mkdir -p "$out/pgn-corpus"
  cp "$root/data/sample.pgn" "$root/tests/pgn/replay_games.pgn" "$here/annotated.pgn" "$out/pgn-corpus/"
  chess="$chess $root/tools/pgn/script_position.cpp $root/tools/process/stop_signals.cpp"
  # shellcheck disable=SC2086
  clang++-14 $cxxflags $sanitizers -fsanitize=fuzzer "$here/fuzz_pgn_reader.cpp" $chess \
    $replay_sources -o "$out/fuzz_pgn_reader"
  cd "$out"
  exec ./fuzz_pgn_reader -max_total_time="$seconds" -max_len=4096 -timeout=20 -rss_limit_mb=2048 \
    -dict="$here/pgn.dict" "$@" pgn-corpus
  ;;
caption)
  mkdir -p "$out/caption-corpus"
  cp "$root/data/sample.pgn" "$root/tests/pgn/replay_games.pgn" "$here/annotated.pgn" "$out/caption-corpus/"
  overlay=""
  for source in utf8 font text_bitmap longest_fit fit_text caption; do
    overlay="$overlay $root/tools/overlay/$source.cpp"
  done
  # shellcheck disable=SC2086
  clang++-14 $cxxflags $sanitizers -fsanitize=fuzzer $(pkg-config --cflags freetype2) \
    "$here/fuzz_caption_text.cpp" $chess $overlay $replay_sources "$root/tools/game/game_record_of.cpp" \
    "$root/tools/game/printable_text.cpp" $(pkg-config --libs freetype2) -o "$out/fuzz_caption_text"
  cd "$out"
  exec ./fuzz_caption_text -max_total_time="$seconds" -max_len=16384 -timeout=20 -rss_limit_mb=2048 \
    -dict="$here/pgn.dict" "$@" caption-corpus
  ;;
move-script)
  mkdir -p "$out/move-script-corpus"
  printf '\002e2 e4\ne7 e5\ng1 f3\nb8 c6\n' >"$out/move-script-corpus/opening"
  printf '\003a2 a7\na7 b8n\ng7 g1r\ne2 e9\n' >"$out/move-script-corpus/promotions"
  # shellcheck disable=SC2086
  clang++-14 $cxxflags $sanitizers -fsanitize=fuzzer "$here/fuzz_move_script.cpp" $replay_sources \
    -o "$out/fuzz_move_script"
  cd "$out"
  exec ./fuzz_move_script -max_total_time="$seconds" -max_len=4096 -timeout=20 -rss_limit_mb=2048 "$@" \
    move-script-corpus
  ;;
esac

lib3ds=-l3ds
if [ -n "${LIB3DS_SRC:-}" ]; then
  lib3ds=
  for source in "$LIB3DS_SRC"/lib3ds/*.c; do
    object="$out/lib3ds-$(basename "$source" .c).o"
    clang-14 -g -O1 -w -fsanitize=address,fuzzer-no-link -I"$LIB3DS_SRC" -c "$source" -o "$object"
    lib3ds="$lib3ds $object"
  done
fi

clang++-14 $cxxflags $sanitizers -fsanitize=fuzzer "$here/fuzz_check3ds.cpp" "$root/assets/check_3ds.cpp" \
  "$root/assets/read_3ds.cpp" "$root/assets/file_bytes.cpp" \
  $lib3ds -o "$out/fuzz_check3ds"
clang++-14 $cxxflags "$here/write_seeds.cpp" "$here/lib3ds_files.cpp" -l3ds -o "$out/write_seeds"
"$out/write_seeds" "$out/corpus"
cd "$out"
exec ./fuzz_check3ds -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 "$@" corpus
