// The game's window, GL context and frame; main thread only.
#include "platform/desktop/DesktopView.h"

#include <EGL/egl.h>
#include <GLES/gl.h>

#include "engine/app/App.h"
#include "engine/render/GlState.h"
#include "engine/render/Renderer.h"
#include "platform/desktop/ShellLog.h"

DesktopView::DesktopView(const ViewConfig& config) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, config.glMajor);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, config.glMinor);
    // 8 bits a channel and no depth or stencil buffer: the renderer draws flat 2D in order, and
    // Mesa would otherwise offer 10-bit configurations first.
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_SHOWN;
    if (config.fullscreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    window_ = SDL_CreateWindow("Runa", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               config.width * config.scale, config.height * config.scale, flags);
    if (window_ == nullptr) {
        exitWithSystemError("Failed to create the game window: %s", SDL_GetError());
    }
    context_ = SDL_GL_CreateContext(window_);
    if (context_ == nullptr) {
        exitWithSystemError("Failed to initialize OpenGLES 1.0 context: %s", SDL_GetError());
    }
    makeCurrent();
    // The frame loop keeps its own 60 Hz deadlines; waiting for the display's refresh as well
    // would make the two clocks beat against each other.
    SDL_GL_SetSwapInterval(0);
    if (!textureContext_.create(window_, context_)) {
        exitWithSystemError("Failed to initialize OpenGLES 1.0 context for texture uploads");
    }

    int drawableWidth = 0, drawableHeight = 0;
    SDL_GL_GetDrawableSize(window_, &drawableWidth, &drawableHeight);
    geometry_.pointWidth = config.fullscreen
                               ? fullscreenPointWidth(config.height, drawableWidth, drawableHeight)
                               : config.width;
    geometry_.pointHeight = config.height;
    updateGeometry();
    systemLog("screens scale: %f", geometry_.scale);
}

DesktopView::~DesktopView() {
    textureContext_.destroy();
    SDL_GL_MakeCurrent(window_, nullptr);
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
}

void DesktopView::start(Mako::App& app, const std::string& language) {
    app_ = &app;
    makeCurrent();
    applyGeometry();
    textureContext_.clearRebindRequest();
    app.renderer()->reset();
    app.init(language);
    tick();
}

void DesktopView::tick() {
    if (paused_ || app_ == nullptr) {
        return;
    }
    makeCurrent();
    app_->update();
    // The loader thread has uploaded since the last frame: make sure the main context, not a
    // stale binding, receives this frame's drawing.
    if (textureContext_.takeRebindRequest()) {
        rebind();
    }
    app_->render();
    ++frames_;
    if (frameObserver_) {
        frameObserver_(frames_);
    }
    // The frame goes to the driver here: on SDL's offscreen driver the surface is a pbuffer, whose
    // swap does nothing, and Mesa's llvmpipe then kept every frame's drawing queued (a headless
    // run of the game grew by some 250 kB a frame, to 2 GB). A window's swap flushes anyway.
    glFlush();
    SDL_GL_SwapWindow(window_);
}

void DesktopView::updateGeometry() {
    int windowWidth = 0, windowHeight = 0, drawableWidth = 0, drawableHeight = 0;
    SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
    SDL_GL_GetDrawableSize(window_, &drawableWidth, &drawableHeight);
    geometry_ = fitView(geometry_.pointWidth, geometry_.pointHeight, windowWidth, windowHeight,
                        drawableWidth, drawableHeight);
    // Before the start, the start sets the state; afterwards the frames need it now.
    if (app_ != nullptr) {
        makeCurrent();
        applyGeometry();
    }
}

void DesktopView::applyGeometry() {
    const ViewGeometry& g = geometry_;
    Mako::applyViewStartState(g.pixelWidth, g.pixelHeight, static_cast<float>(g.scale));
    glViewport(g.offsetX, g.glBottomRow(), g.pixelWidth, g.pixelHeight);
}

void DesktopView::makeCurrent() {
    if (SDL_GL_MakeCurrent(window_, context_) != 0) {
        exitWithSystemError("Failed to set current OpenGL context: %s", SDL_GetError());
    }
    // Other code in the process (a GTK pump) can release the context behind SDL's back, and SDL
    // then skips the bind it believes is in place: bind for real.
    if (eglGetCurrentContext() != static_cast<EGLContext>(context_)) {
        bindForReal();
    }
}

void DesktopView::rebind() {
    bindForReal();
    ++rebinds_;
}

void DesktopView::bindForReal() {
    // Releasing first makes SDL forget its idea of what is current.
    SDL_GL_MakeCurrent(window_, nullptr);
    if (SDL_GL_MakeCurrent(window_, context_) != 0 ||
        eglGetCurrentContext() != static_cast<EGLContext>(context_)) {
        exitWithSystemError("Failed to set current OpenGL context: %s", SDL_GetError());
    }
}
