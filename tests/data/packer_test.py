"""The sheet packer's frames as the game draws them: a large frame's pieces leave out only what is
transparent wherever linear filtering reads, and mark opaque only what is opaque there."""
import os
import sys
import unittest

from PIL import Image, ImageDraw

REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(REPO, "tools"))
from runa_data import packer  # noqa: E402


def hill(width, height):
    """A hill on a transparent picture: a half transparent crest over an opaque body."""
    picture = Image.new("RGBA", (width, height), (0, 0, 0, 0))
    draw = ImageDraw.Draw(picture)
    draw.ellipse((10, 20, width - 10, 2 * height), fill=(90, 160, 120, 128))
    draw.ellipse((20, 30, width - 20, 2 * height), fill=(80, 150, 110, 255))
    return picture


def records(pictures, cut=True):
    sheet, frames = packer.pack(pictures)
    text = packer.sheet_json("sheet.png", sheet, frames, cut=cut)
    return sheet, {r["filename"]: r for r in text["frames"]}


class Pieces(unittest.TestCase):
    def check_contract(self, sheet, record):
        alpha = sheet.getchannel("A").load()
        f = record["frame"]
        owner = {}
        for piece in record["pieces"]:
            for y in range(piece["y"], piece["y"] + piece["h"]):
                for x in range(piece["x"], piece["x"] + piece["w"]):
                    self.assertNotIn((x, y), owner, "pieces overlap")
                    owner[(x, y)] = piece.get("opaque", False)
        for y in range(f["h"]):
            for x in range(f["w"]):
                around = [alpha[f["x"] + x + dx, f["y"] + y + dy] for dx in (-1, 0, 1) for dy in (-1, 0, 1)]
                if (x, y) not in owner:
                    self.assertEqual(max(around), 0, "left out at %d,%d but filtering reads colour" % (x, y))
                elif owner[(x, y)]:
                    self.assertEqual(min(around), 255, "opaque at %d,%d but filtering reads alpha" % (x, y))

    def test_large_frames_are_cut_true_to_their_pixels(self):
        for size in ((300, 200), (180, 140), (517, 97)):
            with self.subTest(size=size):
                sheet, frames = records({"hill": hill(*size)})
                record = frames["hill"]
                self.assertIn("pieces", record)
                self.check_contract(sheet, record)
                area = record["frame"]["w"] * record["frame"]["h"]
                drawn = sum(p["w"] * p["h"] for p in record["pieces"])
                opaque = sum(p["w"] * p["h"] for p in record["pieces"] if p.get("opaque"))
                self.assertLess(drawn, area)
                self.assertGreaterEqual(opaque, packer.PIECE_GAIN)

    def test_small_opaque_or_uncut_frames_are_drawn_whole(self):
        cases = {
            "small": ({"small": hill(100, 100)}, True),
            "opaque": ({"opaque": Image.new("RGBA", (300, 200), (10, 20, 30, 255))}, True),
            "not cut": ({"not cut": hill(300, 200)}, False),
        }
        for name, (pictures, cut) in cases.items():
            with self.subTest(name):
                _, frames = records(pictures, cut)
                self.assertNotIn("pieces", frames[name])
        self.assertTrue(records(cases["opaque"][0])[1]["opaque"].get("opaque"))


if __name__ == "__main__":
    unittest.main()
