#!/usr/bin/env python3
"""The same input gives the same game: the whole game, in its headless shell, played by the
scripted player through each city (a pause, a special, a game over, back to the title) while it
records its taps and pictures; then the game program replays those taps with the same seed from a
player's record just like the first one, and its pictures must be the same, pixel for pixel. The
same taps with another seed make another run. The scripted tour also keeps the long runs' bounds
(the scene's nodes, every chunk's things, no log line telling of a fault) and prints its figures.

    same_game_test.py LONG_RUN RUNA
"""
import json
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

LONG_RUN, RUNA = sys.argv[1:3] if len(sys.argv) >= 3 else (None, None)
SEED = 7
# Small pictures: the driver's drawing is most of a frame's cost, and these runs are only compared.
SIZE = "320x180"
# Every city open and the jump hints seen, as for a player of some weeks.
RECORD = {"unlockLevel": 3, "tutorial": 0}


def write_record(folder):
    os.makedirs(folder)
    with open(os.path.join(folder, "settings.json"), "w", encoding="utf-8") as f:
        json.dump({"player_stats": json.dumps(RECORD)}, f)


def run(args, env_folder):
    env = dict(os.environ, RUNA_DATA_DIR=env_folder, ALSOFT_DRIVERS="null")
    env.setdefault("ASAN_OPTIONS", "detect_leaks=0")
    done = subprocess.run(args, env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                          timeout=1500, check=False)
    return done.returncode, done.stdout.decode("utf-8", "replace")


def read(path):
    with open(path, "rb") as f:
        return f.read()


class SameGame(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.work = tempfile.mkdtemp(prefix="runa-same-game-")
        record = os.path.join(cls.work, "record")
        write_record(record)
        cls.tour = os.path.join(cls.work, "tour")
        os.makedirs(cls.tour)
        cls.record = record

        store = os.path.join(cls.work, "tour-store")
        shutil.copytree(record, store)
        status, output = run([LONG_RUN, "--tour", cls.tour, "--seed", str(SEED), "--size", SIZE,
                              "--store", store], store)
        if status != 0:
            raise AssertionError("the scripted tour failed:\n" + output[-4000:])
        print("\n".join(output.splitlines()[-10:]))
        with open(os.path.join(cls.tour, "shots.txt"), encoding="utf-8") as f:
            lines = [line.split() for line in f if line.strip()]
        cls.shots = [int(words[0]) for words in lines if words[0] != "#"]
        cls.frames = int(lines[-1][2])

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.work, ignore_errors=True)

    def replay(self, name, seed, frames, shots):
        store = os.path.join(self.work, name + "-store")
        shutil.copytree(self.record, store)
        out = os.path.join(self.work, name)
        os.makedirs(out)
        # The taps of the frames run (a replay refuses taps after its last frame).
        taps = os.path.join(out, "taps.txt")
        with open(os.path.join(self.tour, "taps.txt"), encoding="utf-8") as f, \
                open(taps, "w", encoding="utf-8") as kept:
            kept.writelines(line for line in f if int(line.split()[0]) <= frames)
        args = [RUNA, "--headless", "--fast", "--language", "en", "--size", SIZE, "--seed",
                str(seed), "--taps", taps, "--frames", str(frames)]
        for frame in shots:
            args += ["--shot", "%d:%s/%d.png" % (frame, out, frame)]
        status, output = run(args, store)
        self.assertEqual(status, 0, output[-4000:])
        return out

    def test_a_replay_draws_the_tours_pictures_and_another_seed_does_not(self):
        # A pause, a special's cut-in and a game over in each of the four cities.
        self.assertEqual(len(self.shots), 12)
        same = self.replay("same", SEED, self.frames, self.shots)
        for frame in self.shots:
            live = read(os.path.join(self.tour, "live_%d.png" % frame))
            replayed = read(os.path.join(same, "%d.png" % frame))
            self.assertTrue(live == replayed, "frame %d differs in the replay" % frame)

        # Up to the first pause: the same menus, then another street under the pause screen.
        first = self.shots[0]
        other = self.replay("other", SEED + 1, first, [first])
        self.assertNotEqual(read(os.path.join(other, "%d.png" % first)),
                            read(os.path.join(self.tour, "live_%d.png" % first)))


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
