#!/usr/bin/env bash
# Builds the game (release) and runs it beside its local backend. Extra arguments go to the game
# (see --help).
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# RUNA_GAME names a game program already built (a debug or sanitizer build) to run instead.
game="${RUNA_GAME:-$root/build/release/platform/desktop/runa}"

log() { echo "[run] $*" >&2; }

usage() {
  cat <<'EOF'
Usage: scripts/run.sh [game options]

Builds the game and runs it in a window. The player's records stay on this machine; once the
player logs in on the ranking page, they are synced with the game's backend at the address of
the game's settings (http://127.0.0.1:8480, in data/default/params.json), and the ranking page
is served from there too.

When nothing answers at that address and the game can open (a display, or --headless), this
script starts the local backend (tools/backend_server.py) on 127.0.0.1 with its database in the
player's data folder ($RUNA_DATA_DIR, else $XDG_DATA_HOME/runa, else ~/.local/share/runa), and
stops it when the game ends. A backend already running is used as it is and left running.

When the backend cannot start, the game still runs, offline, and this script says why: the
ranking page does not open and logging in ends logged out; everything else plays as usual.

RUNA_GAME=<program> runs that build of the game instead of building the release one.

Game options:
EOF
  if [[ -x "$game" ]]; then
    # Named as this text names it, so that its examples read as commands of this script.
    (exec -a scripts/run.sh "$game" --help) | sed -n '2,$p'
  else
    echo "  (the game is not built yet: run scripts/run.sh once, then --help lists them)"
  fi
}

for arg in "$@"; do
  if [[ "$arg" == "--help" || "$arg" == "-h" ]]; then
    usage
    exit 0
  fi
done

if [[ -z "${RUNA_GAME:-}" ]]; then
  "$root/scripts/deps.sh" || exit 1
  cmake -S "$root" -B "$root/build/release" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DMAKO_SANITIZE=OFF -DMAKO_TESTS=OFF >/dev/null || exit 1
  cmake --build "$root/build/release" --target runa || exit 1
fi

# A bad command line is answered before anything is started for the game. The game's messages
# name this script (its argv[0]), so that they point at this script's --help.
(exec -a "$0" "$game" --check-options "$@") || exit

# The game opens its window only where there is a display, as it decides itself (a display server
# named, or SDL's video driver), or runs off screen with --headless. Without either it stops at
# once, saying why: nothing is started for it.
game_can_open() {
  [[ -n "${DISPLAY:-}" || -n "${WAYLAND_DISPLAY:-}" || -n "${SDL_VIDEODRIVER:-}" ]] && return 0
  local arg
  for arg in "$@"; do
    [[ "$arg" == "--headless" ]] && return 0
  done
  return 1
}
if ! game_can_open "$@"; then
  exec -a "$0" "$game" "$@"
fi

source "$root/scripts/python.sh"

# The player's data folder, as the game finds it.
if [[ -n "${RUNA_DATA_DIR:-}" ]]; then
  data_dir="$RUNA_DATA_DIR"
elif [[ "${XDG_DATA_HOME:-}" == /* ]]; then
  data_dir="$XDG_DATA_HOME/runa"
else
  data_dir="$HOME/.local/share/runa"
fi

# The backend's address and the two application pairs (release and debug) the game may use.
read -r host port apps < <("$python" - "$root/data/default/params.json" <<'EOF'
import json, sys, urllib.parse
p = json.load(open(sys.argv[1]))
url = urllib.parse.urlsplit(p["korapi_dev_url" if p.get("debug") is True else "korapi_rel_url"])
apps = ",".join("%s:%s" % (p["korapi_%s_id" % k], p["korapi_%s_key" % k]) for k in ("rel", "dev"))
print(url.hostname, url.port or 80, apps)
EOF
)

backend_pid=""
stop_backend() {
  if [[ -n "$backend_pid" ]]; then
    # Its standard input closing ends it.
    exec {backend_in}>&-
    wait "$backend_pid" 2>/dev/null
    backend_pid=""
  fi
}
trap stop_backend EXIT

if [[ -z "${host:-}" ]]; then
  log "the game's settings name no backend; the game runs offline"
elif [[ "$host" != "127.0.0.1" ]]; then
  log "the game's backend is $host:$port, not a local one: nothing to start"
elif (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; then
  log "a backend already answers at 127.0.0.1:$port: the game uses it"
else
  mkdir -p "$data_dir"
  app_args=()
  IFS=',' read -r -a pairs <<<"$apps"
  for pair in "${pairs[@]}"; do
    app_args+=(--app "$pair")
  done
  errors=$(mktemp)
  coproc BACKEND { exec "$python" "$root/tools/backend_server.py" --port "$port" \
    --db "$data_dir/backend.sqlite3" --lifetime 0 "${app_args[@]}" 2>"$errors"; }
  backend_pid=$BACKEND_PID
  backend_in=${BACKEND[1]}
  # Its ready line comes once it listens: seconds on a busy machine, so the wait is long; a
  # backend that ends first closes its output, which ends the wait at once.
  if read -r -t 60 -u "${BACKEND[0]}" ready && [[ "$ready" == "port $port" ]]; then
    log "local backend started at http://127.0.0.1:$port (database $data_dir/backend.sqlite3)"
  else
    log "the local backend could not start ($(tail -n 1 "$errors")); the game runs offline"
    kill "$backend_pid" 2>/dev/null
    stop_backend
  fi
  rm -f "$errors"
fi

"$game" "$@"
status=$?
stop_backend
exit "$status"
