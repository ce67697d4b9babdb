#!/usr/bin/env bash
# Checks the includes against the floors, builds everything with AddressSanitizer and UBSan and
# runs every test: the unit and pixel tests through CTest, the loader tests again under
# ThreadSanitizer, the readers of outside data under a short fuzzing run, and the data bundle check.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh"
source "$root/scripts/python.sh"
jobs=$(nproc)

# Seconds, before minutes of compiling (CTest runs it again with the rest).
"$python" "$root/scripts/check_layers.py" "$root"

cmake -S "$root" -B "$root/build/test" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DMAKO_SANITIZE=address >/dev/null
cmake --build "$root/build/test" -j "$jobs"

export LSAN_OPTIONS="suppressions=$root/tests/support/lsan.supp:print_suppressions=0"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# The time-outs only catch a hang: a busy machine makes the longest tests (the bundle's loads, the
# scripted tours of the cities) several times slower than a quiet one.
ctest --test-dir "$root/build/test" -j "$jobs" --output-on-failure --timeout 1500

if [[ -f "$root/tests/tsan/CMakeLists.txt" ]]; then
  CC=clang CXX=clang++ cmake -S "$root/tests/tsan" -B "$root/build/tsan" -G Ninja >/dev/null
  cmake --build "$root/build/tsan" -j "$jobs"
  TSAN_OPTIONS="halt_on_error=1" ctest --test-dir "$root/build/tsan" -j "$jobs" --output-on-failure --timeout 1500
fi

# Every reader of outside and stored data fuzzed for a few seconds each; scripts/fuzz.sh runs
# them longer.
if [[ -f "$root/tests/fuzz/CMakeLists.txt" ]]; then
  "$root/scripts/fuzz.sh" 2
fi

if [[ -f "$root/tools/build_data.py" ]]; then
  "$python" "$root/tools/build_data.py" --check
fi
