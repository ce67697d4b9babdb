// The game's application object. Main thread only.
#include "game/front/Main.h"

#include <cassert>

#include "engine/audio/SoundChannel.h"
#include "engine/core/FrameClock.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Params.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/text/Font.h"
#include "game/front/App.h"
#include "game/front/widgets/LoadingScreen.h"
#include "game/front/widgets/ScreenMetrics.h"
#include "game/world/city/LevelTable.h"
#include "services/analytics/Analytics.h"
#include "services/korapi/Client.h"
#include "services/social/Facebook.h"

namespace {

// The overlay is drawn in the frame in which "preload" completed and in the next one; "default"
// starts loading right after the second.
constexpr int kFramesBeforeDefaultLoad = 2;

// The small font's glyphs, in the order of its frames' names.
constexpr const char* kSmallCharset =
    "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZáâàãçéêíóõúÁÂÀÃÇÉÊÍÓÕÚ";
constexpr float kSmallLetterSpacing = -18.0f;
constexpr float kSmallSpaceWidth = 13.0f;

// No master volume is kept.
constexpr float kNoSavedVolume = -1.0f;

void buildFonts() {
    Mako::Font::create("number-small", Mako::framesMatching("number_small"));
    Mako::Font::create("number-large", Mako::framesMatching("number_large"));
    Mako::Font* small = Mako::Font::create("small", Mako::framesMatching("font_small"));
    small->charset = kSmallCharset;
    small->letterSpacing = kSmallLetterSpacing;
    small->spaceWidth = kSmallSpaceWidth;
}

}  // namespace

Main::Main() = default;

Main::~Main() {
    Mako::NotificationCenter::removeListener(this);
    app_.reset();
    loadingScreen_.reset();
    root_.reset();
}

void Main::init(const std::string& language) {
    assert(root_ == nullptr && "the platform starts the game once");
    Mako::printLog("[Main] language: %s", language.c_str());
    defaultLoaded_ = false;
    root_ = std::make_unique<Mako::Sprite>();
    framesUntilDefaultLoad_ = 0;
    savedVolume_ = kNoSavedVolume;
    suspended_ = false;
    renderer()->reset();
    Mako::Resources::addListener(this);
    Runa::languageFolder = Runa::languageFolderFor(language);
    Mako::Resources::setLanguageFolder(Runa::languageFolder);
    Mako::NotificationCenter::addListener(this);
    Runa::buildLevelTable();
    setupMetrics();
    loadManifest();
}

void Main::setupMetrics() {
    Runa::setScreenMetrics(renderer()->width(), renderer()->height());
    root_->scaleX = root_->scaleY = Runa::screenScale;
}

void Main::loadManifest() {
    Mako::Resources::loadConfig("resources.json");
    Mako::Resources::loadGroup("preload");
}

void Main::update() {
    Mako::Input::dispatchPending();
    if (loadingScreen_) {
        loadingScreen_->spin();
    }
    // Both keep completing while the leaderboard page is open: a login started there must reach
    // the page.
    KORAPI::updateAll();
    Facebook::update();
    if (suspended_) {
        return;
    }
    Mako::Resources::update();
    Mako::tickTimers();
    if (app_) {
        app_->update();
    }
}

void Main::render() {
    if (suspended_) {
        return;
    }
    renderer()->clear(0.0f, 0.0f, 0.0f);
    root_->render(*renderer());
    renderer()->flush();
    // A render nested in the start of the "default" load finds the count at 0 and starts nothing.
    if (!defaultLoaded_ && framesUntilDefaultLoad_ > 0 && --framesUntilDefaultLoad_ == 0) {
        startDefaultLoad();
    }
}

void Main::touchesBegan(const Mako::TouchList& touches) {
    Mako::Input::handleTouchesBegan(touches);
}

void Main::touchesMoved(const Mako::TouchList& touches) {
    Mako::Input::handleTouchesMoved(touches);
}

void Main::touchesEnded(const Mako::TouchList& touches) {
    Mako::Input::handleTouchesEnded(touches);
}

void Main::touchesCancelled(const Mako::TouchList& touches) {
    Mako::Input::handleTouchesCancelled(touches);
}

void Main::onSystemEvent(const std::string& name, void*) {
    Mako::Sprite* appRoot = app_ ? app_->root() : nullptr;
    if (name == "reloadTexturesStart") {
        // Before "default" there is nothing to hide yet.
        if (appRoot != nullptr && loadingScreen_) {
            appRoot->scaleX = 0.0f;
            root_->addChild(loadingScreen_->root());
        }
    } else if (name == "reloadTexturesComplete") {
        if (appRoot != nullptr && loadingScreen_) {
            loadingScreen_->root()->removeFromParent();
            appRoot->scaleX = 1.0f;
        }
    } else if (name == "didEnterBackground") {
        if (!defaultLoaded_) {
            quit();
            return;
        }
        // Only the first of several backgrounds in a row keeps the volume: the next would keep
        // the silence.
        if (savedVolume_ == kNoSavedVolume) {
            savedVolume_ = Mako::getMasterVolume();
        }
        Mako::setMasterVolume(0.0f);
    } else if (name == "didBecomeActive") {
        // Without a background before it there is nothing to give back (and muting stays).
        if (savedVolume_ != kNoSavedVolume) {
            Mako::setMasterVolume(savedVolume_);
            savedVolume_ = kNoSavedVolume;
        }
    } else if (name == "backButtonPressed") {
        if (!defaultLoaded_) {
            quit();
            return;
        }
    }
    Mako::NotificationCenter::post(name);
}

void Main::onNotification(Mako::Notification notification) {
    if (notification.name == "exit") {
        quit();
    } else if (notification.name == "suspendApp") {
        suspended_ = true;
    } else if (notification.name == "resumeApp") {
        suspended_ = false;
    }
}

void Main::onLoadStart(std::string group) {
    render();
    Mako::printLog("[Main] onLoadStart: %s", group.c_str());
}

void Main::onLoadComplete(std::string group) {
    Mako::printLog("[Main] onLoadComplete: %s", group.c_str());
    if (group == "preload") {
        Mako::Resources::processLoaded();
        loadingScreen_ = std::make_unique<Runa::LoadingScreen>();
        loadingScreen_->root()->x = Runa::screenWidth / 2;
        loadingScreen_->root()->y = Runa::screenHeight / 2;
        // First child: whatever comes later is drawn over it.
        root_->addChild(loadingScreen_->root());
        framesUntilDefaultLoad_ = kFramesBeforeDefaultLoad;
    } else if (group == "default") {
        defaultLoaded_ = true;
        onDefaultLoaded();
    }
}

void Main::startDefaultLoad() {
    Mako::Resources::processLoaded();
    Analytics::init(Mako::Params::getString("flurry_key_ios"),
                    Mako::Params::getString("ga_key_ios"));
    Analytics::logTimedEvent("load");
    Mako::Resources::loadGroup("default");
}

void Main::onDefaultLoaded() {
    Analytics::endTimedEvent("load");
    Mako::Resources::processLoaded();
    buildFonts();
    Mako::setMute(Mako::Params::getBool("mute"));
    Mako::Input::enabled = true;
    app_ = std::make_unique<Runa::App>();
    root_->addChild(app_->root());
}
