"""The screens' part of the bundle: their sheets, movies and sounds, and the screens preview.

Sheets (all listed in "default", which has loaded before the game registers its movies):
- "sheets/ui_sheet1" and "sheets/ui_sheet2": every language-free picture of the screens (the
  menus, the city cards, the run's screens, the lists and their icons), the biggest first, packed
  tightly since every texel is decoded and uploaded at start-up: a full 2048 x 2048 sheet and a
  smaller one with the rest;
- "sheets/ui_words": every picture that holds words, one sheet per language folder.
Movies are written as "skeleton/<resource name>.json", the catalogue's resource names.
"""
import math

from PIL import Image

from . import ui_levelselect, ui_lists, ui_movie, ui_pack, ui_run, ui_sounds, ui_title
from .bundle import ROOT_FOLDER
from .ui_words import LANGUAGES

FIRST_SHEET = ("sheets/ui_sheet1.json", "sheets/ui_sheet1.webp")
SECOND_SHEET = ("sheets/ui_sheet2.json", "sheets/ui_sheet2.webp")
WORDS_SHEET = ("sheets/ui_words.json", "sheets/ui_words.webp")
SHEETS = (FIRST_SHEET, SECOND_SHEET, WORDS_SHEET)


class Art:
    """Everything the screens draw: the language-free pictures, the pictures with words per
    language, and the movies (resource name -> (name, slots, animations)); pictures are (image,
    pivot)."""

    def __init__(self):
        self.pictures = {}
        self.words = {language: {} for language in LANGUAGES}
        self.movies = {}

    def add_words(self, make):
        """Adds a set of pictures made once per language. A movie's slot has one pivot in every
        language, so each picture is padded to one size around one pivot in all of them."""
        made = {language: make(language) for language in LANGUAGES}
        for name in made[LANGUAGES[0]]:
            versions = [made[language][name] for language in LANGUAGES]
            left = max(pivot[0] for _image, pivot in versions)
            top = max(pivot[1] for _image, pivot in versions)
            right = max(image.size[0] - pivot[0] for image, pivot in versions)
            bottom = max(image.size[1] - pivot[1] for image, pivot in versions)
            size = (int(math.ceil(left + right)), int(math.ceil(top + bottom)))
            for language, (image, pivot) in zip(LANGUAGES, versions):
                padded = Image.new("RGBA", size, (0, 0, 0, 0))
                padded.paste(image, (int(round(left - pivot[0])), int(round(top - pivot[1]))))
                self.words[language][name] = (padded, (left, top))

    def movie(self, resource, name, slots, animations):
        self.movies[resource] = (name, slots, animations)


# Each screen: (resource, movie name, its language-free pictures, its pictures with words or
# None, the movie made from both).
def _screens():
    lists = ui_lists.screen_pictures
    return [
        ("interface_coverBackground_skeleton", "coverBackground", ui_title.cover_background_pictures, None,
         lambda pics, words: ui_title.cover_background_movie(pics)),
        ("interface_coverElements_skeleton", "coverElements", ui_title.menu_buttons, ui_title.menu_words,
         ui_title.cover_elements_movie),
        ("interface_coverLogo_skeleton", "coverLogo", ui_title.logo_pictures, None,
         lambda pics, words: ui_title.cover_logo_movie(pics)),
        ("flagLogo_skeleton", "flagLogo", ui_title.flag_pictures, None, lambda pics, words: ui_title.flag_movie(pics)),
        ("interface_levelselect_skeleton", "levelselect", ui_levelselect.pictures, ui_levelselect.words,
         ui_levelselect.movie),
        ("hud_skeleton", "hud", ui_run.hud_pictures, None, lambda pics, words: ui_run.hud_movie(pics)),
        ("pausescreen_skeleton", "pausescreen", ui_run.pause_pictures, ui_run.pause_words, ui_run.pause_movie),
        ("special_skeleton", "special", ui_run.special_pictures, ui_run.special_words, ui_run.special_movie),
        ("gameover_skeleton", "gameover", ui_run.over_pictures, ui_run.over_words, ui_run.over_movie),
        ("missions_skeleton", "missions", lists, ui_lists.words,
         lambda pics, words: ui_lists.list_movie("missions", pics, words, ui_lists.MISSIONS_LIST_AT, "counter",
                                                 ui_lists.MISSIONS_COUNTER_AT)),
        ("shop_skeleton", "shop", lists, None,
         lambda pics, words: ui_lists.list_movie("shop", pics, words, ui_lists.SHOP_LIST_AT, "money",
                                                 ui_lists.SHOP_MONEY_AT)),
    ]


def make_art():
    art = Art()
    art.pictures["bg_level_select.png"] = (ui_title.backdrop(), (0, 0))
    art.pictures["fadeglow.png"] = (ui_title.glow(), (0, 0))
    art.pictures["warning.png"] = ui_run.warning()
    for make in (ui_lists.row_pictures, ui_lists.shop_row_pictures, ui_lists.item_pictures):
        art.pictures.update(make())
    made = {}
    for resource, name, pictures, words, movie in _screens():
        if pictures not in made:
            made[pictures] = pictures()
        art.pictures.update(made[pictures])
        if words is not None:
            art.add_words(words)
        art.movie(resource, name, *movie(made[pictures], art.words["default"]))
    return art


def skeleton_file(resource):
    return "skeleton/%s.json" % resource


def write(out, data, listing):
    """Writes the sheets, the movies and the sounds below the data folder (ending in "/") and
    lists them in "default". Returns the art."""
    art = make_art()
    folder = data + ROOT_FOLDER
    pictures = {name: picture[0] for name, picture in art.pictures.items()}
    first, rest = ui_pack.split(pictures)
    sheets = [(ROOT_FOLDER, FIRST_SHEET, first), (ROOT_FOLDER, SECOND_SHEET, rest)]
    sheets += [(language, WORDS_SHEET, {name: picture[0] for name, picture in art.words[language].items()})
               for language in LANGUAGES]
    for language, (sheet_json, sheet_image), content in sheets:
        ui_pack.write_sheet(out, data + language + "/" + sheet_json, data + language + "/" + sheet_image, content)
    for sheet in SHEETS:
        listing.atlas("default", *sheet)
    for resource in sorted(art.movies):
        name, slots, animations = art.movies[resource]
        out.json(folder + "/" + skeleton_file(resource), ui_movie.movie(name, slots, animations))
        listing.file("default", skeleton_file(resource))
    for name in ui_sounds.write_all(out, folder):
        listing.file("default", name)
    return art
