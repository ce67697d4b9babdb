// The desktop application loop: start-up, life cycle, input, frames and the headless script.
// Main thread only.
#include "platform/desktop/DesktopShell.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/app/App.h"
#include "engine/core/FrameClock.h"
#include "engine/core/Log.h"
#include "engine/math/MathUtils.h"
#include "engine/platform/Webview.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Resources.h"
#include "platform/desktop/FramePixels.h"
#include "platform/desktop/ShellLog.h"

namespace {

// How often events are looked at while waiting for the next frame: touches reach the game within
// this time, as they would from the phone's run loop.
constexpr double kEventPollInterval = 0.002;
ViewConfig viewConfigFrom(const ShellOptions& options) {
    ViewConfig config;
    config.width = options.width;
    config.height = options.height;
    config.scale = options.scale;
    config.fullscreen = options.fullscreen;
    return config;
}

}  // namespace

DesktopShell::DesktopShell(Mako::App& app, const ShellOptions& options, IShellClock& clock,
                           Mako::IPlatform* files)
    : app_(app), options_(options), clock_(clock), platform_(files) {}

DesktopShell::~DesktopShell() {
    if (pinned_) {
        unpinClocks();
    }
    if (view_) {
        if (Mako::platform() == &platform_) {
            // Waits for a loader in the middle of an upload to finish it (its disable must still
            // reach the upload context, or the context's lock stays held); later uploads find no
            // platform and are dropped.
            Mako::setPlatform(nullptr);
        }
        if (Mako::webviewHost() == &webview_) {
            // A page still open goes with its view; the game hears it close.
            Mako::Webview::close();
            Mako::setWebviewHost(nullptr);
        }
        webview_.attachGameWindow(nullptr, nullptr);
        view_->textureContext().destroy();
        platform_.setTextureContext(nullptr);
        app_.platformView = nullptr;
        view_.reset();
    }
    if (videoUp_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        SDL_Quit();
    }
}

void DesktopShell::launch() {
    // ES 1.1 contexts come through EGL on every driver, so the upload context can be checked
    // with eglGetCurrentContext.
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    // One event family each: a mouse is never a touch screen and a touch screen never a mouse.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    if (options_.headless) {
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    } else {
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        exitWithSystemError("Failed to start the video system: %s", SDL_GetError());
    }
    videoUp_ = true;

    view_ = std::make_unique<DesktopView>(viewConfigFrom(options_));
    app_.platformView = view_.get();
    platform_.setTextureContext(&view_->textureContext());
    Mako::setPlatform(&platform_);
    // The leaderboard page's view covers the game's window; a headless run shows none.
    if (!options_.headless) {
        webview_.attachGameWindow(view_->window(), view_->context());
        Mako::setWebviewHost(&webview_);
    }

    const ViewGeometry& geometry = view_->geometry();
    touches_.setGeometry(geometry);
    logGeometry();
    app_.renderer()->resize(geometry.pointWidth, geometry.pointHeight);
    view_->setFrameObserver([this](int frame) { onFrameDrawn(frame); });
    if (options_.headless && options_.seed) {
        pinClocks();
    }
    view_->start(app_, options_.language.empty() ? systemLanguage() : options_.language);
    sendEvent(kDidFinishLaunching);
    pacer_.start(clock_.now());
}

bool DesktopShell::runOnce() {
    if (options_.headless && view_->framesDrawn() >= options_.frames) {
        terminate();
    }
    if (finished_) {
        return false;
    }
    waitForFrame();
    if (finished_) {
        return false;
    }
    if (options_.headless) {
        waitForLoads();
        pushScriptedTaps(view_->framesDrawn() + 1);
        pumpEvents();
    }
    view_->tick();
    pacer_.advance(clock_.now());
    return true;
}

int DesktopShell::run() {
    while (runOnce()) {
    }
    return shotsWritten() ? 0 : 1;
}

void DesktopShell::waitForFrame() {
    for (;;) {
        pumpEvents();
        if (finished_ || (options_.headless && options_.fast)) {
            return;
        }
        const double now = clock_.now();
        if (pacer_.due(now)) {
            return;
        }
        clock_.sleepFor(std::min(pacer_.deadline() - now, kEventPollInterval));
    }
}

void DesktopShell::pumpEvents() {
    SDL_Event event;
    while (!finished_ && SDL_PollEvent(&event)) {
        handleEvent(event);
    }
    // The leaderboard page loads, draws and sends its links only while pumped, frames or not.
    webview_.pump();
}

void DesktopShell::handleEvent(const SDL_Event& event) {
    if (finished_) {
        return;
    }
    switch (event.type) {
        case SDL_QUIT:
            terminate();
            return;
        case SDL_WINDOWEVENT:
            if (view_ && event.window.windowID == SDL_GetWindowID(view_->window())) {
                windowEvent(event.window);
            }
            return;
        default:
            if (Mako::Webview::isOpen) {
                // The player is touching the leaderboard page.
                cancelTouches(event.common.timestamp);
                return;
            }
            if (std::optional<TouchBatch> batch = touches_.convert(event)) {
                deliver(*batch);
            }
            return;
    }
}

void DesktopShell::windowEvent(const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
            cancelTouches(event.timestamp);
            // The leaderboard page took the focus: the game has suspended itself, and its frames
            // (which pump the backend) must go on.
            if (!Mako::Webview::isOpen) {
                resignActive();
            }
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            becomeActive();
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            cancelTouches(event.timestamp);
            enterBackground();
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
            enterForeground();
            break;
        case SDL_WINDOWEVENT_CLOSE:
            terminate();
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            // A window manager may give the window another size than asked for (tiling, full
            // screen): the game keeps its size in points and the view is fitted anew.
            view_->updateGeometry();
            touches_.setGeometry(view_->geometry());
            logGeometry();
            break;
        default:
            break;
    }
}

void DesktopShell::resignActive() {
    if (!active_) {
        return;
    }
    active_ = false;
    // The game hears it while its frames still run (it pauses a running game), then they stop.
    sendEvent(kWillResignActive);
    view_->pause();
}

void DesktopShell::becomeActive() {
    if (active_) {
        return;
    }
    enterForeground();
    active_ = true;
    // Frames run again before the game hears it; the first one comes at the next deadline.
    view_->resume();
    sendEvent(kDidBecomeActive);
}

void DesktopShell::enterBackground() {
    resignActive();
    if (background_) {
        return;
    }
    background_ = true;
    sendEvent(kDidEnterBackground);
}

void DesktopShell::enterForeground() {
    if (!background_) {
        return;
    }
    background_ = false;
    sendEvent(kWillEnterForeground);
}

void DesktopShell::terminate() {
    if (finished_) {
        return;
    }
    finished_ = true;
    sendEvent(kWillTerminate);
}

void DesktopShell::cancelTouches(Uint32 timestamp) {
    if (std::optional<TouchBatch> batch = touches_.cancelAll(timestamp)) {
        deliver(*batch);
    }
}

void DesktopShell::deliver(const TouchBatch& batch) {
    // The game receives its own copy of the list.
    const Mako::TouchList list = batch.list;
    switch (batch.kind) {
        case TouchKind::Began:
            app_.touchesBegan(list);
            break;
        case TouchKind::Moved:
            app_.touchesMoved(list);
            break;
        case TouchKind::Ended:
            app_.touchesEnded(list);
            break;
        case TouchKind::Cancelled:
            app_.touchesCancelled(list);
            break;
    }
}

void DesktopShell::sendEvent(const char* name) {
    app_.onSystemEvent(name, nullptr);
}

void DesktopShell::logGeometry() const {
    const ViewGeometry& g = view_->geometry();
    Mako::printLog("[Shell] view %dx%d points, %dx%d pixels at %d,%d in a %dx%d window, video %s",
                   g.pointWidth, g.pointHeight, g.pixelWidth, g.pixelHeight, g.offsetX, g.offsetY,
                   g.drawableWidth, g.drawableHeight, SDL_GetCurrentVideoDriver());
}

void DesktopShell::pushTap(const ScriptedTap& tap, bool down) {
    const ViewGeometry& geometry = view_->geometry();
    SDL_Event event{};
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.timestamp = pinned_ ? pinnedMilliseconds() : SDL_GetTicks();
    event.button.windowID = SDL_GetWindowID(view_->window());
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = 1;
    event.button.x = static_cast<Sint32>(std::lround(geometry.windowX(tap.x)));
    event.button.y = static_cast<Sint32>(std::lround(geometry.windowY(tap.y)));
    SDL_PushEvent(&event);
}

void DesktopShell::pushScriptedTaps(int frame) {
    if (frame <= lastScriptedFrame_) {
        return;
    }
    lastScriptedFrame_ = frame;
    // A tap lets go before the next one presses, so taps on consecutive frames stay apart.
    for (const ScriptedTap& tap : options_.taps) {
        if (tap.frame + 1 == frame) {
            pushTap(tap, false);
        }
    }
    for (const ScriptedTap& tap : options_.taps) {
        if (tap.frame == frame) {
            pushTap(tap, true);
        }
    }
}

void DesktopShell::onFrameDrawn(int frame) {
    for (const ScriptedShot& shot : options_.shots) {
        if (shot.frame != frame) {
            continue;
        }
        if (writePng(readFramePixels(view_->geometry()), shot.path)) {
            Mako::printLog("[Shell] frame %d written to %s", frame, shot.path.c_str());
        } else {
            ++shotsFailed_;
        }
    }
}

void DesktopShell::pinClocks() {
    const std::uint32_t seed = *options_.seed;
    pinned_ = true;
    Mako::resetFrameClock();
    Mako::setFrameClockStep(FramePacer::kFramePeriod);
    Mako::MathUtils::seedGenerator(seed);
    // The first draw re-seeds, from the pinned time, as at the start of a fresh process.
    Mako::MathUtils::resetReseedCounter();
    Mako::MathUtils::setTimeSource(
        [this, seed] { return static_cast<std::int64_t>(seed) + pinnedMilliseconds() / 1000; });
    Mako::printLog("[Shell] replay with seed %u: the clocks move 1/60 s a frame", seed);
}

void DesktopShell::unpinClocks() {
    pinned_ = false;
    Mako::setFrameClockStep(0.0);
    Mako::MathUtils::setTimeSource(nullptr);
}

std::uint32_t DesktopShell::pinnedMilliseconds() const {
    const auto frames = static_cast<std::uint64_t>(view_ ? view_->framesDrawn() : 0);
    return static_cast<std::uint32_t>(frames * 1000 / 60);
}

void DesktopShell::waitForLoads() {
    if (loadWaitGaveUp_ || Mako::Resources::waitForLoads(kLoadWaitLimit)) {
        return;
    }
    loadWaitGaveUp_ = true;
    Mako::printLog(
        "[Shell] loads still running after %lld s: frames go on without waiting for "
        "them, and this run may not replay the same way",
        static_cast<long long>(kLoadWaitLimit.count()));
}
