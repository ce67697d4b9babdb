#!/usr/bin/env bash
# The long runs: an optimised build of the whole game played by the scripted player, each city for
# 30 minutes of game time at full speed (restarted at each game over), with the figures of each
# city printed at the end: resident memory at the first minute and at the end, the scene's nodes,
# every chunk's things and the log lines telling of a fault. Exits 1 when a bound is broken.
#
#   bench/long_runs.sh [minutes per city] [more long_run options, e.g. --cities 0,2]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
minutes=${1:-30}
shift || true
"$root/scripts/deps.sh"
cmake -S "$root" -B "$root/build/bench" -G Ninja -DCMAKE_BUILD_TYPE=Release -DMAKO_TESTS=OFF >/dev/null
cmake --build "$root/build/bench" --target long_run
ALSOFT_DRIVERS=${ALSOFT_DRIVERS:-null} "$root/build/bench/bench/long_run" --minutes "$minutes" "$@"
