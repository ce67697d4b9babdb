// The leaderboard page's script: it shows what the game sends through evaluateMessage
// ("update::<ranking>", which also says who is logged in, and "login::sleeping|connecting|
// connected" as that changes) and the best players the server lists, and its links
// ("app::back", "app::login", "app::logout", "app::update",
// "app::share::<title#description#caption>") are the game's events. Texts in English, Portuguese
// and Spanish by the page's "lang" parameter.
(function () {
  "use strict";

  // The page's words by language, "cities" in the order of the game's city cards. One JSON object
  // between the two marks: tools/check_data.py reads it to hold each language to one name for each
  // thing (the cities as the city cards call them, the ranking as the title screen does).
  var TEXTS = /* words: begin */ {
    "en": {
      "heading": "Ranking", "back": "Back", "login": "Log in", "logout": "Log out",
      "refresh": "Refresh", "share": "Share", "mine": "Your best runs", "total": "Total",
      "top": "Top players", "guest": "Log in to join the ranking", "sleeping": "",
      "connecting": "Connecting…", "connected": "Logged in as %s",
      "none": "No runs in the ranking yet.",
      "unreachable": "The ranking cannot be reached right now.",
      "shareTitle": "Runa", "shareDescription": "My best run in Runa: %s points",
      "shareCaption": "Rio de Janeiro, São Paulo, Brasília and Manaus",
      "cities": ["Rio de Janeiro", "São Paulo", "Brasília", "Manaus"]
    },
    "pt": {
      "heading": "Ranking", "back": "Voltar", "login": "Entrar", "logout": "Sair",
      "refresh": "Atualizar", "share": "Compartilhar", "mine": "Seus recordes", "total": "Total",
      "top": "Melhores jogadores", "guest": "Entre para participar do ranking", "sleeping": "",
      "connecting": "Conectando…", "connected": "Conectado como %s",
      "none": "Ainda não há corridas no ranking.",
      "unreachable": "O ranking não pode ser carregado agora.",
      "shareTitle": "Runa", "shareDescription": "Meu recorde no Runa: %s pontos",
      "shareCaption": "Rio de Janeiro, São Paulo, Brasília e Manaus",
      "cities": ["Rio de Janeiro", "São Paulo", "Brasília", "Manaus"]
    },
    "es": {
      "heading": "Ranking", "back": "Volver", "login": "Entrar", "logout": "Salir",
      "refresh": "Actualizar", "share": "Compartir", "mine": "Tus récords", "total": "Total",
      "top": "Mejores jugadores", "guest": "Entra para aparecer en el ranking", "sleeping": "",
      "connecting": "Conectando…", "connected": "Conectado como %s",
      "none": "Todavía no hay carreras en el ranking.",
      "unreachable": "El ranking no se puede cargar ahora.",
      "shareTitle": "Runa", "shareDescription": "Mi récord en Runa: %s puntos",
      "shareCaption": "Río de Janeiro, São Paulo, Brasilia y Manaos",
      "cities": ["Río de Janeiro", "São Paulo", "Brasilia", "Manaos"]
    }
  } /* words: end */;
  var LOGIN_STATES = ["sleeping", "connecting", "connected"];
  var CITY_SCORES = {
    "best-total": "score", "best-rio": "scoreRio", "best-sp": "scoreSp",
    "best-brasilia": "scoreBrasilia", "best-manaus": "scoreManaus"
  };
  // The elements naming the cities, in the city cards' order.
  var CITY_NAMES = ["name-rio", "name-sp", "name-brasilia", "name-manaus"];
  // The server's list, beside this page wherever the page itself is served from.
  var TOP_URL = new URL("../leaderboards/top.json?limit=10", location.href).href;

  var language = (new URLSearchParams(location.search).get("lang") || "en").slice(0, 2);
  var t = TEXTS[language] || TEXTS.en;
  var ranking = {};
  var login = "sleeping";
  var topRequest = 0;

  function byId(id) { return document.getElementById(id); }
  function setText(id, text) { byId(id).textContent = text; }
  function fill(template, value) { return template.replace("%s", value); }
  function score(value) {
    var n = Number(value);
    return isFinite(n) ? Math.max(0, Math.floor(n)) : 0;
  }
  function playerName() {
    return typeof ranking.name === "string" ? ranking.name : "";
  }
  // The id of the player's document on the server, "" until the game has learnt it.
  function playerId() {
    return typeof ranking._id === "string" ? ranking._id : "";
  }

  // The ranking names the player the game has logged in ("fbid", empty when nobody is), and it is
  // what the game sends when it opens the page: the page takes the login state from it, so that
  // it shows the game's state every time it opens, not only the changes it hears while open. A
  // login in progress stays so until the game says how it ended.
  function loginFromRanking() {
    var id = typeof ranking.fbid === "string" ? ranking.fbid : "";
    if (id !== "") {
      login = "connected";
    } else if (login === "connected") {
      login = "sleeping";
    }
  }

  // A share's three texts joined by "#", each URL-encoded and without "#" of its own, so that the
  // game splits them where they were joined.
  function shareLink() {
    var parts = [t.shareTitle, fill(t.shareDescription, score(ranking.score)), t.shareCaption];
    return "app::share::" + parts.map(function (part) {
      return encodeURIComponent(part.replace(/#/g, ""));
    }).join("#");
  }

  function showTexts() {
    document.documentElement.lang = TEXTS[language] ? language : "en";
    document.title = t.heading;
    setText("heading", t.heading);
    byId("back").setAttribute("aria-label", t.back);
    setText("login", t.login);
    setText("logout", t.logout);
    setText("update", t.refresh);
    setText("share", t.share);
    setText("mine-title", t.mine);
    setText("total-name", t.total);
    setText("top-title", t.top);
    CITY_NAMES.forEach(function (id, i) { setText(id, t.cities[i]); });
  }

  function showMine() {
    var name = playerName();
    setText("player", name !== "" && login === "connected" ? name : t.guest);
    Object.keys(CITY_SCORES).forEach(function (id) {
      setText(id, String(score(ranking[CITY_SCORES[id]])));
    });
    byId("share").setAttribute("href", shareLink());
  }

  function showLogin() {
    document.body.setAttribute("data-login", login);
    setText("state", login === "connected" ? fill(t.connected, playerName()) : t[login]);
    showMine();
  }

  function showTop(players) {
    var list = byId("players");
    list.textContent = "";
    players.forEach(function (player) {
      var item = document.createElement("li");
      var name = document.createElement("span");
      var points = document.createElement("span");
      name.className = "name";
      points.className = "score";
      name.textContent = String(player.name);
      points.textContent = String(score(player.score));
      // The player's own row is the one of the player's own document: others may share the name.
      if (login === "connected" && playerId() !== "" && player.id === playerId()) {
        item.className = "me";
      }
      item.appendChild(name);
      item.appendChild(points);
      list.appendChild(item);
    });
    setText("top-note", players.length === 0 ? t.none : "");
  }

  function loadTop() {
    var request = ++topRequest;
    fetch(TOP_URL, { cache: "no-store" })
      .then(function (answer) { return answer.ok ? answer.json() : Promise.reject(answer.status); })
      .then(function (body) {
        if (request === topRequest) {
          showTop(Array.isArray(body.players) ? body.players : []);
        }
      })
      .catch(function () {
        if (request === topRequest) {
          showTop([]);
          setText("top-note", t.unreachable);
        }
      });
  }

  // The test page lists every message it received.
  function note(message) {
    var received = byId("received");
    if (received) {
      var line = document.createElement("li");
      line.textContent = message;
      received.appendChild(line);
    }
  }

  // The game's messages. Anything else is ignored.
  window.evaluateMessage = function (message) {
    message = String(message);
    note(message);
    var cut = message.indexOf("::");
    if (cut < 0) {
      return;
    }
    var kind = message.slice(0, cut);
    var body = message.slice(cut + 2);
    if (kind === "update") {
      try {
        var parsed = JSON.parse(body);
        ranking = parsed !== null && typeof parsed === "object" ? parsed : {};
      } catch (e) {
        return;
      }
      // The name shown with the login state comes with the ranking, and so does the state.
      loginFromRanking();
      showLogin();
      loadTop();
    } else if (kind === "login" && LOGIN_STATES.indexOf(body) >= 0) {
      login = body;
      showLogin();
      loadTop();
    }
  };

  showTexts();
  showLogin();
  loadTop();
})();
