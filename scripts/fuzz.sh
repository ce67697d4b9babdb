#!/usr/bin/env bash
# Fuzzes every reader of outside and stored data (tests/fuzz) for SECONDS each, several at once:
#   scripts/fuzz.sh [SECONDS] [TARGET...]     (default 300 s, every target)
# FUZZ_JOBS sets how many build jobs and targets run at once (default: one per core).
# Runs of a minute or more use an optimised build (build/fuzz-O1), shorter ones CI's quick build
# (build/fuzz). The corpora grow in build/fuzz-corpus/<target>, seeded from data/; an input that
# crashes a target is kept as build/fuzz-crashes/<target>-crash-<hash> and fails the script. Each
# target ends with one line of figures: runs, seconds, corpus files and bytes.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-300}
shift || true
jobs=${FUZZ_JOBS:-$(nproc)}
source "$root/scripts/python.sh"

level=0
build="$root/build/fuzz"
if (( seconds >= 60 )); then
  level=1
  build="$root/build/fuzz-O1"
fi
corpus="$root/build/fuzz-corpus"
crashes="$root/build/fuzz-crashes"
logs="$build/logs"

CC=clang CXX=clang++ cmake -S "$root/tests/fuzz" -B "$build" -G Ninja \
  -DMAKO_FUZZ_OPTIMIZE="$level" >/dev/null
cmake --build "$build" -j "$jobs"
"$python" "$root/tests/fuzz/seed_corpus.py" "$corpus" >/dev/null
mkdir -p "$crashes" "$logs"

targets=("$@")
if (( ${#targets[@]} == 0 )); then
  mapfile -t targets < "$build/targets.txt"
fi

# The game logs to standard output: closed (close_fd_mask=1) so that millions of lines cost
# nothing. Leaks count as crashes; the input size may grow up to the largest seed's.
fuzz_one() {
  local target=$1
  mkdir -p "$corpus/$target"
  "$build/$target" "$corpus/$target" -max_total_time="$seconds" -close_fd_mask=1 \
    -print_final_stats=1 -artifact_prefix="$crashes/$target-" >"$logs/$target.log" 2>&1
}

failed=()
running=0
declare -A pids
for target in "${targets[@]}"; do
  fuzz_one "$target" &
  pids[$target]=$!
  running=$((running + 1))
  if (( running >= jobs )); then
    wait -n || true
    running=$((running - 1))
  fi
done

for target in "${targets[@]}"; do
  status=0
  wait "${pids[$target]}" || status=$?
  log="$logs/$target.log"
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  files=$(find "$corpus/$target" -type f | wc -l)
  bytes=$(du -sb "$corpus/$target" | cut -f1)
  if (( status != 0 )); then
    failed+=("$target")
    echo "[Fuzz] $target FAILED (status $status) after ${runs:-?} runs; see $log"
    grep -E "^(SUMMARY|==[0-9]+==ERROR)|Test unit written" "$log" | sed 's/^/    /' || true
  else
    echo "[Fuzz] $target: ${runs:-?} runs in ${seconds} s, corpus $files files, $bytes bytes"
  fi
done

if (( ${#failed[@]} > 0 )); then
  echo "[Fuzz] crashed: ${failed[*]}" >&2
  exit 1
fi
