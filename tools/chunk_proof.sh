#!/usr/bin/env bash
# One level chunk while it is being designed, by the game's own code: its source in
# tools/runa_data/chunks/ is built into a level file, then the crossing proof runs it on the real
# stage at its role's slowest and fastest speed, and --render draws it as the engine does.
#
#   tools/chunk_proof.sh sp_hard_04            prove it; print the ways across and the taps
#   tools/chunk_proof.sh sp_hard_04 --render   also draw it: build/test/tests/output/chunk_sp_hard_04.png
#   RUNA_CROSSING_TRACE=1 tools/chunk_proof.sh sp_hard_04   every frame of the crossing found
#
# Uses the test build (build/test, configured as scripts/test.sh does) and builds what it needs.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
name=${1:?usage: tools/chunk_proof.sh <chunk name> [--render]}
build="$root/build/test"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
level="$work/$name.json"

python3 - "$root/tools" "$name" "$level" <<'PY'
import json, sys
sys.path.insert(0, sys.argv[1])
from runa_data import chunk_source
for chunks in chunk_source.load_all().values():
    for chunk in chunks:
        if chunk.name == sys.argv[2]:
            for problem in chunk_source.problems(chunk):
                print("%s: %s" % (chunk.name, problem))
            with open(sys.argv[3], "w", encoding="utf-8") as f:
                json.dump(chunk.json(), f)
            sys.exit(0)
sys.exit("no chunk named %s in tools/runa_data/chunks/" % sys.argv[2])
PY

if [[ ! -f "$build/build.ninja" ]]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DMAKO_SANITIZE=address >/dev/null
fi
targets=(data_levels_tests)
[[ "${2:-}" == "--render" ]] && targets+=(data_tests)
cmake --build "$build" -j4 --target "${targets[@]}" >/dev/null

export LSAN_OPTIONS="suppressions=$root/tests/support/lsan.supp:print_suppressions=0"
export RUNA_CHUNK="$name" RUNA_CHUNK_FILE="$level"
"$build/tests/data_levels_tests" --gtest_filter="*ChunkCrossing*/$name" |
  grep -E '^\[ChunkCrossing\]|Failure|FAILED  \]' || true
if [[ "${2:-}" == "--render" ]]; then
  "$build/tests/data_tests" --gtest_filter='StageRuns.EveryChunkOnOneSheet' >/dev/null
  echo "drawn: $build/tests/output/chunk_$name.png"
fi
