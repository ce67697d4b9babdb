// A stand-in for the game's application object until the game's own exists. It starts the way
// the game does (the language folder, the resource list, the "preload" group behind the loading
// overlay, the "default" group two drawn frames later, the three fonts, the mute setting), then
// runs a small playable scene with the leader (DemoRun). Main thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/app/App.h"
#include "engine/resources/Resources.h"
#include "platform/desktop/DemoMetrics.h"

namespace Mako {
class Sprite;
}
class DemoLoadingOverlay;
class DemoRun;

class DemoApp final : public Mako::App, public Mako::IResourcesListener {
  public:
    DemoApp();
    // The resource manager keeps a pointer to the application as a listener: once the
    // application has started, it must live for the process (tests reset the manager first).
    ~DemoApp() override;

    void init(const std::string& language) override;
    void update() override;
    void render() override;
    void touchesBegan(const Mako::TouchList& touches) override;
    void touchesMoved(const Mako::TouchList& touches) override;
    void touchesEnded(const Mako::TouchList& touches) override;
    void touchesCancelled(const Mako::TouchList& touches) override;
    void onSystemEvent(const std::string& name, void* data) override;

    void onLoadStart(std::string group) override;
    void onLoadComplete(std::string group) override;

    // The groups that completed, in order.
    const std::vector<std::string>& completedGroups() const { return completed_; }
    bool defaultLoaded() const { return run_ != nullptr; }
    // Null until "preload" has completed.
    const DemoLoadingOverlay* overlay() const { return overlay_.get(); }
    // Null until "default" has completed.
    const DemoRun* run() const { return run_.get(); }
    // Whether the overlay is still drawn over the scene.
    bool overlayOnTop() const { return overlayLiftFrames_ > 0; }

  private:
    void startDefaultLoad();
    void onDefaultLoaded();
    void liftOverlay();

    DemoMetrics metrics_;
    // Destroyed bottom-up: the run and the overlay take their nodes out of root_ before it goes.
    std::unique_ptr<Mako::Sprite> root_;
    std::unique_ptr<DemoLoadingOverlay> overlay_;
    std::unique_ptr<DemoRun> run_;
    std::vector<std::string> completed_;
    // Rendered frames to wait before "default" starts loading; 0 when not counting.
    int framesUntilDefaultLoad_ = 0;
    // Frames left before the overlay, held over the scene once it is built, has faded out.
    int overlayLiftFrames_ = 0;
};
