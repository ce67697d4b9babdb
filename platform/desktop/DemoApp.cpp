// The stand-in application drawn by the desktop shell until the game's own exists. Main thread.
#include "platform/desktop/DemoApp.h"

#include <algorithm>

#include "engine/audio/SoundChannel.h"
#include "engine/core/FrameClock.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Params.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/text/Font.h"
#include "platform/desktop/DemoLoadingOverlay.h"
#include "platform/desktop/DemoRun.h"

namespace {

// The overlay is drawn in the frame in which "preload" completed and in the next one; "default"
// starts loading right after the second.
constexpr int kFramesBeforeDefaultLoad = 2;

// The small font's glyphs, in the order of its frames' names.
constexpr const char* kSmallCharset =
    "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZáâàãçéêíóõúÁÂÀÃÇÉÊÍÓÕÚ";
constexpr float kSmallLetterSpacing = -18.0f;
constexpr float kSmallSpaceWidth = 13.0f;

// The stand-in has no title screen to cover the overlay with once "default" has loaded, and on a
// fast machine the overlay would only flash: it is held over the running scene for half a second,
// then fades out over another half, and goes back under the scene.
constexpr int kOverlayHoldFrames = 30;
constexpr int kOverlayFadeFrames = 30;

std::string languageFolderFor(const std::string& language) {
    if (language == "pt" || language == "es") {
        return language;
    }
    return "ww";
}

void buildFonts() {
    Mako::Font::create("number-small", Mako::framesMatching("number_small"));
    Mako::Font::create("number-large", Mako::framesMatching("number_large"));
    Mako::Font* small = Mako::Font::create("small", Mako::framesMatching("font_small"));
    small->charset = kSmallCharset;
    small->letterSpacing = kSmallLetterSpacing;
    small->spaceWidth = kSmallSpaceWidth;
}

}  // namespace

DemoApp::DemoApp() = default;
DemoApp::~DemoApp() = default;

// The game's start-up order; what the stand-in has no use for yet (levels, analytics, the
// backend, notifications) is left out.
void DemoApp::init(const std::string& language) {
    Mako::printLog("language: %s", language.c_str());
    Mako::printLog("[Demo] the desktop shell's stand-in runs until the game's application exists");
    root_ = std::make_unique<Mako::Sprite>();
    renderer()->reset();
    Mako::Resources::addListener(this);
    Mako::Resources::setLanguageFolder(languageFolderFor(language));

    metrics_ = demoMetrics(renderer()->width(), renderer()->height());
    root_->scaleX = metrics_.screenScale;
    root_->scaleY = metrics_.screenScale;

    Mako::Resources::loadConfig("resources.json");
    Mako::Resources::loadGroup("preload");
}

void DemoApp::update() {
    Mako::Input::dispatchPending();
    if (overlay_) {
        overlay_->spin();
    }
    Mako::Resources::update();
    Mako::tickTimers();
    if (run_) {
        run_->update();
        liftOverlay();
    }
}

void DemoApp::render() {
    renderer()->clear(0.0f, 0.0f, 0.0f);
    root_->render(*renderer());
    renderer()->flush();
    if (framesUntilDefaultLoad_ > 0 && --framesUntilDefaultLoad_ == 0) {
        startDefaultLoad();
    }
}

void DemoApp::touchesBegan(const Mako::TouchList& touches) {
    Mako::Input::handleTouchesBegan(touches);
}

void DemoApp::touchesMoved(const Mako::TouchList& touches) {
    Mako::Input::handleTouchesMoved(touches);
}

void DemoApp::touchesEnded(const Mako::TouchList& touches) {
    Mako::Input::handleTouchesEnded(touches);
}

void DemoApp::touchesCancelled(const Mako::TouchList& touches) {
    Mako::Input::handleTouchesCancelled(touches);
}

void DemoApp::onSystemEvent(const std::string& name, void*) {
    Mako::printLog("[Demo] event: %s", name.c_str());
}

// Called before the group's files are queued: the frame drawn here is on screen while they load.
void DemoApp::onLoadStart(std::string group) {
    render();
    Mako::printLog("[Demo] onLoadStart: %s", group.c_str());
}

void DemoApp::onLoadComplete(std::string group) {
    Mako::printLog("[Demo] onLoadComplete: %s", group.c_str());
    completed_.push_back(group);
    if (group == "preload") {
        Mako::Resources::processLoaded();
        overlay_ = std::make_unique<DemoLoadingOverlay>(metrics_);
        overlay_->root()->x = metrics_.screenWidth / 2;
        overlay_->root()->y = metrics_.screenHeight / 2;
        // First child: whatever comes later is drawn over it.
        root_->addChild(overlay_->root());
        framesUntilDefaultLoad_ = kFramesBeforeDefaultLoad;
    } else if (group == "default") {
        onDefaultLoaded();
    }
}

void DemoApp::startDefaultLoad() {
    Mako::Resources::processLoaded();
    Mako::Resources::loadGroup("default");
}

void DemoApp::onDefaultLoaded() {
    Mako::Resources::processLoaded();
    buildFonts();
    Mako::setMute(Mako::Params::getBool("mute"));
    run_ = std::make_unique<DemoRun>(metrics_);
    root_->addChild(run_->root());
    root_->addChild(overlay_->root());
    overlayLiftFrames_ = kOverlayHoldFrames + kOverlayFadeFrames;
}

void DemoApp::liftOverlay() {
    if (overlayLiftFrames_ == 0) {
        return;
    }
    --overlayLiftFrames_;
    overlay_->setOpacity(
        std::min(1.0f, static_cast<float>(overlayLiftFrames_) / kOverlayFadeFrames));
    if (overlayLiftFrames_ == 0) {
        // As in the game: the overlay stays below the scene for the rest of the run, turning.
        overlay_->setOpacity(1.0f);
        root_->addChild(run_->root());
    }
}
