"""The screens' words in each language folder, and the lettering that draws them.

The game looks every file up in the player's language folder first, then in "default": the
pictures that hold words live on one sheet per language folder ("default" speaks English, which
is also what the "ww" folder falls back to). Words are drawn in the stroke alphabet, which has
letters, digits and the accented letters of Portuguese and Spanish, but no punctuation.
"""
LANGUAGES = ("default", "pt", "es")

TEXT = {
    "play": {"default": "PLAY", "pt": "JOGAR", "es": "JUGAR"},
    "missions": {"default": "MISSIONS", "pt": "MISSÕES", "es": "MISIONES"},
    "ranking": {"default": "RANKING", "pt": "RANKING", "es": "RANKING"},
    "shop": {"default": "SHOP", "pt": "LOJA", "es": "TIENDA"},
    "paused": {"default": "PAUSED", "pt": "PAUSA", "es": "PAUSA"},
    "game_over": {"default": "GAME OVER", "pt": "FIM DE JOGO", "es": "FIN DEL JUEGO"},
    "score": {"default": "SCORE", "pt": "PONTOS", "es": "PUNTOS"},
    "special": {"default": "SPECIAL", "pt": "ESPECIAL", "es": "ESPECIAL"},
    "mission_done": {"default": "MISSION COMPLETE", "pt": "MISSÃO CUMPRIDA", "es": "MISIÓN CUMPLIDA"},
    "choose_city": {"default": "CHOOSE YOUR CITY", "pt": "ESCOLHA SUA CIDADE", "es": "ELIGE TU CIUDAD"},
}

# The words the game draws with the small font rather than as pictures, written to each language
# folder's "texts.json" (a parameter file, "ww" reading the English of "default"). The small font
# has digits, letters and the accented letters of Portuguese and Spanish, but no punctuation; "%i"
# stands for a number the game writes in, in order.
FONT_TEXTS_FILE = "texts.json"
FONT_TEXTS = {
    # Under the city card: the card's best score.
    "high_score": {"default": "high score %i", "pt": "recorde %i", "es": "récord %i"},
    # The missions screen's counter: missions done, of all.
    "missions_done": {"default": "%i of %i", "pt": "%i de %i", "es": "%i de %i"},
    # The shop's line of advice.
    "shop_advice": {"default": "You can use one special per match",
                    "pt": "Você pode usar um especial por partida",
                    "es": "Puedes usar un especial por partida"},
}

# The city cards' titles, by card index.
CITY_TITLES = {
    "default": ("Rio de Janeiro", "São Paulo", "Brasília", "Manaus"),
    "pt": ("Rio de Janeiro", "São Paulo", "Brasília", "Manaus"),
    "es": ("Río de Janeiro", "São Paulo", "Brasilia", "Manaos"),
}


def text(key, language):
    return TEXT[key][language]


def font_text(key, language):
    """As the game reads it: a folder without its own texts ("ww") reads those of "default"."""
    words = FONT_TEXTS[key]
    return words.get(language, words["default"])


def font_texts(language):
    """The parameter file "texts.json" of a language folder."""
    return {key: words[language] for key, words in FONT_TEXTS.items()}
