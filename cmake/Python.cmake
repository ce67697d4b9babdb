# The Python interpreter the tests and their helpers run: the system's, which scripts/deps.sh
# installs with the modules the tools need. A version manager's shim earlier on the PATH can take
# seconds to start each script (ten and more on a busy machine), so /usr/bin comes first; any
# python3 on the PATH is the fallback on a machine without one there.
find_program(RUNA_PYTHON NAMES python3 PATHS /usr/bin NO_DEFAULT_PATH)
find_program(RUNA_PYTHON NAMES python3 REQUIRED)
