// The screen director. Main thread only.
#include "game/front/App.h"

#include <vector>

#include "engine/audio/SoundChannel.h"
#include "engine/core/Log.h"
#include "engine/core/StringUtils.h"
#include "engine/resources/Params.h"
#include "engine/scene/Sprite.h"
#include "game/front/ingame/Game.h"
#include "game/front/screens/Intro.h"
#include "game/front/screens/LevelSelect.h"
#include "game/front/screens/Missions.h"
#include "game/front/screens/Shop.h"
#include "game/front/widgets/AchievementPopup.h"
#include "game/front/widgets/LoadingScreen.h"
#include "game/front/widgets/ScreenMetrics.h"
#include "game/world/progress/MissionManager.h"
#include "game/world/progress/PlayerStats.h"
#include "game/world/progress/ShopManager.h"
#include "services/analytics/Analytics.h"
#include "services/social/Facebook.h"

namespace Runa {

namespace {

// Pairs the notification a screen posts with the city number it starts. onNotification checks
// these before any other name, and a match returns early.
struct CityStart {
    const char* notification;
    int city;
};

// The cities are numbered 1 to 4 in the same order cityGroup maps them. A number added here also
// needs a case there, or openGame logs it and loads nothing.
constexpr CityStart kCityStarts[] = {
    {"openGameRio", 1},
    {"openGameSp", 2},
    {"openGameBrasilia", 3},
    {"openGameManaus", 4},
};

// Gives the resource group that holds a city's pictures. Any number outside 1 to 4 gives null, and
// openGame treats null as no such city.
const char* cityGroup(int city) {
    switch (city) {
        case 1:
            return "game_rio";
        case 2:
            return "game_sp";
        case 3:
            return "game_brasilia";
        case 4:
            return "game_manaus";
        default:
            return nullptr;
    }
}

// The page the leaderboard opens on with "debug": a fixed test page beside the game's site.
constexpr const char* kTestLeaderboardPage = "leaderboards_mobile.html";

// Closes a screen at once: it stops acting and leaves the picture; it is deleted at the end of
// the frame.
template <typename Screen>
void closeScreen(std::unique_ptr<Screen>& screen, DeferredDeletes& closed) {
    // Closing a screen that is already closed does nothing, so callers close without checking. For
    // example, openIntro closes the city selection whether or not it is open.
    if (!screen) {
        return;
    }
    // The order matters. Hiding first stops the screen acting, and detaching its root stops it
    // being drawn. Moving it into closed_ leaves the member null, so its accessor reports the
    // screen closed while the object lives until the next flush.
    screen->hide();
    screen->root()->removeFromParent();
    closed.add(std::move(screen));
}

}  // namespace

App::App() {
    // Created first because the game, the banner and every screen are added under it.
    root_ = std::make_unique<Mako::Sprite>();
    // The director becomes the one listener of the web view and the social network. The destructor
    // clears each only if it still points here.
    Mako::Webview::listener = this;
    Facebook::listener = this;
    Facebook::init();
    // The share link and picture are read from the params once, at creation.
    Facebook::shareLink = Mako::Params::getString("url");
    Facebook::sharePicture = Mako::Params::getString("share_pic");
    Mako::printLog("[App] facebook %s, %s;", Facebook::shareLink.c_str(),
                   Facebook::sharePicture.c_str());
    // The missions, products and player record are loaded before anything reads them, including
    // ShopManager::purchasedItem below.
    MissionManager::load();
    ShopManager::load();
    PlayerStats::init();
    PlayerStats::loadLocal();
    // Registers the movies every screen is built from, and listens before the director.
    game_ = std::make_unique<Game>();
    // The game's root goes in before the banner's, so the banner is drawn over the game. Screens
    // opened later are added after both and drawn over them.
    root_->addChild(game_->root());
    popup_ = std::make_unique<AchievementPopup>();
    root_->addChild(popup_->container());
    Mako::NotificationCenter::addListener(this);
    Mako::Resources::addListener(this);
    // A purchase bought before the last quit is still paid for: its item is in use for the
    // coming match.
    PlayerStats::setEquippedItem(ShopManager::purchasedItem());
    // The title opens last, once the game and the banner are in place.
    openIntro();
}

App::~App() {
    Mako::NotificationCenter::removeListener(this);
    if (Mako::Webview::listener == this) {
        Mako::Webview::listener = nullptr;
    }
    if (Facebook::listener == this) {
        Facebook::listener = nullptr;
    }
    // Screens closed earlier are flushed before the open ones are reset. root_ goes last because
    // every other root was added under it.
    closed_.flush();
    intro_.reset();
    levelSelect_.reset();
    missions_.reset();
    shop_.reset();
    loading_.reset();
    popup_.reset();
    game_.reset();
    root_.reset();
}

void App::update() {
    // root_ is hidden while the leaderboard page is open (onWebviewOpen), so no screen, game or
    // banner updates then. The deferred deletions still flush.
    if (root_->visible) {
        // Ensures no frame builds two shares of the stage. If the group completes during frame N's
        // resource poll, onLoadComplete builds a share and sets the flag, so this update only
        // clears it. Frame N+1 then calls prepareGame.
        if (preparedThisFrame_) {
            preparedThisFrame_ = false;
        } else if (preparing_) {
            prepareGame();
        }
        if (intro_) {
            intro_->update();
        }
        game_->update();
        if (levelSelect_) {
            levelSelect_->update();
        }
        if (missions_) {
            missions_->update();
        }
        popup_->update();
        if (loading_) {
            loading_->spin();
        }
        if (shop_) {
            shop_->update();
        }
    }
    // Flushed after every update, so a screen closed by a click handled inside its own update is
    // deleted only once that update has returned.
    closed_.flush();
}

void App::onNotification(Mako::Notification notification) {
    const std::string& name = notification.name;
    // A city match closes the title and asks for that city; nothing else in this method runs.
    for (const CityStart& start : kCityStarts) {
        if (name == start.notification) {
            closeIntro();
            openGame(start.city);
            return;
        }
    }
    if (name == "openIntro") {
        // Returning to the title ends any running game. openIntro also closes the city selection,
        // and the missions and shop close after the title is up.
        closeGameIfRunning();
        openIntro();
        closeMissions();
        closeShop();
    } else if (name == "openLevelSelect") {
        closeIntro();
        closeGameIfRunning();
        openLevelSelect();
        closeMissions();
        closeShop();
    } else if (name == "openMissions") {
        // Missions opened from the menus: any running game and the title close first, and the
        // panel is marked as not in a game.
        closeGameIfRunning();
        closeIntro();
        openMissions(false);
    } else if (name == "openMissionsInGame") {
        // From inside a run, the game keeps going and the missions panel opens over it with inGame
        // set.
        openMissions(true);
    } else if (name == "closeMissionsInGame") {
        closeMissions();
    } else if (name == "openShop") {
        // The shop opens over whatever else is open. Only the title is closed, so the city
        // selection stays beneath it.
        closeIntro();
        openShop();
    } else if (name == "backButtonPressed") {
        // The back button becomes a request to quit, which Main acts on.
        Mako::NotificationCenter::post("exit");
    } else if (name == "achievementDone") {
        // The id is the poster's: copied before anything else runs.
        if (notification.text == nullptr) {
            Mako::printLog("[App] an achievement without its mission is ignored");
            return;
        }
        const std::string id = *notification.text;
        // The same id goes to the banner and to the social network.
        popup_->push(id);
        Facebook::postAchievement(id);
    } else if (name == "playerStatsUpdated") {
        Mako::printLog("[App] player updated");
        sendRanking();
    } else if (name == "openRanking") {
        openRanking();
    } else if (name == "applicationWillTerminate") {
        // Closing the window is how a player quits: the missions achieved in a run left unfinished
        // stay achieved. The run's own seeds, fans and score count only at its game over.
        PlayerStats::saveLocal();
    }
}

void App::openIntro() {
    closeLevelSelect();
    Mako::playSound("theme_intro", 1.0f, true);
    Mako::stopSound("theme_game");
    // An open title object is reused; a new one is built only when it was closed.
    if (!intro_) {
        intro_ = std::make_unique<Intro>();
    }
    // On top of whatever is open.
    root_->addChild(intro_->root());
    intro_->show();
}

void App::closeIntro() {
    closeScreen(intro_, closed_);
}

void App::openLevelSelect() {
    // A request while the selection is open is ignored, so there is at most one instance.
    if (levelSelect_) {
        return;
    }
    levelSelect_ = std::make_unique<LevelSelect>();
    root_->addChild(levelSelect_->root());
    levelSelect_->show();
}

void App::closeLevelSelect() {
    closeScreen(levelSelect_, closed_);
}

void App::openMissions(bool inGame) {
    // While the panel is open, a request is ignored, including its inGame value. The panel keeps
    // the value it was opened with.
    if (missions_) {
        return;
    }
    missions_ = std::make_unique<Missions>();
    missions_->inGame = inGame;
    root_->addChild(missions_->root());
    missions_->show();
}

void App::closeMissions() {
    closeScreen(missions_, closed_);
}

void App::openShop() {
    if (shop_) {
        return;
    }
    shop_ = std::make_unique<Shop>();
    root_->addChild(shop_->root());
    shop_->show();
}

void App::closeShop() {
    closeScreen(shop_, closed_);
}

void App::closeGameIfRunning() {
    // exitGame is called only when a session is active, so leaving the menus without a run does
    // nothing to the game.
    if (game_->sessionActive()) {
        game_->exitGame();
    }
}

void App::openGame(int city) {
    // One city at a time: a second request while one loads would start the first city's run
    // on the wrong city's pictures.
    if (loading_) {
        Mako::printLog("[App] city %d asked for while city %d loads: ignored", city, pendingCity_);
        return;
    }
    const char* group = cityGroup(city);
    if (group == nullptr) {
        Mako::printLog("[App] no city %d to load", city);
        return;
    }
    // The overlay's existence is what marks a city as loading, from here until startGame resets
    // it. It is centred in design units.
    loading_ = std::make_unique<LoadingScreen>();
    loading_->root()->x = screenWidth / 2;
    loading_->root()->y = screenHeight / 2;
    root_->addChild(loading_->root());
    // Kept after the load; prepareGame and startGame both read it.
    pendingCity_ = city;
    Mako::Resources::loadGroup(group);
}

void App::onLoadStart(std::string group) {
    Mako::printLog("[App] onLoadStart: %s", group.c_str());
}

void App::onLoadComplete(std::string group) {
    Mako::printLog("[App] onLoadComplete: %s", group.c_str());
    // processLoaded runs for every group that completes, including groups this director did not
    // ask for.
    Mako::Resources::processLoaded();
    // Only a city the player asked for starts a game.
    if (!loading_) {
        return;
    }
    // The stage is built over the next frames, behind the overlay.
    preparing_ = true;
    // The first share is built at once. If it finishes the stage, preparing_ is already false, so
    // the flag below stays false.
    prepareGame();
    // That was this frame's share: the update goes on from the next frame.
    preparedThisFrame_ = preparing_;
}

void App::prepareGame() {
    // prepareStage returns true once the stage is whole. Until then preparing_ stays set and
    // update calls this again each frame. For example, a stage needing three shares is whole after
    // the call in onLoadComplete plus the next two frames' calls.
    if (game_->prepareStage(pendingCity_)) {
        preparing_ = false;
        startGame(pendingCity_);
    }
}

void App::startGame(int city) {
    closeLevelSelect();
    Mako::playSound("theme_game", 1.0f, true);
    Mako::stopSound("theme_intro");
    Mako::printLog("[App] game will open");
    const bool started = game_->startGame(city);
    if (started) {
        Mako::printLog("[App] game opened");
    }
    // The overlay goes whether or not the run started. With it gone, openGame accepts a new city.
    loading_.reset();
    // On failure the music swaps back and the city selection, closed above, opens again.
    if (!started) {
        Mako::printLog("[App] city %d cannot be played: back to the city selection", city);
        Mako::playSound("theme_intro", 1.0f, true);
        Mako::stopSound("theme_game");
        openLevelSelect();
    }
}

void App::openRanking() {
    std::string url = Mako::Params::getString("leaderboards");
    // In debug mode the test page name is appended straight to the "url" param, with no separator
    // added.
    if (Mako::Params::getBool("debug")) {
        url = Mako::Params::getString("url") + kTestLeaderboardPage;
    }
    // The page opens with the player's ranking as its first message, in the same "update::" form
    // that sendRanking sends.
    const std::string message = "update::" + PlayerStats::rankingJson();
    Mako::printLog("[App] update:\n%s", message.c_str());
    Mako::Webview::open(url, message, false);
}

void App::sendRanking() {
    const std::string message = "update::" + PlayerStats::rankingJson();
    Mako::printLog("[App] update:\n%s", message.c_str());
    // Goes to the page already open. It is sent when the stats update, after a logout, and when
    // the page asks with "update".
    Mako::Webview::sendMessage(message);
}

void App::onFacebookStateChange(int state) {
    switch (state) {
        // Both logged out and logged in resync the user and tell the screens through
        // "facebookChangeState". Logging in only tells the page; any other state is ignored.
        case Facebook::kLoggedOut:
            PlayerStats::syncUser();
            Mako::NotificationCenter::post("facebookChangeState");
            Mako::Webview::sendMessage("login::sleeping");
            break;
        case Facebook::kLoggingIn:
            Mako::Webview::sendMessage("login::connecting");
            break;
        case Facebook::kLoggedIn:
            PlayerStats::syncUser();
            Mako::NotificationCenter::post("facebookChangeState");
            Mako::Webview::sendMessage("login::connected");
            break;
        default:
            break;
    }
}

void App::webviewEvent(const std::string& event, const std::string& parameters) {
    Mako::printLog("[App] webviewEvent %s - %s", event.c_str(), parameters.c_str());
    if (event == "back") {
        Analytics::logEvent("ranking_back");
        // Closing the page leads to onWebviewClose, which resumes the game.
        Mako::Webview::close();
    } else if (event == "login") {
        Analytics::logEvent("ranking_login");
        // A login starts only without a session, so repeated taps do not restart one.
        if (!Facebook::hasSession()) {
            Facebook::login();
        }
    } else if (event == "logout") {
        Analytics::logEvent("ranking_logout");
        Facebook::logout();
        // After a logout the page receives the ranking again at once.
        sendRanking();
    } else if (event == "update") {
        sendRanking();
    } else if (event == "share") {
        Analytics::logEvent("ranking_share");
        share(parameters);
    }
}

void App::share(const std::string& parameters) {
    // Decoded first, then split: a "#" written as "%23" separates too.
    const std::string decoded = Mako::urlDecode(parameters);
    // For example, "t%23c" decodes to "t#c" and splits into two parts.
    std::vector<std::string> parts = Mako::splitHash(decoded);
    Mako::printLog("[App] params: %s", decoded.c_str());
    // A page that leaves out the caption (or more) shares empty texts in their place.
    parts.resize(3);
    Facebook::share(parts[0], parts[1], parts[2]);
}

void App::onWebviewOpen() {
    Analytics::logTimedEvent("ranking");
    // Hiding root_ stops the director's own work. "suspendApp" makes Main skip the resource poll,
    // the timers and the drawing until "resumeApp".
    root_->visible = false;
    Mako::NotificationCenter::post("suspendApp");
}

void App::onWebviewClose() {
    Analytics::endTimedEvent("ranking");
    // The game is resumed before the director's root is shown again.
    Mako::NotificationCenter::post("resumeApp");
    root_->visible = true;
}

}  // namespace Runa
