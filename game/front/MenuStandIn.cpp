// The menus' flow until the screen director takes over. Main thread only.
#include "game/front/MenuStandIn.h"

#include "engine/audio/SoundChannel.h"
#include "engine/core/Log.h"
#include "engine/scene/Sprite.h"
#include "game/front/screens/Intro.h"
#include "game/front/screens/LevelSelect.h"
#include "game/front/widgets/LoadingScreen.h"
#include "game/front/widgets/ScreenMetrics.h"
#include "game/world/entity/SkeletonMovieCatalog.h"
#include "game/world/progress/MissionManager.h"
#include "game/world/progress/PlayerStats.h"
#include "game/world/progress/ShopManager.h"

namespace Runa {

namespace {

// The same city table as the director's: a notification name and the city number 1 to 4 it starts.
struct CityStart {
    const char* notification;
    int city;
};

constexpr CityStart kCityStarts[] = {
    {"openGameRio", 1},
    {"openGameSp", 2},
    {"openGameBrasilia", 3},
    {"openGameManaus", 4},
};

// Gives null for any other number; openGame then logs and loads nothing.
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

}  // namespace

// Reads the missions, products and player record and registers the skeleton movies. It then
// listens to notifications and loads before opening the title.
MenuStandIn::MenuStandIn() : root_(std::make_unique<Mako::Sprite>()) {
    MissionManager::load();
    ShopManager::load();
    PlayerStats::init();
    PlayerStats::loadLocal();
    SkeletonMovieCatalog::registerAll();
    Mako::NotificationCenter::addListener(this);
    Mako::Resources::addListener(this);
    // The equipped item is set to 0 rather than to a stored purchase.
    PlayerStats::setEquippedItem(0);
    openIntro();
}

MenuStandIn::~MenuStandIn() {
    Mako::NotificationCenter::removeListener(this);
    closed_.flush();
    intro_.reset();
    levelSelect_.reset();
    loading_.reset();
    root_.reset();
}

// Only the title, the city selection and the overlay are updated, and then the screens closed
// during the frame are deleted.
void MenuStandIn::update() {
    if (intro_) {
        intro_->update();
    }
    if (levelSelect_) {
        levelSelect_->update();
    }
    if (loading_) {
        loading_->spin();
    }
    closed_.flush();
}

void MenuStandIn::onNotification(Mako::Notification notification) {
    const std::string& name = notification.name;
    // A city match closes the title, asks for the city and returns.
    for (const CityStart& start : kCityStarts) {
        if (name == start.notification) {
            closeIntro();
            openGame(start.city);
            return;
        }
    }
    if (name == "openIntro") {
        openIntro();
    } else if (name == "openLevelSelect") {
        closeIntro();
        openLevelSelect();
    } else if (name == "openMissions" || name == "openShop" || name == "openRanking") {
        Mako::printLog("[Front] %s: this screen is not part of the game yet", name.c_str());
    }
}

void MenuStandIn::openIntro() {
    closeLevelSelect();
    Mako::playSound("theme_intro", 1.0f, true);
    Mako::stopSound("theme_game");
    if (!intro_) {
        intro_ = std::make_unique<Intro>();
    }
    root_->addChild(intro_->root());
    intro_->show();
}

void MenuStandIn::closeIntro() {
    if (!intro_) {
        return;
    }
    // Hidden, detached, then kept in closed_ until update's flush, so a click that closed the
    // title returns into a live object.
    intro_->hide();
    intro_->root()->removeFromParent();
    closed_.add(std::move(intro_));
}

void MenuStandIn::openLevelSelect() {
    if (levelSelect_) {
        return;
    }
    levelSelect_ = std::make_unique<LevelSelect>();
    root_->addChild(levelSelect_->root());
    levelSelect_->show();
}

void MenuStandIn::closeLevelSelect() {
    if (!levelSelect_) {
        return;
    }
    levelSelect_->hide();
    levelSelect_->root()->removeFromParent();
    closed_.add(std::move(levelSelect_));
}

void MenuStandIn::openGame(int city) {
    // One city at a time: a second request while one loads would start the first city's run
    // on the wrong city's pictures.
    if (loading_) {
        Mako::printLog("[Front] city %d asked for while city %d loads: ignored", city,
                       pendingCity_);
        return;
    }
    const char* group = cityGroup(city);
    if (group == nullptr) {
        Mako::printLog("[Front] no city %d", city);
        return;
    }
    loading_ = std::make_unique<LoadingScreen>();
    loading_->root()->x = screenWidth / 2;
    loading_->root()->y = screenHeight / 2;
    // The overlay is added last, so it is drawn over the screens already open.
    root_->addChild(loading_->root());
    pendingCity_ = city;
    Mako::Resources::loadGroup(group);
}

void MenuStandIn::onLoadStart(std::string group) {
    Mako::printLog("[Front] onLoadStart: %s", group.c_str());
}

void MenuStandIn::onLoadComplete(std::string group) {
    Mako::printLog("[Front] onLoadComplete: %s", group.c_str());
    // Any group that completes lands here, whether or not a city was asked for. No stage is built:
    // the selection closes, the overlay goes and the title reopens.
    Mako::Resources::processLoaded();
    closeLevelSelect();
    // With the overlay gone, openGame accepts the next city.
    loading_.reset();
    Mako::printLog(
        "[Front] city %d is ready; its run is not part of the game yet, back to the "
        "title",
        pendingCity_);
    // openIntro closes the city selection again, which does nothing after the close above.
    openIntro();
}

}  // namespace Runa
