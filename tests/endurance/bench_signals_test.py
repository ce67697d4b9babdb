#!/usr/bin/env python3
"""The game's benchmark stops on SIGTERM and SIGINT like any program: sent once the game is up in
its headless shell, either signal ends the process by that signal, however many benchmarks are
left to run.

    bench_signals_test.py GAME_BENCH
"""
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest

GAME_BENCH = sys.argv[1] if len(sys.argv) >= 2 else None
# Generous deadlines for a loaded machine: a benchmark that goes on past its signal runs for many
# minutes, far beyond them.
STARTUP_SECONDS = 300
EXIT_SECONDS = 120


def wait_for_line(path, text, process, seconds):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline and process.poll() is None:
        if os.path.exists(path):
            with open(path, encoding="utf-8", errors="replace") as f:
                if text in f.read():
                    return True
        time.sleep(0.2)
    return False


class BenchSignals(unittest.TestCase):
    def setUp(self):
        self.work = tempfile.mkdtemp(prefix="runa-bench-signals-")

    def tearDown(self):
        shutil.rmtree(self.work, ignore_errors=True)

    def test_either_signal_ends_the_benchmark(self):
        for number in (signal.SIGTERM, signal.SIGINT):
            with self.subTest(signal=number.name):
                log = os.path.join(self.work, number.name + ".log")
                env = dict(os.environ, MAKO_BENCH_LOG=log, ALSOFT_DRIVERS="null")
                # The benchmark counts allocations with an operator new of its own, which
                # AddressSanitizer takes for a mismatch when the driver's LLVM frees a block.
                env["ASAN_OPTIONS"] = env.get("ASAN_OPTIONS", "") + ":alloc_dealloc_mismatch=0"
                process = subprocess.Popen([GAME_BENCH], env=env, stdout=subprocess.DEVNULL,
                                           stderr=subprocess.DEVNULL)
                try:
                    # The shell's first line comes once SDL's video is up, with whatever handlers
                    # it installs.
                    self.assertTrue(wait_for_line(log, "[Shell] view", process, STARTUP_SECONDS),
                                    "the game never came up")
                    process.send_signal(number)
                    try:
                        status = process.wait(timeout=EXIT_SECONDS)
                    except subprocess.TimeoutExpired:
                        self.fail("still running %d s after %s" % (EXIT_SECONDS, number.name))
                    self.assertEqual(status, -number)
                finally:
                    if process.poll() is None:
                        process.kill()
                        process.wait()


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
