#!/usr/bin/env python3
"""The local backend's web side: the game's pages served read only below /runa/ (and nothing
outside their folder), the ranking route that gives the players' document ids, names and scores
only, and the collections still closed to requests without an application's headers. Standard
library only."""
import json
import os
import subprocess
import sys
import unittest
import urllib.error
import urllib.request

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SERVER = os.path.join(ROOT, "tools", "backend_server.py")
APPS = [("game-app", "game-key"), ("debug-app", "debug-key")]


class LocalBackend(unittest.TestCase):
    # A fresh server, with its documents in memory, for every test.
    def setUp(self):
        self.process = subprocess.Popen(
            [sys.executable, SERVER, "--app-id", APPS[0][0], "--app-key", APPS[0][1],
             "--app", "%s:%s" % APPS[1], "--lifetime", "120"],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
        line = self.process.stdout.readline().split()
        self.assertEqual(line[:1], ["port"])
        self.base = "http://127.0.0.1:%s" % line[1]

    def tearDown(self):
        self.process.stdin.close()
        self.process.wait(10)
        self.process.stdout.close()

    def request(self, path, body=None, app=None, method=None):
        """(status, content type, body bytes) of one request."""
        req = urllib.request.Request(self.base + path, method=method,
                                     data=None if body is None else json.dumps(body).encode())
        if app is not None:
            req.add_header("X-App-Id", app[0])
            req.add_header("X-App-Key", app[1])
        try:
            with urllib.request.urlopen(req, timeout=10) as answer:
                return answer.status, answer.headers.get("Content-Type"), answer.read()
        except urllib.error.HTTPError as error:
            return error.code, error.headers.get("Content-Type"), error.read()

    def add_player(self, doc, app=APPS[0]):
        """The id the backend gave the new player's document."""
        status, _, body = self.request("/collection/tivara_players", {"data": doc}, app)
        self.assertEqual(status, 200)
        return json.loads(body)["_id"]

    def test_pages_are_served_read_only_from_their_folder(self):
        status, kind, body = self.request("/runa/leaderboards/index.html?lang=pt")
        self.assertEqual(status, 200)
        self.assertEqual(kind, "text/html; charset=utf-8")
        self.assertIn(b"leaderboards.js", body)
        for path, expected in [("/runa/leaderboards/leaderboards.js", "text/javascript"),
                               ("/runa/leaderboards/leaderboards.css", "text/css"),
                               ("/runa/test/leaderboards_mobile.html", "text/html")]:
            status, kind, _ = self.request(path)
            self.assertEqual(status, 200, path)
            self.assertTrue(kind.startswith(expected), (path, kind))
        for path in ["/runa/", "/runa/leaderboards/", "/runa/../backend_server.py",
                     "/runa/%2e%2e/backend_server.py", "/runa/leaderboards/..%2f..%2fbackend_server.py",
                     "/runa/leaderboards%5c..%5c..%5cbackend_server.py", "/runa//etc/passwd",
                     "/runa/%2fetc/passwd", "/runa/.hidden", "/runa/leaderboards/missing.html",
                     "/runa/leaderboards/index.html%00.png"]:
            status, _, body = self.request(path)
            self.assertEqual(status, 404, path)
            self.assertNotIn(b"import", body, path)
        status, _, _ = self.request("/runa/leaderboards/index.html", {"data": {}})
        self.assertEqual(status, 405)

    def test_the_ranking_gives_ids_names_and_scores_only_best_first(self):
        bia = self.add_player({"fbid": "secret-1", "name": "Bia", "score": "1500", "accessToken": "t1",
                               "scoreRio": "1500"})
        ana = self.add_player({"fbid": "secret-2", "name": " Ana ", "score": "900"})
        # Another player of the same name: only the ids tell them apart.
        other_ana = self.add_player({"fbid": "secret-7", "name": "Ana", "score": "800"})
        caio = self.add_player({"fbid": "secret-3", "name": "Caio", "score": 300})
        # Records the ranking cannot show: no name, a score that is no number.
        self.add_player({"fbid": "secret-4", "score": "5000"})
        self.add_player({"fbid": "secret-5", "name": "Odd", "score": "lots"})
        long_name = self.add_player({"fbid": "secret-6", "name": "X" * 200, "score": "10"})

        status, kind, body = self.request("/runa/leaderboards/top.json")
        self.assertEqual(status, 200)
        self.assertEqual(kind, "application/json")
        players = json.loads(body)["players"]
        self.assertEqual([p["name"] for p in players], ["Bia", "Ana", "Ana", "Caio", "X" * 64])
        self.assertEqual([p["score"] for p in players], [1500, 900, 800, 300, 10])
        self.assertEqual([p["id"] for p in players], [bia, ana, other_ana, caio, long_name])
        for player in players:
            self.assertEqual(sorted(player), ["id", "name", "score"])
        self.assertNotIn(b"secret", body)
        self.assertNotIn(b"t1", body)
        for query, count in [("?limit=2", 2), ("?limit=0", 1), ("?limit=x", 5), ("?limit=999", 5)]:
            status, _, body = self.request("/runa/leaderboards/top.json" + query)
            self.assertEqual(status, 200, query)
            self.assertEqual(len(json.loads(body)["players"]), count, query)

    def test_the_collections_still_need_an_applications_headers(self):
        status, _, _ = self.request("/collection/tivara_players", {"data": {"name": "Eve"}})
        self.assertEqual(status, 401)
        status, _, _ = self.request("/collection/tivara_players", {"data": {"name": "Eve"}},
                                    ("game-app", "debug-key"))
        self.assertEqual(status, 401)
        self.add_player({"fbid": "debug-player", "name": "Dev", "score": "1"}, APPS[1])


if __name__ == "__main__":
    unittest.main()
