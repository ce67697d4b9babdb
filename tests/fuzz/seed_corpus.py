#!/usr/bin/env python3
"""Writes the fuzz targets' seed corpora from the shipped bundle (data/).

    python3 tests/fuzz/seed_corpus.py OUT_DIR [--data data/]

Each target gets OUT_DIR/<Target>/ holding the bundle's own files of its kind (the smallest few,
so that the short runs stay quick) and, for what the game stores or receives rather than ships
(the player's record and progress, the store file, backend answers, page links), texts made the
way the game makes them from the bundle's mission and product lists. Files already there are kept:
the folders double as the targets' growing corpora.
"""

import argparse
import hashlib
import json
import pathlib

# The largest number of bundle files of one kind given to a target.
MOST_FILES = 6

OPENED_PAGE = "http://127.0.0.1:8480/runa/leaderboards/index.html"


def printed(value):
    """The game's formatted JSON print: members one a line, tab-indented."""
    return json.dumps(value, indent="\t", ensure_ascii=False)


def smallest(folder, pattern):
    files = sorted(folder.glob(pattern), key=lambda p: (p.stat().st_size, p.name))
    return [p.read_bytes() for p in files[:MOST_FILES]]


def sheet_seed(text):
    """A sheet behind two bytes giving its texture's size in eighths of a pixel count."""
    size = json.loads(text).get("meta", {}).get("size", {})
    w = min(255, int(size.get("w", 512)) // 8)
    h = min(255, int(size.get("h", 512)) // 8)
    return bytes([w, h]) + text


def progress_seeds(default):
    missions = json.loads((default / "achievements.json").read_text())
    products = json.loads((default / "products.json").read_text())
    progress = printed([{"id": m["id"], "count": min(m["target"], i % 3)}
                        for i, m in enumerate(missions)])
    purchases = printed([{"id": p["id"], "purchased": i % 2} for i, p in enumerate(products)])
    record = {"score": 1800, "scoreRio": 900, "scoreSp": 500, "scoreBrasilia": 400,
              "scoreManaus": 0, "totalFruits": 4200, "totalFans": 61, "credits": 2300,
              "achievements": progress, "items": "", "tutorial": 0, "unlockLevel": 1}
    document = {"_id": "5f1c0a", "fbid": "fb-fuzz", "name": "Fuzz", "score": "2400",
                "scoreRio": "1200", "scoreSp": "600", "scoreBrasilia": "600", "scoreManaus": "0",
                "totalFruits": "9000", "totalFans": "80", "credits": "100",
                "achievements": progress, "items": "", "debug": "0"}
    store = {"player_stats": printed(record), "shop_products": purchases, "shop_money": "300",
             "fans_rio": "12", "fans_sp": "7"}
    # Damaged texts: bytes after a whole value, counts below 0, mission progress that is not an
    # array inside a record that is otherwise whole.
    damaged_record = dict(record, achievements=progress + "x")
    return {
        "MissionProgress": [progress.encode(), b"[]", b'[{"count": 2}, {"id": "seeds_1"}]',
                            progress.encode() + b"x", b'[{"id":"seeds_1","count":-1}]'],
        "ShopPurchases": [purchases.encode() + b"\0300", b"[]\0-5", purchases.encode() + b"]"],
        "PlayerRecord": [printed(record).encode(), b"{}", b"{}x", b'{"a":1}/**/', b"{}}",
                         printed(damaged_record).encode(), b'{"credits":-1,"unlockLevel":-1}'],
        "BackendAnswer": [printed([document]).encode(), b"[]", b'{"error": "no such app"}',
                          printed([dict(document, score="99999999999")]).encode(),
                          b"[0]", b"[null]", b'["a"]', b"[[]]", b"[]x", b'["x"]]', b'[""],',
                          b"[123.456e-789]", b"[" * 500 + b"]" * 500],
        "SettingsFile": [printed(store).encode() + b"\n", b"{}\n", b"{ }", b"{}"],
        "MissionList": [b'[{"id":"a","target":1,"count":-1}]', b'[{"id":"a","target":0}]'],
    }


def link_seeds():
    links = ["app::back", "app::login", "app::logout", "app::update",
             "app::share::Rio%20best#I%20led%2040%20fans#Runa",
             "app::share::###", "app::", "app", "http://127.0.0.1:8480/runa/index.html"]
    seeds = [link.encode() for link in links]
    for page in ("https://elsewhere.example/", "file:///tmp/page.html", "about:blank"):
        seeds.append(b"app::share::a#b#c\0" + page.encode())
    seeds.append(b"app::update\0" + OPENED_PAGE.encode())
    return seeds


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("out", type=pathlib.Path)
    parser.add_argument("--data", type=pathlib.Path,
                        default=pathlib.Path(__file__).resolve().parents[2] / "data")
    args = parser.parse_args()
    default = args.data / "default"

    seeds = {
        "SkeletonFile": smallest(default / "skeleton", "*.json"),
        "SpriteSheet": [sheet_seed(t) for t in smallest(default / "sheets", "*.json")],
        "ResourceList": [(default / "resources.json").read_bytes()],
        "Params": [(default / "params.json").read_bytes()] +
                  [p.read_bytes() for p in sorted(args.data.glob("*/links.json"))],
        "MissionList": [p.read_bytes() for p in sorted(args.data.glob("*/achievements.json"))],
        "ProductList": [p.read_bytes() for p in sorted(args.data.glob("*/products.json"))],
        "LevelChunk": smallest(default / "levels", "*.json"),
        "PageLink": link_seeds(),
    }
    for target, texts in progress_seeds(default).items():
        seeds[target] = seeds.get(target, []) + texts
    for target, texts in seeds.items():
        folder = args.out / target
        folder.mkdir(parents=True, exist_ok=True)
        for text in texts:
            (folder / hashlib.sha1(text).hexdigest()).write_bytes(text)
    print(f"seed corpora for {len(seeds)} targets in {args.out}")


if __name__ == "__main__":
    main()
