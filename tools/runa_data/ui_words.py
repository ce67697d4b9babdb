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

# The city cards' titles, by card index.
CITY_TITLES = {
    "default": ("Rio de Janeiro", "São Paulo", "Brasília", "Manaus"),
    "pt": ("Rio de Janeiro", "São Paulo", "Brasília", "Manaus"),
    "es": ("Río de Janeiro", "São Paulo", "Brasilia", "Manaos"),
}


def text(key, language):
    return TEXT[key][language]
