#!/usr/bin/env python3
"""scripts/run.sh around a stand-in for the game (RUNA_GAME): the local backend started for the
game's run with its database in the player's data folder and stopped after it, the game's exit
status passed on, the game run offline when the backend cannot start, and --help saying so.
Standard library only; the runs are skipped while another program holds the backend's port."""
import os
import socket
import stat
import subprocess
import tempfile
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
RUN = os.path.join(ROOT, "scripts", "run.sh")
PORT = 8480

# The stand-in game: asks the backend for the ranking page and prints what it got.
GAME = """#!/usr/bin/env python3
import sys, urllib.request
try:
    page = urllib.request.urlopen("http://127.0.0.1:%d/runa/leaderboards/index.html", timeout=5)
    print("page", page.status)
except OSError as error:
    print("offline", type(error).__name__)
print("args", " ".join(sys.argv[1:]))
sys.exit(7)
""" % PORT


def port_answers():
    with socket.socket() as s:
        s.settimeout(1)
        return s.connect_ex(("127.0.0.1", PORT)) == 0


class RunScript(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.game = os.path.join(self.folder.name, "game")
        with open(self.game, "w") as f:
            f.write(GAME)
        os.chmod(self.game, stat.S_IRWXU)

    def tearDown(self):
        self.folder.cleanup()

    def run_script(self, data_dir, *args):
        env = dict(os.environ, RUNA_GAME=self.game, RUNA_DATA_DIR=data_dir)
        return subprocess.run(["bash", RUN, *args], env=env, capture_output=True, text=True,
                              timeout=60)

    def test_help_tells_about_the_backend_and_playing_offline(self):
        out = subprocess.run(["bash", RUN, "--help"], capture_output=True, text=True,
                             timeout=30).stdout
        for words in ["tools/backend_server.py", "127.0.0.1", "stops it when the game",
                      "offline", "RUNA_DATA_DIR"]:
            self.assertIn(words, out)

    def test_the_game_runs_beside_a_backend_started_and_stopped_for_it(self):
        if port_answers():
            self.skipTest("another program holds port %d" % PORT)
        data_dir = os.path.join(self.folder.name, "player")
        done = self.run_script(data_dir, "--language", "pt")
        self.assertEqual(done.returncode, 7, done.stderr)
        self.assertIn("page 200", done.stdout)
        self.assertIn("args --language pt", done.stdout)
        self.assertIn("local backend started", done.stderr)
        self.assertTrue(os.path.isfile(os.path.join(data_dir, "backend.sqlite3")))
        self.assertFalse(port_answers(), "the backend outlived the game")

    def test_without_a_backend_the_game_still_runs_offline(self):
        if port_answers():
            self.skipTest("another program holds port %d" % PORT)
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
