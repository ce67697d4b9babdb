"""The player's progress: the mission list ("achievements.json") and the shop's products
("products.json"), in English in "default" and translated in "pt" and "es" ("ww" reads the English).

Missions come in groups of three; the player works on the first group that still holds an unfinished
mission, so the list climbs: first what a new player meets in Rio, then each city in the order the
credits unlock it (São Paulo at 2000, Brasília at 4000, Manaus at 6000), then what needs every city,
and last the hardest runs. Every mission counts whenever it is raised, whatever group is current.

How often the game raises a mission decides its target:
- once per run past a threshold ("seeds_1" at exactly 100 seeds, "party_size_1" at 10 runners,
  the score missions at every look at the score, which a game over takes twice): target 1, "in one run";
- once per thing met (a hit, an obstacle passed, a kiosk, a freed fan, a backdrop landmark placed):
  a handful, counted over all runs;
- "dutch" and the other nationalities: once, when that many of them have joined since the game started.

Texts are drawn with the small font, whose characters are 0-9, a-z, A-Z, áâàãçéêíóõú, ÁÂÀÃÇÉÊÍÓÕÚ and
the space: no punctuation, no ô, ñ or ü; and hold at most 42 characters.

Each language has one word for the fans: "fans" in English, "torcedores" in Portuguese, "hinchas" in
Spanish (tools/check_data.py holds the texts to them).
"""

MISSIONS_FILE = "achievements.json"
PRODUCTS_FILE = "products.json"
# The folders holding a copy of each list: the English one, then the translations.
FOLDERS = ("default", "pt", "es")

# (id, target, English, Portuguese, Spanish), in list order.
MISSIONS = [
    # Rio, the first runs.
    ("seeds_1", 1, "Collect 100 seeds in one run", "Colete 100 sementes numa corrida",
     "Recoge 100 semillas en una carrera"),
    ("hit_castle", 3, "Knock down 3 sand castles", "Derrube 3 castelos de areia",
     "Derriba 3 castillos de arena"),
    ("party_size_1", 1, "Lead a party of 10 runners", "Lidere um grupo de 10 corredores",
     "Lidera un grupo de 10 corredores"),

    ("checkpoints_rio_1", 5, "Visit 5 kiosks in Rio", "Visite 5 quiosques no Rio",
     "Visita 5 quioscos en Río"),
    ("survive_doves", 10, "Get past 10 doves", "Passe por 10 pombas", "Supera 10 palomas"),
    ("special_rio", 1, "Fly the kite in Rio", "Voe de pipa no Rio", "Vuela la cometa en Río"),

    ("score_1", 1, "Score 500 points in one run", "Faça 500 pontos numa corrida",
     "Haz 500 puntos en una carrera"),
    ("hit_ball", 3, "Bump into 3 balls", "Esbarre em 3 bolas", "Choca con 3 pelotas"),
    ("special_rocket", 3, "Ride the bottle glider 3 times", "Voe com a garrafa 3 vezes",
     "Vuela con la botella 3 veces"),

    ("seeds_2", 1, "Collect 200 seeds in one run", "Colete 200 sementes numa corrida",
     "Recoge 200 semillas en una carrera"),
    # A fan is freed only at a kiosk: past Rio, the Portuguese leaves the kiosks out to stay within
    # 42 characters.
    ("checkpoint_fans_1", 10, "Free 10 fans at kiosks in Rio", "Liberte 10 torcedores nos quiosques do Rio",
     "Libera 10 hinchas en quioscos de Río"),
    ("coins_special_rio", 1, "Reach 50 seeds while flying the kite", "Tenha 50 sementes voando de pipa",
     "Llega a 50 semillas con la cometa"),

    ("party_women_1", 8, "Gather 8 women in one run", "Junte 8 mulheres numa corrida",
     "Reúne 8 mujeres en una carrera"),
    ("party_men_1", 8, "Gather 8 men in one run", "Junte 8 homens numa corrida",
     "Reúne 8 hombres en una carrera"),
    ("japanese", 1, "Gather 10 Japanese fans", "Junte 10 torcedores japoneses", "Reúne 10 hinchas japoneses"),

    # São Paulo.
    ("special_sp", 1, "Start the fair in São Paulo", "Comece a feira em São Paulo",
     "Empieza la feria en São Paulo"),
    ("hit_phone", 3, "Knock over 3 phone booths", "Derrube 3 orelhões", "Derriba 3 cabinas telefónicas"),
    ("pass_wall", 5, "Run past the wall 5 times in São Paulo", "Passe pelo muro 5 vezes em São Paulo",
     "Pasa el muro 5 veces en São Paulo"),

    ("checkpoint_fans_2", 15, "Free 15 fans at kiosks in São Paulo",
     "Liberte 15 torcedores em São Paulo", "Libera 15 hinchas en quioscos de São Paulo"),
    ("jump_containers", 10, "Get past 10 buckets", "Passe por 10 baldes", "Supera 10 cubos"),
    ("party_size_2", 1, "Lead a party of 15 runners", "Lidere um grupo de 15 corredores",
     "Lidera un grupo de 15 corredores"),

    ("seeds_3", 1, "Collect 500 seeds in one run", "Colete 500 sementes numa corrida",
     "Recoge 500 semillas en una carrera"),
    ("combo_specials", 1, "Use 3 specials in one run", "Use 3 especiais numa corrida",
     "Usa 3 especiales en una carrera"),
    ("dutch", 1, "Gather 15 Dutch fans", "Junte 15 torcedores holandeses", "Reúne 15 hinchas holandeses"),

    # Brasília.
    ("special_brasilia", 1, "Ride the helicopter in Brasília", "Voe de helicóptero em Brasília",
     "Vuela en helicóptero en Brasilia"),
    ("hit_cone", 5, "Knock over 5 cones in Brasília", "Derrube 5 cones em Brasília",
     "Derriba 5 conos en Brasilia"),
    ("pass_cathedral", 3, "Run past the cathedral 3 times", "Passe pela catedral 3 vezes",
     "Pasa la catedral 3 veces"),

    ("hit_bench", 3, "Knock over 3 park benches", "Derrube 3 bancos de praça", "Derriba 3 bancos del parque"),
    ("pass_jk", 3, "Run past the JK monument 3 times", "Passe pelo monumento JK 3 vezes",
     "Pasa el monumento JK 3 veces"),
    ("checkpoint_fans_3", 20, "Free 20 fans at kiosks in Brasília", "Liberte 20 torcedores em Brasília",
     "Libera 20 hinchas en quioscos de Brasilia"),

    ("argentinian", 1, "Gather 15 Argentinian fans", "Junte 15 torcedores argentinos",
     "Reúne 15 hinchas argentinos"),
    ("ignore_argentinian", 5, "Leave 5 Argentinian fans behind", "Deixe 5 argentinos para trás",
     "Deja atrás a 5 argentinos"),
    ("special_brasilia_2", 5, "Ride the helicopter in 5 runs", "Voe de helicóptero em 5 corridas",
     "Vuela en helicóptero en 5 carreras"),

    # Manaus.
    ("special_manaus", 1, "Make it rain in Manaus", "Faça chover em Manaus", "Haz llover en Manaos"),
    ("jump_dolphin", 10, "Get past 10 river dolphins", "Passe por 10 botos", "Supera 10 delfines de río"),
    ("hit_boat", 3, "Bump into 3 boats", "Esbarre em 3 barcos", "Choca con 3 barcos"),

    ("jump_trunks", 10, "Get past 10 tree stumps", "Passe por 10 tocos", "Supera 10 tocones"),
    ("hit_branch", 5, "Trip over 5 tree stumps", "Tropece em 5 tocos", "Tropieza con 5 tocones"),
    ("survive_birds", 10, "Get past 10 macaws", "Passe por 10 araras", "Supera 10 guacamayos"),

    ("checkpoint_fans_4", 25, "Free 25 fans at kiosks in Manaus", "Liberte 25 torcedores em Manaus",
     "Libera 25 hinchas en quioscos de Manaos"),
    ("seeds_4", 1, "Collect 700 seeds in one run", "Colete 700 sementes numa corrida",
     "Recoge 700 semillas en una carrera"),
    # "La Roja": the Spanish word for the nationality needs an ñ, which the font lacks.
    ("spanish", 1, "Gather 15 Spanish fans", "Junte 15 torcedores espanhóis", "Reúne 15 hinchas de la Roja"),

    # Every city.
    ("french", 1, "Gather 20 French fans", "Junte 20 torcedores franceses", "Reúne 20 hinchas franceses"),
    ("italian", 1, "Gather 20 Italian fans", "Junte 20 torcedores italianos", "Reúne 20 hinchas italianos"),
    ("fans_all_cities", 1, "Lead 10 runners in every city", "Lidere 10 corredores em cada cidade",
     "Lidera 10 corredores en cada ciudad"),

    # The long runs.
    ("seeds_5", 1, "Collect 800 seeds in one run", "Colete 800 sementes numa corrida",
     "Recoge 800 semillas en una carrera"),
    ("earn_coins", 1, "Collect over 10000 seeds in all", "Colete mais de 10000 sementes no total",
     "Recoge más de 10000 semillas en total"),
    ("seeds_6", 1, "Collect 900 seeds in one run", "Colete 900 sementes numa corrida",
     "Recoge 900 semillas en una carrera"),

    ("fans_all_cities_2", 1, "Lead 20 runners in every city", "Lidere 20 corredores em cada cidade",
     "Lidera 20 corredores en cada ciudad"),
    ("seeds_7", 1, "Collect 1000 seeds in one run", "Colete 1000 sementes numa corrida",
     "Recoge 1000 semillas en una carrera"),
    ("score_no_fan", 1, "Score over 1000 without gaining fans", "Supere 1000 pontos sem ganhar torcedores",
     "Haz más de 1000 puntos sin ganar hinchas"),

    ("score_rio", 1, "Score 15000 points in Rio", "Faça 15000 pontos no Rio", "Haz 15000 puntos en Río"),
    ("score_sp", 1, "Score 15000 points in São Paulo", "Faça 15000 pontos em São Paulo",
     "Haz 15000 puntos en São Paulo"),
    ("score_brasilia", 1, "Score 15000 points in Brasília", "Faça 15000 pontos em Brasília",
     "Haz 15000 puntos en Brasilia"),

    ("score_manaus", 1, "Score 15000 points in Manaus", "Faça 15000 pontos em Manaus",
     "Haz 15000 puntos en Manaos"),
]

# (id, item number, price, then (name, description) in English, Portuguese and Spanish), in the
# order the shop shows them. The item number is what the run acts on while the item is in use.
PRODUCTS = [
    ("extra_fans", 1, 300, ("Seven fans", "Start with seven extra fans"),
     ("Sete torcedores", "Comece com sete torcedores a mais"), ("Siete hinchas", "Empieza con siete hinchas más")),
    ("triple_jump", 2, 400, ("Triple jump", "Jump a third time in the air"),
     ("Pulo triplo", "Pule uma terceira vez no ar"), ("Salto triple", "Salta una tercera vez en el aire")),
    ("double_special", 3, 500, ("Double special", "Specials last twice as long"),
     ("Especial duplo", "Os especiais duram o dobro"), ("Especial doble", "Los especiales duran el doble")),
    ("invincible", 4, 800, ("Invincible", "Nothing stops you for 30 seconds"),
     ("Invencível", "Nada te para por 30 segundos"), ("Invencible", "Nada te detiene durante 30 segundos")),
    ("fall_rescue", 5, 350, ("Rescue", "A runner who falls is put back"),
     ("Resgate", "Quem cair volta para a corrida"), ("Rescate", "Quien se cae vuelve a la carrera")),
    ("secret_path", 6, 450, ("Secret path", "A hidden stretch of the city opens"),
     ("Caminho secreto", "Um trecho escondido da cidade se abre"),
     ("Camino secreto", "Se abre un tramo escondido de la ciudad")),
    ("fan_magnet", 7, 600, ("Fan magnet", "Waiting fans join you from afar"),
     ("Ímã de torcedores", "Torcedores se juntam a você de longe"),
     ("Imán de hinchas", "Los hinchas se unen desde lejos")),
    ("tiny_runners", 8, 250, ("Tiny runners", "Small runners with squeaky voices"),
     ("Corredores mini", "Corredores pequenos de voz fina"), ("Mini corredores", "Corredores diminutos de voz aguda")),
    ("seed_magnet", 9, 700, ("Seed magnet", "Seeds fly to your runners"),
     ("Ímã de sementes", "As sementes voam até você"), ("Imán de semillas", "Las semillas vuelan hacia ti")),
    ("new_outfits", 10, 200, ("New outfits", "Your runners wear other clothes"),
     ("Roupas novas", "Seus corredores com outras roupas"), ("Ropa nueva", "Tus corredores con otra ropa")),
]


def _column(folder):
    return FOLDERS.index(folder)


def achievements(folder):
    """The mission list of a folder ("default", "pt" or "es")."""
    column = _column(folder)
    return [{"id": mission_id, "desc": texts[column], "target": target, "count": 0}
            for mission_id, target, *texts in MISSIONS]


def products(folder):
    """The product list of a folder ("default", "pt" or "es")."""
    column = _column(folder)
    out = []
    for product_id, index, price, *texts in PRODUCTS:
        name, desc = texts[column]
        out.append({"id": product_id, "desc": desc, "name": name, "price": price, "purchased": 0,
                    "index": index})
    return out
