#!/usr/bin/env python3
"""A small local stand-in for the game's backend web service, for tests and local play.

It speaks the three routes the backend client uses and keeps documents in sqlite3:
  POST /collection/<name>        body {"data": {...}}  -> creates the document with a string "_id"
  POST /collection/<name>/<id>   body {"data": {...}}  -> replaces that document
  GET  /collection/<name>?<url-escaped {"q":[[field,"=",value],...]}>  -> JSON array of matches
Every request to them must carry the X-App-Id and X-App-Key headers of one of the applications it
was started with (--app-id/--app-key, and each --app ID:KEY).

It also serves the game's web pages, to anyone, read only:
  GET /runa/<file>                      -> the file below --web-root (the leaderboard page)
  GET /runa/leaderboards/top.json[?limit=N]
      -> {"players":[{"id":...,"name":...,"score":...},...]}: the best players of the players'
         collection by their total score (10 by default, 50 at most): the id this server gave each
         one's document (the "_id" the game holds for its own player, by which the page finds the
         player's row), the name and the total score, and nothing else of the document

It listens on 127.0.0.1 only, on a free port (or --port), and prints "port <n>" on stdout once it
is ready. It is driven through its standard input, one command a line, each answered on stdout:
  mode <none|slow|error500|json_error|garbage|drop> [seconds]   -> "ok <mode>"
  mode answer [hex bytes]   -> "ok answer [hex bytes]": every fetch (a GET of a collection) is
                               answered HTTP 200 with exactly those bytes (none without them);
                               creates and updates are served as usual
It exits when its standard input closes (so a crashed test or game never leaves it behind), and
after --lifetime seconds unless that is 0.
"""

import argparse
import json
import mimetypes
import os
import re
import socket
import sqlite3
import ssl
import sys
import threading
import time
import urllib.parse
import uuid
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

MAX_BODY_BYTES = 1 << 20
MAX_SLOW_SECONDS = 30.0
NAME_RE = re.compile(r"^[A-Za-z0-9_]{1,64}$")
ID_RE = re.compile(r"^[A-Za-z0-9_-]{1,64}$")
MODES = ("none", "slow", "error500", "json_error", "garbage", "drop", "answer")
WEB_PREFIX = "/runa/"
TOP_ROUTE = "/runa/leaderboards/top.json"
TOP_DEFAULT, TOP_MOST = 10, 50
NAME_MOST = 64
PAGE_TYPES = {".html": "text/html; charset=utf-8", ".css": "text/css; charset=utf-8",
              ".js": "text/javascript; charset=utf-8", ".json": "application/json",
              ".png": "image/png", ".svg": "image/svg+xml"}


class Store:
    """Documents by collection, one sqlite3 connection shared under a lock."""

    def __init__(self, path):
        self.lock = threading.Lock()
        self.db = sqlite3.connect(path, check_same_thread=False)
        self.db.execute(
            "CREATE TABLE IF NOT EXISTS docs (coll TEXT, id TEXT, body TEXT, PRIMARY KEY (coll, id))")

    def create(self, coll, doc):
        doc_id = uuid.uuid4().hex
        doc = dict(doc)
        doc["_id"] = doc_id
        with self.lock:
            self.db.execute("INSERT INTO docs VALUES (?, ?, ?)", (coll, doc_id, json.dumps(doc)))
            self.db.commit()
        return doc

    def replace(self, coll, doc_id, doc):
        doc = dict(doc)
        doc["_id"] = doc_id
        with self.lock:
            cur = self.db.execute("UPDATE docs SET body = ? WHERE coll = ? AND id = ?",
                                  (json.dumps(doc), coll, doc_id))
            self.db.commit()
            return doc if cur.rowcount == 1 else None

    def find(self, coll, terms):
        with self.lock:
            rows = self.db.execute("SELECT body FROM docs WHERE coll = ? ORDER BY rowid",
                                   (coll,)).fetchall()
        docs = [json.loads(r[0]) for r in rows]
        # Every term must hold: exact string equality of the member with the value.
        return [d for d in docs if all(d.get(f) == v for f, _, v in terms)]


def whole_number(value):
    """A score as the game stores it (a decimal string, or a number); None when it is neither."""
    if isinstance(value, bool):
        return None
    if isinstance(value, int):
        return value
    if isinstance(value, str) and re.fullmatch(r"-?[0-9]{1,10}", value.strip()):
        return int(value.strip())
    return None


def top_players(docs, limit):
    """The best `limit` players by total score: their documents' ids, names and scores, nothing
    else (never the social-network id or the access token a document may hold)."""
    players = []
    for doc in docs:
        score = whole_number(doc.get("score"))
        name = doc.get("name")
        if score is None or not isinstance(name, str) or not name.strip():
            continue
        players.append({"id": doc.get("_id"), "name": name.strip()[:NAME_MOST], "score": score})
    players.sort(key=lambda p: (-p["score"], p["name"]))
    return players[:limit]


def page_path(web_root, url_path):
    """The file below web_root an URL path names, or None for anything outside it or hidden."""
    relative = urllib.parse.unquote(url_path[len(WEB_PREFIX):])
    parts = relative.split("/")
    # No empty, hidden or parent segments, no backslashes or NULs: only plain names below the root.
    if any(not p or p.startswith(".") for p in parts) or "\\" in relative or "\0" in relative:
        return None
    root = os.path.realpath(web_root)
    path = os.path.realpath(os.path.join(root, *parts))
    if not path.startswith(root + os.sep) or not os.path.isfile(path):
        return None
    return path


def parse_query(raw):
    """The raw URL query is the whole escaped query document; gives the terms or None."""
    try:
        query = json.loads(urllib.parse.unquote(raw))
    except ValueError:
        return None
    terms = query.get("q") if isinstance(query, dict) else None
    if not isinstance(terms, list):
        return None
    for t in terms:
        if not (isinstance(t, list) and len(t) == 3 and all(isinstance(x, str) for x in t)
                and t[1] == "="):
            return None
    return terms


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    server_version = "LocalBackend/1"

    def log_message(self, *args):
        # Quiet: the tests read everything the game prints and must not see the server's lines.
        pass

    def do_GET(self):
        self.handle_request("GET")

    def do_POST(self):
        self.handle_request("POST")

    def handle_request(self, method):
        try:
            length = int(self.headers.get("Content-Length") or 0)
        except ValueError:
            length = -1
        if length < 0 or length > MAX_BODY_BYTES:
            return self.answer(413, {"error": "body too large"})
        body = self.rfile.read(length) if length else b""
        if self.fault(method):
            return
        path, _, raw_query = self.path.partition("?")
        if path.startswith(WEB_PREFIX):
            return self.web(method, path, raw_query)
        if (self.headers.get("X-App-Id"), self.headers.get("X-App-Key")) not in self.server.apps:
            return self.answer(401, {"error": "unauthorized"})
        parts = path.split("/")
        if len(parts) < 3 or parts[0] != "" or parts[1] != "collection" or not NAME_RE.match(parts[2]):
            return self.answer(404, {"error": "no such route"})
        coll = parts[2]
        if method == "GET" and len(parts) == 3:
            terms = parse_query(raw_query)
            if terms is None:
                return self.answer(400, {"error": "bad query"})
            return self.answer(200, self.server.store.find(coll, terms))
        try:
            data = json.loads(body.decode("utf-8")).get("data")
        except (ValueError, AttributeError):
            data = None
        if not isinstance(data, dict):
            return self.answer(400, {"error": "bad body"})
        if method == "POST" and len(parts) == 3:
            return self.answer(200, self.server.store.create(coll, data))
        if method == "POST" and len(parts) == 4 and ID_RE.match(parts[3]):
            doc = self.server.store.replace(coll, parts[3], data)
            return self.answer(200, doc) if doc else self.answer(404, {"error": "no such document"})
        return self.answer(404, {"error": "no such route"})

    def web(self, method, path, raw_query):
        """The game's pages and the ranking they read: read only, open to anyone."""
        if method != "GET":
            return self.answer(405, {"error": "read only"})
        if path == TOP_ROUTE:
            query = urllib.parse.parse_qs(raw_query)
            try:
                limit = int(query.get("limit", [TOP_DEFAULT])[0])
            except ValueError:
                limit = TOP_DEFAULT
            limit = max(1, min(limit, TOP_MOST))
            docs = self.server.store.find(self.server.players, [])
            return self.answer(200, {"players": top_players(docs, limit)})
        file = page_path(self.server.web_root, path)
        if file is None:
            return self.send_raw(404, "text/plain; charset=utf-8", b"no such page")
        kind = PAGE_TYPES.get(os.path.splitext(file)[1].lower())
        if kind is None:
            kind = mimetypes.guess_type(file)[0] or "application/octet-stream"
        with open(file, "rb") as f:
            payload = f.read()
        self.send_raw(200, kind, payload)

    def fault(self, method):
        """Plays the current fault mode; True when the answer has been given (or withheld)."""
        mode, seconds = self.server.mode
        if mode == "answer":
            if method != "GET" or not self.path.startswith("/collection/"):
                return False
            self.send_raw(200, "application/json", self.server.canned)
        elif mode == "slow":
            time.sleep(seconds)
            return False
        if mode == "error500":
            self.send_raw(500, "text/html", b"<html><body><h1>500 Internal Server Error</h1></body></html>")
        elif mode == "json_error":
            self.answer(200, {"error": "backend unavailable"})
        elif mode == "garbage":
            self.close_connection = True
            self.wfile.write(b"\x00\xff\xfethis is not HTTP at all\r\n\r\n{{{")
        elif mode == "drop":
            self.close_connection = True
            self.connection.shutdown(socket.SHUT_RDWR)
        else:
            return False
        return True

    def answer(self, status, value):
        self.send_raw(status, "application/json", json.dumps(value).encode("utf-8"))

    def send_raw(self, status, content_type, payload):
        self.send_response(status)
        self.send_header("Content-Type", content_type)
        # The pages change while the game is developed: never keep an old one.
        self.send_header("Cache-Control", "no-store")
        self.send_header("Content-Length", str(len(payload)))
        self.end_headers()
        self.wfile.write(payload)


class Server(ThreadingHTTPServer):
    daemon_threads = True

    def handle_error(self, request, client_address):
        # A client that gave up (a timeout in a test) breaks the pipe; that is expected here.
        pass


def mode_command(words):
    """A "mode" command's (mode, seconds, answer bytes, reply), or None when it is not one."""
    if len(words) not in (2, 3) or words[0] != "mode" or words[1] not in MODES:
        return None
    try:
        if words[1] == "answer":
            # The answer's bytes are part of its mode's name in the reply.
            canned = bytes.fromhex(words[2]) if len(words) == 3 else b""
            return words[1], 0.0, canned, " ".join(words[1:])
        seconds = min(float(words[2]), MAX_SLOW_SECONDS) if len(words) == 3 else 5.0
    except ValueError:
        return None
    return words[1], seconds, b"", words[1]


def watch_stdin(server):
    for line in sys.stdin:
        command = mode_command(line.split())
        if command is None:
            print("error unknown command", flush=True)
            continue
        mode, seconds, server.canned, reply = command
        server.mode = (mode, seconds)
        print("ok", reply, flush=True)
    os._exit(0)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--app-id")
    parser.add_argument("--app-key")
    parser.add_argument("--app", action="append", default=[], metavar="ID:KEY",
                        help="one more application allowed to use the collections; repeatable")
    parser.add_argument("--db", default=":memory:", help="sqlite3 file (default: in memory)")
    parser.add_argument("--port", type=int, default=0, help="0 picks a free port")
    parser.add_argument("--lifetime", type=float, default=300.0,
                        help="exit after this many seconds; 0 for never")
    parser.add_argument("--tls-cert", help="serve HTTPS with this PEM certificate and key")
    parser.add_argument("--web-root", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), "web"),
                        help="the folder served below /runa/ (default: web/ beside this script)")
    parser.add_argument("--players", default="tivara_players",
                        help="the collection of player documents the ranking reads")
    args = parser.parse_args()
    apps = set()
    if args.app_id is not None or args.app_key is not None:
        if args.app_id is None or args.app_key is None:
            parser.error("--app-id and --app-key go together")
        apps.add((args.app_id, args.app_key))
    for pair in args.app:
        app_id, sep, app_key = pair.partition(":")
        if not sep or not app_id or not app_key:
            parser.error("--app wants ID:KEY")
        apps.add((app_id, app_key))
    if not apps:
        parser.error("name at least one application (--app-id and --app-key, or --app)")

    server = Server(("127.0.0.1", args.port), Handler)
    server.apps = apps
    server.web_root = args.web_root
    server.players = args.players
    server.store = Store(args.db)
    server.mode = ("none", 0.0)
    server.canned = b""
    if args.tls_cert:
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(args.tls_cert)
        server.socket = context.wrap_socket(server.socket, server_side=True)

    threading.Thread(target=watch_stdin, args=(server,), daemon=True).start()
    if args.lifetime > 0:
        timer = threading.Timer(args.lifetime, lambda: os._exit(0))
        timer.daemon = True
        timer.start()
    print("port", server.server_address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
