// The game's application object: start-up (language, levels, screen measures, the loading
// overlay, the two resource groups, analytics, fonts, mute), then the frame's services in a fixed
// order, the platform's events and the scene drawn from one root. Main thread only.
#pragma once

#include <memory>
#include <string>

#include "engine/app/App.h"
#include "engine/core/NotificationCenter.h"
#include "engine/resources/Resources.h"

namespace Mako {
class Sprite;
}

namespace Runa {
class LoadingScreen;
class App;
}  // namespace Runa

// The platform shell drives it: init once, then update and render on every tick, the touches and
// the application events. It lives for the whole process (the resource manager keeps it as a
// listener); a test that destroys one resets the resource manager first.
//
// Start-up: init picks the language folder, builds the level table, sets the screen measures,
// reads "resources.json" and loads "preload". When "preload" completes the loading overlay goes
// up; two drawn frames later analytics starts and "default" loads. When "default" completes the
// fonts are built, the mute setting applied and the screen director opens the title above the
// overlay, which stays below the game's screens for the rest of the process.
//
// A frame: pending touch, spinner, backend and social-network completions; then, unless the
// game is suspended (the leaderboard page is open), the resource poll, the frame clock and the
// screen director. Nothing is drawn while suspended.
class Main final : public Mako::App,
                   public Mako::INotificationListener,
                   public Mako::IResourcesListener {
  public:
    Main();
    ~Main() override;

    void init(const std::string& language) override;
    void update() override;
    void render() override;
    void touchesBegan(const Mako::TouchList& touches) override;
    void touchesMoved(const Mako::TouchList& touches) override;
    void touchesEnded(const Mako::TouchList& touches) override;
    void touchesCancelled(const Mako::TouchList& touches) override;
    // Acts on a few names itself, then posts the name as a notification (never the data).
    void onSystemEvent(const std::string& name, void* data) override;

    // "exit" asks to quit; "suspendApp" and "resumeApp" stop and restart the frames' work.
    void onNotification(Mako::Notification notification) override;
    void onLoadComplete(std::string group) override;
    // Draws a frame first: it stays on screen while the group's files are queued.
    void onLoadStart(std::string group) override;

    // For inspection. The root is scaled by the screen scale, so everything below it is placed in
    // design units.
    Mako::Sprite* root() const { return root_.get(); }
    // Null until "preload" has loaded.
    Runa::LoadingScreen* loadingScreen() const { return loadingScreen_.get(); }
    // The screen director; null until "default" has loaded.
    Runa::App* app() const { return app_.get(); }
    bool defaultLoaded() const { return defaultLoaded_; }
    int framesUntilDefaultLoad() const { return framesUntilDefaultLoad_; }
    // The master volume kept while in the background; below 0 when none is kept.
    float savedVolume() const { return savedVolume_; }
    bool suspended() const { return suspended_; }

  private:
    void setupMetrics();
    void loadManifest();
    void startDefaultLoad();
    void onDefaultLoaded();

    std::unique_ptr<Mako::Sprite> root_;
    std::unique_ptr<Runa::LoadingScreen> loadingScreen_;
    std::unique_ptr<Runa::App> app_;
    bool defaultLoaded_ = false;
    int framesUntilDefaultLoad_ = 0;
    float savedVolume_ = -1.0f;
    bool suspended_ = false;
};
