#!/usr/bin/env python3
"""scripts/run.sh around a stand-in for the game (RUNA_GAME): the local backend started for the
game's run with its database in the player's data folder and stopped after it, the game's exit
status passed on, the game run offline when the backend cannot start, and --help saying so;
nothing started for a game that cannot open; the project's own Python used, whatever the PATH
holds, and a backend slow to start waited for. With the game as built (RUNA_GAME_BUILT), its
--help and the script's, and a bad command line answered before anything starts. Standard
library only.

The script runs in a project of the test's own (its scripts and tools, the real ones) whose
settings name a free port: the test never meets whatever listens at the bundle's address, where
the player's own backend may run."""
import json
import os
import socket
import stat
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
RUN = os.path.join(ROOT, "scripts", "run.sh")
SYSTEM_PYTHON = "/usr/bin/python3"
# The game's own program, when the tests' build names it.
GAME_BUILT = os.environ.get("RUNA_GAME_BUILT", "")
# Where the game finds a display.
DISPLAY_VARIABLES = ("DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER")

# The stand-in game: asks the backend for the ranking page and prints what it got. It runs on the
# tests' own Python, whatever the PATH of a run holds.
GAME = """#!%s
import sys, urllib.request
if sys.argv[1:2] == ["--check-options"]:
    sys.exit(0)
try:
    page = urllib.request.urlopen("http://127.0.0.1:%d/runa/leaderboards/index.html", timeout=5)
    print("page", page.status)
except OSError as error:
    print("offline", type(error).__name__)
print("args", " ".join(sys.argv[1:]))
sys.exit(7)
"""


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def make_project(root, port):
    """A project at root whose scripts and tools are this one's and whose settings name the
    backend at port; gives its scripts/run.sh."""
    os.makedirs(os.path.join(root, "scripts"))
    for name in ("run.sh", "python.sh", "deps.sh"):
        os.symlink(os.path.join(ROOT, "scripts", name), os.path.join(root, "scripts", name))
    os.symlink(os.path.join(ROOT, "tools"), os.path.join(root, "tools"))
    with open(os.path.join(ROOT, "data", "default", "params.json"), encoding="utf-8") as f:
        params = json.load(f)
    for kind in ("rel", "dev"):
        params["korapi_%s_url" % kind] = "http://127.0.0.1:%d" % port
    os.makedirs(os.path.join(root, "data", "default"))
    with open(os.path.join(root, "data", "default", "params.json"), "w", encoding="utf-8") as f:
        json.dump(params, f)
    return os.path.join(root, "scripts", "run.sh")


class RunScript(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.port = free_port()
        self.run_path = make_project(os.path.join(self.folder.name, "project"), self.port)
        self.game = os.path.join(self.folder.name, "game")
        with open(self.game, "w") as f:
            f.write(GAME % (sys.executable, self.port))
        os.chmod(self.game, stat.S_IRWXU)

    def port_answers(self):
        with socket.socket() as s:
            s.settimeout(1)
            return s.connect_ex(("127.0.0.1", self.port)) == 0

    def tearDown(self):
        self.folder.cleanup()

    # `display` False: no display named at all.
    def run_script(self, data_dir, *args, display=True, **variables):
        env = {k: v for k, v in os.environ.items() if k not in DISPLAY_VARIABLES}
        env.update(RUNA_GAME=self.game, RUNA_DATA_DIR=data_dir)
        env.update(variables)
        if display:
            env["DISPLAY"] = ":99"
        return subprocess.run(["bash", self.run_path, *args], env=env, capture_output=True,
                              text=True, timeout=300)

    def write_file(self, name, text, mode=0o644):
        path = os.path.join(self.folder.name, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as f:
            f.write(text)
        os.chmod(path, mode)
        return path

    def assert_backend_served(self, done, data_dir):
        self.assertEqual(done.returncode, 7, done.stderr)
        self.assertIn("page 200", done.stdout)
        self.assertIn("local backend started", done.stderr)
        self.assertTrue(os.path.isfile(os.path.join(data_dir, "backend.sqlite3")))

    def test_help_tells_about_the_backend_and_playing_offline(self):
        out = subprocess.run(["bash", RUN, "--help"], capture_output=True, text=True,
                             timeout=30).stdout
        for words in ["tools/backend_server.py", "127.0.0.1", "stops it when the game",
                      "offline", "RUNA_DATA_DIR"]:
            self.assertIn(words, out)

    def test_the_game_runs_beside_a_backend_started_and_stopped_for_it(self):
        data_dir = os.path.join(self.folder.name, "player")
        done = self.run_script(data_dir, "--language", "pt")
        self.assert_backend_served(done, data_dir)
        self.assertIn("args --language pt", done.stdout)
        self.assertFalse(self.port_answers(), "the backend outlived the game")

    def test_nothing_is_started_for_a_game_that_cannot_open(self):
        # No display: the game says so and stops; no backend, no database, no data folder.
        data_dir = os.path.join(self.folder.name, "player")
        done = self.run_script(data_dir, "--language", "pt", display=False)
        self.assertEqual(done.returncode, 7, done.stderr)
        self.assertIn("args --language pt", done.stdout)
        self.assertNotIn("backend", done.stderr)
        self.assertFalse(os.path.exists(data_dir))
        # Off screen it needs none.
        done = self.run_script(data_dir, "--headless", display=False)
        self.assert_backend_served(done, data_dir)

    def test_the_backend_and_the_helpers_run_on_the_projects_python(self):
        if not os.path.exists(SYSTEM_PYTHON):
            self.skipTest("no %s on this machine" % SYSTEM_PYTHON)
        # A version manager's shim first on the PATH, which is no use here.
        used = os.path.join(self.folder.name, "shim-used")
        shim = self.write_file("shims/python3", "#!/bin/sh\ntouch '%s'\nexit 1\n" % used, 0o755)
        data_dir = os.path.join(self.folder.name, "player")
        done = self.run_script(data_dir, PATH=os.path.dirname(shim) + ":" + os.environ["PATH"])
        self.assert_backend_served(done, data_dir)
        self.assertFalse(os.path.exists(used), "the shim on the PATH was run")

    def test_a_backend_slow_to_start_is_waited_for(self):
        # The backend's Python takes 20 s to start, as one can on a machine under heavy load.
        slow = self.write_file("slow/sitecustomize.py",
                               "import sys, time\n"
                               "if any(a.endswith('backend_server.py') for a in sys.orig_argv):\n"
                               "    time.sleep(20)\n")
        data_dir = os.path.join(self.folder.name, "player")
        done = self.run_script(data_dir, PYTHONPATH=os.path.dirname(slow))
        self.assert_backend_served(done, data_dir)

    def test_help_of_the_game_built_opens_no_sound_device_and_says_usage_once(self):
        if not GAME_BUILT:
            self.skipTest("RUNA_GAME_BUILT names no game program")
        # No sound device can open: a game that tried would say so before anything else.
        env = dict(os.environ, ALSOFT_DRIVERS="none-such")
        game = subprocess.run([GAME_BUILT, "--help"], env=env, capture_output=True, text=True,
                              timeout=120)
        self.assertEqual(game.returncode, 0, game.stderr)
        self.assertTrue(game.stdout.startswith("Usage: "), game.stdout[:200])
        self.assertEqual(game.stdout.count("Usage:"), 1)
        script = subprocess.run(["bash", RUN, "--help"], env=dict(env, RUNA_GAME=GAME_BUILT),
                                capture_output=True, text=True, timeout=120)
        self.assertEqual(script.returncode, 0, script.stderr)
        self.assertEqual(script.stdout.count("Usage:"), 1, script.stdout)
        self.assertIn("--headless", script.stdout)
        # The game's examples are this script's commands, not the built program's.
        self.assertIn("\n  scripts/run.sh --size 720x540\n", script.stdout)
        self.assertNotIn(GAME_BUILT, script.stdout)

    def test_a_bad_command_line_is_answered_before_anything_starts(self):
        if not GAME_BUILT:
            self.skipTest("RUNA_GAME_BUILT names no game program")
        data_dir = os.path.join(self.folder.name, "player")
        for args, reason in ((["--bogus"], "unknown option --bogus"),
                             (["--size", "5x5"], "at least 240x180"),
                             (["--language", "pt", "--tap", "5:1,2"], "need --headless"),
                             (["--data", data_dir], "no such folder")):
            done = self.run_script(data_dir, *args, RUNA_GAME=GAME_BUILT,
                                   ALSOFT_DRIVERS="none-such")
            self.assertEqual(done.returncode, 2, done.stderr)
            self.assertIn(reason, done.stderr)
            # It points at this script's help, not at the game's program.
            self.assertIn("Try '%s --help'." % self.run_path, done.stderr)
            self.assertNotIn("backend", done.stderr)
            self.assertFalse(os.path.exists(data_dir), args)

    def test_without_a_backend_the_game_still_runs_offline(self):
        # A data folder that cannot be made: the backend has nowhere to keep its database.
        blocker = os.path.join(self.folder.name, "file")
        open(blocker, "w").close()
        done = self.run_script(os.path.join(blocker, "player"))
        self.assertEqual(done.returncode, 7, done.stderr)
        self.assertIn("offline", done.stdout)
        self.assertIn("could not start", done.stderr)
        self.assertIn("the game runs offline", done.stderr)


if __name__ == "__main__":
    unittest.main()
