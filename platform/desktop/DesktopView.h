// The one view the game draws into: an SDL window with an OpenGL ES 1.1 context, the GL state the
// renderer relies on, the frame (update, re-bind, render, present) and the loader thread's upload
// context. Main thread only, except the upload context (see TextureContext.h).
#pragma once

#include <SDL.h>

#include <functional>
#include <string>

#include "platform/desktop/TextureContext.h"
#include "platform/desktop/ViewGeometry.h"

namespace Mako {
class App;
}

struct ViewConfig {
    // The view in points, landscape; with `fullscreen` the height is kept and the width follows
    // the screen's shape. The size in points never changes afterwards.
    int width = 960;
    int height = 540;
    // Window pixels per point asked for (the drawable decides in the end).
    int scale = 1;
    bool fullscreen = false;
    // The ES version asked for. The game draws with 1.1; tests ask for one no driver has to see
    // the failure path.
    int glMajor = 1;
    int glMinor = 1;
};

class DesktopView {
  public:
    // Creates the window and the main context, current on
    // the calling thread, and the upload context. A window or context that cannot be created or
    // made current ends the process with status 1 after a line on standard error. SDL's video
    // subsystem must be up.
    explicit DesktopView(const ViewConfig& config);
    ~DesktopView();
    DesktopView(const DesktopView&) = delete;
    DesktopView& operator=(const DesktopView&) = delete;

    // The view's start: the GL state of start, any earlier re-bind request dropped, the
    // renderer's reset, `app.init(language)`, then one frame at once. `app` must outlive the
    // view.
    void start(Mako::App& app, const std::string& language = "en");

    // One frame, unless paused: main context current, update, the re-bind when the loader
    // thread asked for it, render, the frame observer, present.
    void tick();
    // Main thread, when SDL reports a new window size: fits the view into the window again
    // (same points, new scale, centred) and sets the GL state for it.
    void updateGeometry();

    void pause() { paused_ = true; }
    void resume() { paused_ = false; }
    bool paused() const { return paused_; }

    // Called after each frame's render and before it is presented, with the frame's number
    // (1 for the frame drawn at start). The GL back buffer then holds the frame's picture.
    void setFrameObserver(std::function<void(int frame)> observer) {
        frameObserver_ = std::move(observer);
    }

    // The loader thread's entry points forward here.
    TextureContext& textureContext() { return textureContext_; }

    SDL_Window* window() const { return window_; }
    SDL_GLContext context() const { return context_; }
    const ViewGeometry& geometry() const { return geometry_; }
    // Frames drawn (ticks that were not paused) and re-binds done since the view was made.
    int framesDrawn() const { return frames_; }
    int rebindCount() const { return rebinds_; }

  private:
    void makeCurrent();
    void rebind();
    void bindForReal();
    void applyGeometry();

    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    TextureContext textureContext_;
    ViewGeometry geometry_;
    Mako::App* app_ = nullptr;  // not owned; set by start
    bool paused_ = false;
    int frames_ = 0;
    int rebinds_ = 0;
    std::function<void(int)> frameObserver_;
};
