"""The resource list "resources.json" and the parameter files.

Groups load in this order: "preload" (what the loading overlay needs, and the parameters read
before anything else), "default" (everything the menus and every run need: fonts, characters,
skeletons, sounds), then one group per city when the player picks it.

Parameter values are placeholders for local play: no real keys, and every address on loopback.
A key read from a parameter file merged earlier wins over a later one, so each key lives in
exactly one file.
"""

LOCAL_HOST = "http://127.0.0.1:8480"

# Read before the "default" group is processed (the analytics start), so they load in "preload".
PARAMS = {
    "debug": False,
    "enableShop": True,
    "mute": False,
    "flurry_key_ios": "local-flurry-key",
    "ga_key_ios": "local-ga-tracker",
    "korapi_dev_url": LOCAL_HOST,
    "korapi_rel_url": LOCAL_HOST,
    "korapi_dev_key": "local-dev-key",
    "korapi_rel_key": "local-release-key",
    "korapi_dev_id": "local-dev-app",
    "korapi_rel_id": "local-release-app",
}

# Links shown or shared by the game; the leaderboard page speaks the player's language.
LINK_LANGUAGES = {"default": None, "ww": "en", "pt": "pt", "es": "es"}


def links(language):
    page = LOCAL_HOST + "/runa/leaderboards/index.html"
    if language:
        page += "?lang=" + language
    return {
        "url": LOCAL_HOST + "/runa/",
        "share_pic": LOCAL_HOST + "/runa/share.png",
        "leaderboards": page,
    }


class ResourceList:
    def __init__(self):
        self.items = []

    def params(self, group, name):
        self.items.append({"group": group, "type": "params", "files": [name]})

    def atlas(self, group, sheet, image):
        self.items.append({"group": group, "type": "atlas", "files": [sheet, image]})

    def file(self, group, name):
        self.items.append({"group": group, "files": [name]})

    def json(self):
        return {"items": self.items}
