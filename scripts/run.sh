#!/usr/bin/env bash
# Builds the game (release) and runs it. Extra arguments go to the game (see --help).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh"
cmake -S "$root" -B "$root/build/release" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DMAKO_SANITIZE=OFF -DMAKO_TESTS=OFF >/dev/null
cmake --build "$root/build/release" --target runa
exec "$root/build/release/platform/desktop/runa" "$@"
