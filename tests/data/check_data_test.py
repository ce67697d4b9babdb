"""Tests of tools/check_data.py: a small sound bundle passes, and each fault the game would trip
over is reported. Runs with the standard library only (CTest: data_check_rules)."""
import copy
import json
import os
import shutil
import struct
import sys
import tempfile
import unittest
import zlib

REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(REPO, "tools"))
import check_data  # noqa: E402

SMALL = check_data.SMALL
# What the test bundle's game raises, in place of the repository's game/ sources.
RAISED = {"seeds_1": "the run", "hit_castle": "the collision rules"}
# The names the test bundle's pictures draw and its leaderboard page writes, in place of the
# repository's words and page.
NAMES = {
    "pictures": {"default": {"cities": ["Rio de Janeiro", "São Paulo", "Brasília", "Manaus"], "ranking": "RANKING"},
                 "es": {"cities": ["Río de Janeiro", "São Paulo", "Brasilia", "Manaos"], "ranking": "RANKING"}},
    "page": {"en": {"heading": "Ranking", "guest": "Log in to join the ranking",
                    "cities": ["Rio de Janeiro", "São Paulo", "Brasília", "Manaus"]},
             "es": {"heading": "Ranking", "guest": "Entra para aparecer en el ranking",
                    "cities": ["Río de Janeiro", "São Paulo", "Brasilia", "Manaos"]}},
}


def png(width, height):
    rows = b"".join(b"\x00" + b"\x00\x00\x00\x00" * width for _ in range(height))

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))


def wav(channels=1, rate=22050, bits=16, frames=100):
    data = b"\x00" * (frames * channels * bits // 8)
    fmt = struct.pack("<HHIIHH", 1, channels, rate, rate * channels * bits // 8, channels * bits // 8, bits)
    return (b"RIFF" + struct.pack("<I", 36 + len(data)) + b"WAVE" + b"fmt " + struct.pack("<I", 16) + fmt
            + b"data" + struct.pack("<I", len(data)) + data)


def frame(name, x=0, y=0, w=4, h=4):
    return {"filename": name, "frame": {"x": x, "y": y, "w": w, "h": h},
            "spriteSourceSize": {"x": 0, "y": 0, "w": w, "h": h}, "sourceSize": {"w": w, "h": h}}


def key(duration, x=0.0):
    return {"duration": duration, "z": 0, "transform": {"x": x, "y": 0, "scX": 1, "scY": 1, "skX": 0, "pX": 0,
                                                        "pY": 0}}


class Bundle:
    """A minimal bundle that passes every check; tests break one thing in it."""

    def __init__(self, root):
        self.root = root
        self.items = [
            {"group": "preload", "type": "params", "files": ["params.json"]},
            {"group": "preload", "type": "atlas", "files": ["ui.json", "ui.png"]},
            {"group": "default", "type": "params", "files": ["links.json"]},
            {"group": "default", "type": "params", "files": ["texts.json"]},
            {"group": "default", "type": "atlas", "files": ["glyphs.json", "glyphs.png"]},
            {"group": "default", "files": ["skeleton/hero_skeleton.json"]},
            {"group": "default", "files": ["sounds/player_jump.wav"]},
            {"group": "default", "files": ["achievements.json"]},
            {"group": "default", "files": ["products.json"]},
        ]
        self.write("params.json", {"debug": False, "enableShop": True, "mute": False,
                                   "flurry_key_ios": "local-a", "ga_key_ios": "local-b",
                                   "korapi_dev_url": "http://127.0.0.1:9", "korapi_rel_url": "http://localhost:9",
                                   "korapi_dev_key": "local-c", "korapi_rel_key": "local-d",
                                   "korapi_dev_id": "local-e", "korapi_rel_id": "local-f"})
        self.write("links.json", {"url": "http://127.0.0.1/", "share_pic": "http://127.0.0.1/p.png",
                                  "leaderboards": "http://127.0.0.1/board"})
        self.write("links.json", {"url": "http://127.0.0.1/", "share_pic": "http://127.0.0.1/p.png",
                                  "leaderboards": "http://127.0.0.1/board?lang=es"}, folder="es")
        self.names = copy.deepcopy(NAMES)
        self.write("texts.json", {"high_score": "high score %i", "missions_done": "%i of %i",
                                  "shop_advice": "One special per match"})
        self.write("texts.json", {"high_score": "recorde %i", "missions_done": "%i de %i",
                                  "shop_advice": "Você pode usar um especial por partida"}, folder="pt")
        self.sheet("ui", 64, [frame("black.png"), frame("hero_body.png", 8)])
        glyphs = ["number_small_%02d" % i for i in range(10)] + ["number_large_%02d" % i for i in range(10)]
        glyphs += ["font_small_%02d" % i for i in range(len(SMALL))]
        self.sheet("glyphs", 16, [frame(g) for g in glyphs])
        self.skeleton = {"armature": [{"skin": [{"slot": [{"name": "body", "display": [
            {"name": "hero_body.png", "transform": {"pX": 2, "pY": 2}}]}]}],
            "animation": [{"name": "running", "duration": 6, "timeline": [
                {"name": "body", "frame": [key(3), key(3, 4.0)]}]}]}]}
        self.write("skeleton/hero_skeleton.json", self.skeleton)
        self.raw("sounds/player_jump.wav", wav())
        self.missions = [{"id": "seeds_1", "desc": "Collect 100 seeds", "target": 1, "count": 0},
                         {"id": "hit_castle", "desc": "Knock down 3 castles", "target": 3, "count": 0}]
        self.write("achievements.json", self.missions)
        self.write("achievements.json", [dict(m, desc="Derrube ou colete") for m in self.missions], folder="pt")
        self.products = [{"id": "item_%d" % n, "desc": "Item %d for one match" % n, "name": "Item %d" % n,
                          "price": 100 * n, "purchased": 0, "index": n} for n in range(1, 11)]
        self.write("products.json", self.products)
        self.manifest = [{"kind": "frame", "name": "black.png", "used_by": ["title screen"], "status": "made"},
                         {"kind": "sound", "name": "player_jump", "used_by": ["hero"], "status": "made"}]
        self.save()

    def path(self, name, folder="default"):
        return os.path.join(self.root, folder, *name.split("/"))

    def raw(self, name, data, folder="default"):
        p = self.path(name, folder)
        os.makedirs(os.path.dirname(p), exist_ok=True)
        with open(p, "wb") as f:
            f.write(data)

    def write(self, name, value, folder="default"):
        self.raw(name, json.dumps(value, ensure_ascii=False).encode("utf-8"), folder)

    def sheet(self, name, size, frames, folder="default"):
        self.write(name + ".json", {"frames": frames, "meta": {"size": {"w": size, "h": size}}}, folder)
        self.raw(name + ".png", png(size, size), folder)

    def save(self):
        self.write("resources.json", {"items": self.items})
        with open(os.path.join(self.root, "manifest.json"), "w", encoding="utf-8") as f:
            json.dump({"entries": self.manifest}, f)


def add_late_sheet(b):
    b.items.append({"group": "game_rio", "type": "atlas", "files": ["rio.json", "rio.png"]})
    b.sheet("rio", 16, [frame("rio_palm.png")])
    b.skeleton["armature"][0]["skin"][0]["slot"][0]["display"][0]["name"] = "rio_palm.png"
    b.write("skeleton/hero_skeleton.json", b.skeleton)


def frame_in_another_city(b):
    b.items.append({"group": "game_sp", "type": "atlas", "files": ["sp.json", "sp.png"]})
    b.sheet("sp", 16, [frame("jesus.png")])
    b.manifest.append({"kind": "frame", "name": "jesus.png", "status": "made", "groups": ["game_rio"]})


def short_timeline(b):
    b.skeleton["armature"][0]["animation"][0]["duration"] = 7
    b.write("skeleton/hero_skeleton.json", b.skeleton)


def alpha_named_twice(b):
    frames = b.skeleton["armature"][0]["animation"][0]["timeline"][0]["frame"]
    frames[0]["colorTransform"] = {"aM": 100, "am": 40}
    b.write("skeleton/hero_skeleton.json", b.skeleton)


def drop_glyph(b):
    with open(b.path("glyphs.json"), encoding="utf-8") as f:
        sheet = json.load(f)
    sheet["frames"] = [fr for fr in sheet["frames"] if fr["filename"] != "font_small_40"]
    b.write("glyphs.json", sheet)


def missing_for_language(b):
    b.items.append({"group": "default", "files": ["strings.json"]})
    b.write("strings.json", {}, folder="pt")


def edit_frame(b, name, change, sheet_file="ui.json"):
    with open(b.path(sheet_file), encoding="utf-8") as f:
        sheet = json.load(f)
    change(next(fr for fr in sheet["frames"] if fr["filename"] == name))
    b.write(sheet_file, sheet)


def trim(record, marked=True):
    """The frame as a trimmed part of a picture one pixel larger all round."""
    record["spriteSourceSize"].update(x=1, y=1)
    record["sourceSize"] = {"w": record["frame"]["w"] + 2, "h": record["frame"]["h"] + 2}
    record["trimmed"] = marked


def contained_frame(b):
    with open(b.path("ui.json"), encoding="utf-8") as f:
        sheet = json.load(f)
    sheet["frames"].append(frame("ui_black.png", 16))
    b.write("ui.json", sheet)


def params_change(**changes):
    def apply(b):
        with open(b.path("params.json"), encoding="utf-8") as f:
            values = json.load(f)
        values.update(changes)
        b.write("params.json", values)
    return apply


def analytics_in_default(b):
    with open(b.path("params.json"), encoding="utf-8") as f:
        values = json.load(f)
    del values["flurry_key_ios"]
    b.write("params.json", values)
    b.write("links.json", {"url": "http://127.0.0.1/", "share_pic": "http://127.0.0.1/p.png",
                           "leaderboards": "http://127.0.0.1/board", "flurry_key_ios": "local-a"})


def texts_change(folder="default", **changes):
    def apply(b):
        with open(b.path("texts.json", folder), encoding="utf-8") as f:
            values = json.load(f)
        values.update(changes)
        b.write("texts.json", {k: v for k, v in values.items() if v is not None}, folder=folder)
    return apply


def mission_change(folder="default", **changes):
    def apply(b):
        missions = [dict(m) for m in b.missions]
        missions[1].update(changes)
        b.write("achievements.json", missions, folder=folder)
    return apply


def missions_reordered_in(folder):
    def apply(b):
        b.write("achievements.json", list(reversed(b.missions)), folder=folder)
    return apply


def page_change(language, **changes):
    def apply(b):
        b.names["page"][language].update(changes)
    return apply


def product_change(folder="default", **changes):
    def apply(b):
        products = [dict(p) for p in b.products]
        products[3].update(changes)
        b.write("products.json", products, folder=folder)
    return apply


def slot_picture_resized_for_a_language(b):
    b.items.append({"group": "default", "type": "atlas", "files": ["words.json", "words.png"]})
    b.sheet("words", 16, [frame("hero_word.png", w=6)])
    b.sheet("words", 16, [frame("hero_word.png", w=9)], folder="pt")
    b.skeleton["armature"][0]["skin"][0]["slot"][0]["display"][0]["name"] = "hero_word.png"
    b.write("skeleton/hero_skeleton.json", b.skeleton)


def ambiguous_sound(b):
    b.items.append({"group": "default", "files": ["sounds/player_jump_high.wav"]})
    b.raw("sounds/player_jump_high.wav", wav())


# (what breaks, how, a text the report must contain)
FAULTS = [
    ("non-power-of-two image", lambda b: b.raw("ui.png", png(48, 64)), "is not power-of-two"),
    ("meta size not the image's", lambda b: b.raw("ui.png", png(128, 128)), "differs from its image"),
    ("stereo sound", lambda b: b.raw("sounds/player_jump.wav", wav(channels=2)), "mono 16-bit PCM at 22050 Hz"),
    ("44.1 kHz sound", lambda b: b.raw("sounds/player_jump.wav", wav(rate=44100)), "mono 16-bit PCM at 22050 Hz"),
    ("entry contained in an earlier one",
     lambda b: b.items.extend([{"group": "default", "files": ["double_jump.wav"]},
                               {"group": "default", "files": ["jump.wav"]}]) or b.raw("double_jump.wav", wav()),
     "jump.wav is dropped"),
    ("skeleton frame from a later group", add_late_sheet, "which no sheet loaded by then holds"),
    ("timeline shorter than its animation", short_timeline, "last 6 frames, not 7"),
    ("alpha named twice", alpha_named_twice, "names its alpha twice; the game reads the first of aM, am"),
    ("slot picture of another size in a language", slot_picture_resized_for_a_language,
     "[pt] skeleton/hero_skeleton.json: slot body shows hero_word.png at 9x4, not 6x4"),
    ("font glyph missing", drop_glyph, "font font_small has 83 glyph frames; its characters need 84"),
    ("file missing for a language", missing_for_language, "strings.json: no file in ww/"),
    ("kept part outside its picture",
     lambda b: edit_frame(b, "black.png", lambda r: r["spriteSourceSize"].update(x=1)),
     "frame black.png: its kept part (spriteSourceSize) must be its frame's size and lie inside"),
    ("trimmed frame not marked", lambda b: edit_frame(b, "black.png", lambda r: trim(r, marked=False)),
     "frame black.png: \"trimmed\" must say whether it keeps less than the whole picture"),
    ("trimmed glyph", lambda b: edit_frame(b, "font_small_05", trim, "glyphs.json"),
     "font font_small: glyph font_small_05 is trimmed; a glyph's width is its advance"),
    ("piece outside its frame",
     lambda b: edit_frame(b, "black.png", lambda r: r.update(pieces=[{"x": 0, "y": 0, "w": r["frame"]["w"] + 1, "h": 1}])),
     "frame black.png: its pieces must be rectangles of whole pixels inside it, none overlapping another"),
    ("pieces overlapping",
     lambda b: edit_frame(b, "black.png", lambda r: r.update(pieces=[{"x": 0, "y": 0, "w": 2, "h": 2},
                                                                     {"x": 1, "y": 1, "w": 2, "h": 2, "opaque": True}])),
     "frame black.png: its pieces must be rectangles of whole pixels inside it, none overlapping another"),
    ("piece of part of a pixel",
     lambda b: edit_frame(b, "black.png", lambda r: r.update(pieces=[{"x": 0, "y": 0, "w": 1.5, "h": 2}])),
     "frame black.png: its pieces must be rectangles of whole pixels inside it, none overlapping another"),
    ("frame name inside another", contained_frame, "frame black.png is contained in frame ui_black.png"),
    ("real-looking key", params_change(korapi_rel_key="9f8e7d6c5b4a"), "must be a placeholder"),
    ("backend off loopback", params_change(korapi_rel_url="https://api.example.com"), "loopback"),
    ("boolean written as text", params_change(debug="false"), "parameter debug must be a JSON boolean"),
    ("analytics key loaded late", analytics_in_default, "must be in a preload file"),
    ("words of a language the font lacks", texts_change(folder="pt", shop_advice="Você pode usar um especial!"),
     "pt: shop_advice: 'Você pode usar um especial!' has characters the small font lacks: !"),
    ("words without their number", texts_change(high_score="best score"),
     "ww: high_score: 'best score' must write in 1 number(s) as %i"),
    ("words missing", texts_change(missions_done=None), "parameter missions_done is defined in no parameter file"),
    ("file nobody lists", lambda b: b.raw("stray.png", png(4, 4)), "default/stray.png is not on the resource list"),
    ("made sound found twice", ambiguous_sound, "sound player_jump is found 2 times"),
    ("manifest entry without its users", lambda b: b.manifest[0].pop("used_by"),
     "frame black.png: \"used_by\" must list the modules or screens"),
    ("manifest entry with empty users", lambda b: b.manifest[1].update(used_by=[""]),
     "sound player_jump: \"used_by\" must list the modules or screens"),
    ("manifest member nobody reads", lambda b: b.manifest[1].update(sources=["x"]),
     "sound player_jump: unknown member(s) sources"),
    ("punctuation in a mission", mission_change(desc="Knock down 3 castles!"), "characters the small font lacks: !"),
    ("a letter the font lacks", mission_change(folder="pt", desc="Derrube 3 castelos à força ô"),
     "characters the small font lacks: ô"),
    ("a mission text too long", mission_change(desc="Knock down three sand castles on the beach of Rio"),
     "longer than 42 characters"),
    ("a translation in another order", missions_reordered_in("es"), "es/achievements.json lists other missions"),
    ("a translation with another target", mission_change(folder="pt", target=4), "pt/achievements.json lists other"),
    ("a copy that does not load", lambda b: b.raw("achievements.json", b"[{", folder="es"),
     "es/achievements.json does not load"),
    ("a target nobody can miss", mission_change(target=0), "the target must be a whole number of at least 1"),
    ("a mission listed twice", mission_change(id="seeds_1"), "mission seeds_1 is listed more than once"),
    ("a listed mission nothing raises", mission_change(id="hit_nothing"),
     "mission hit_nothing is listed but nothing in the game raises it"),
    ("a product on no item", product_change(index=11), "the index must be an item number from 1 to 10"),
    ("an item number sold twice", product_change(index=1), "must sell each item number from 1 to 10 once"),
    ("a product name with punctuation", product_change(name="Jump, jump"), "characters the small font lacks: ,"),
    ("the products not listed", lambda b: b.items.pop(), "products.json is not on the resource list"),
    ("a mission naming a city otherwise than its card", mission_change(folder="es", desc="Haz llover en Manaus"),
     "[es] mission hit_castle: 'Haz llover en Manaus' says \"Manaus\" where the city card says \"Manaos\""),
    ("a mission shortening a city as another language does", mission_change(folder="es", desc="Derriba 3 en Rio"),
     "[es] mission hit_castle: 'Derriba 3 en Rio' says \"Rio\" where the city card says \"Río de Janeiro\""),
    ("a mission calling the fans by another word", mission_change(folder="pt", desc="Liberte 10 fãs no Rio"),
     "[pt] mission hit_castle: 'Liberte 10 fãs no Rio' says \"fãs\" where the folder calls the fans "
     "\"torcedores\""),
    ("a product calling the fans by another word", product_change(folder="pt", desc="Fãs se juntam a você"),
     "[pt] product item_4 desc: 'Fãs se juntam a você' says \"Fãs\" where the folder calls the fans "
     "\"torcedores\""),
    ("a product name calling the fans as another language does", product_change(folder="es", name="Imán de fans"),
     "[es] product item_4 name: 'Imán de fans' says \"fans\" where the folder calls the fans \"hinchas\""),
    ("the page's heading not the title's ranking word", page_change("es", heading="Clasificación"),
     "[es] the page's heading 'Clasificación' is not the title screen's \"RANKING\""),
    ("the page's cities untranslated", page_change("es", cities=NAMES["page"]["en"]["cities"]),
     "[es] the page's name of city 4 'Manaus' is not its city card's \"Manaos\""),
    ("a page text naming the ranking otherwise than the title",
     page_change("es", heading="Clasificación", guest="Entra para aparecer en la clasificación"),
     "[es] the page's guest: 'Entra para aparecer en la clasificación' says \"clasificación\" where the title "
     "screen says \"RANKING\""),
    ("city frame on another city's sheet", frame_in_another_city,
     "frame jesus.png is on a sheet of game_sp; the game asks for it in game_rio"),
]


class CheckDataTest(unittest.TestCase):
    def setUp(self):
        self.root = tempfile.mkdtemp(prefix="runa-check-")

    def tearDown(self):
        shutil.rmtree(self.root)

    def test_sound_bundle_passes(self):
        bundle = Bundle(self.root)
        self.assertEqual(check_data.check(self.root, raised=RAISED, names=bundle.names), [])

    def test_each_fault_is_reported(self):
        for name, breaks, expected in FAULTS:
            with self.subTest(name):
                shutil.rmtree(self.root)
                os.makedirs(self.root)
                bundle = Bundle(self.root)
                breaks(bundle)
                bundle.save()
                problems = check_data.check(self.root, raised=RAISED, names=bundle.names)
                self.assertTrue(any(expected in p for p in problems), "\n".join(problems) or "no problem reported")

    def test_a_raised_mission_must_be_listed(self):
        Bundle(self.root)
        raised = dict(RAISED, score_rio="the run")
        self.assertIn("mission score_rio is raised by the run but achievements.json does not list it",
                      check_data.check(self.root, raised=raised, names=NAMES))

    def test_the_page_words_are_the_json_between_the_scripts_marks(self):
        script = os.path.join(self.root, "page.js")
        words = {"en": {"heading": "Ranking", "cities": ["Rio de Janeiro"]}}
        for text, expected, problem in [
                ("var WORDS = %s %s %s;\n" % (check_data.WORDS_BEGIN, json.dumps(words), check_data.WORDS_END),
                 words, None),
                ("var WORDS = {};\n", None, "holds no words between"),
                ("var WORDS = %s {en: {}} %s;" % (check_data.WORDS_BEGIN, check_data.WORDS_END), None, "not JSON")]:
            with self.subTest(text):
                with open(script, "w", encoding="utf-8") as f:
                    f.write(text)
                found, problems = check_data.page_words(script)
                self.assertEqual(found, expected)
                if problem is None:
                    self.assertEqual(problems, [])
                else:
                    self.assertEqual(len(problems), 1)
                    self.assertIn(problem, problems[0])

    def test_mission_ids_are_read_from_the_calls_in_the_code(self):
        source = os.path.join(self.root, "game")
        os.makedirs(os.path.join(source, "world"))
        with open(os.path.join(source, "world", "Run.cpp"), "w", encoding="utf-8") as f:
            f.write('// MissionManager::increase("in_a_comment");\n'
                    '/* MissionManager::increase("in_a_block");\n */\n'
                    'void f() {\n'
                    '    MissionManager::increase("seeds_1");\n'
                    '    MissionManager::increase(\n        "split_line");\n'
                    '    MissionManager::resetIfNotAchieved("party_men_1");\n'
                    '    const char* url = "http://x//y"; MissionManager::achieve("after_a_url");\n'
                    '    MissionManager::increase(id);\n'
                    '}\n')
        raised, problems = check_data.missions_raised(source, pending={"later": "a screen", "seeds_1": "old"})
        self.assertEqual(sorted(raised), ["after_a_url", "later", "party_men_1", "seeds_1", "split_line"])
        self.assertEqual(raised["seeds_1"], os.path.join("game", "world", "Run.cpp"))
        self.assertEqual(len(problems), 1)
        self.assertIn("mission seeds_1 is raised by", problems[0])
        self.assertIn("still listed as pending", problems[0])

    def test_committed_bundle_passes(self):
        self.assertEqual(check_data.check(os.path.join(REPO, "data")), [])


if __name__ == "__main__":
    unittest.main()
