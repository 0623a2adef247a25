#!/bin/sh
# Builds the .3ds checker's libFuzzer harness with clang-14 and runs it:
#
#   tools/fuzz/run.sh [seconds] [more libFuzzer options]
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
clang++-14 $cxxflags "$here/write_seeds.cpp" "$root/tests/check3ds/lib3ds_fixtures.cpp" -l3ds -o "$out/write_seeds"
"$out/write_seeds" "$out/corpus"
cd "$out"
exec ./fuzz_check3ds -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 "$@" corpus
