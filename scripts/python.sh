# Sourced by the scripts: sets `python` to the interpreter the project installs (scripts/deps.sh),
# the system's. A version manager's shim earlier on the PATH can take seconds to start each
# script, ten and more on a busy machine; any python3 on the PATH is the fallback.
python=/usr/bin/python3
[[ -x "$python" ]] || python=python3
