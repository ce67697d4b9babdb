// A headless OpenGL ES 1.1 context for tests and benchmarks: Mesa's surfaceless EGL platform (no
// X server), an 8-bit RGBA off-screen target of a given size, and read-back into a TestImage.
// Create and use it on one thread; shared contexts may be made current on others.
//
//   MakoTest::HeadlessGl gl(960, 540);       // context current, target bound
//   ASSERT_TRUE(gl.ok());
//   Mako::Renderer renderer;
//   gl.startRenderer(renderer);              // size, view start state, reset, as the game does
//   ... draw, renderer.flush() ...
//   EXPECT_TRUE(MakoTest::pixelsMatch(gl.readPixels(), {{10, 10, {255, 0, 0, 255}}}));
//                                    (pixelsMatch: tests/support/PixelChecks.h)
#pragma once

#include <EGL/egl.h>

#include <memory>

#include "tests/support/TestImage.h"

namespace Mako {
class Renderer;
}

namespace MakoTest {

// A second context in the main context's share group (textures uploaded in it are visible to the
// main one after a glFinish). It has no surface: make it current on a loader thread, upload,
// glFinish, release. Used by one thread at a time; destroyed by its owner while not current.
class SharedGlContext {
  public:
    ~SharedGlContext();
    SharedGlContext(const SharedGlContext&) = delete;
    SharedGlContext& operator=(const SharedGlContext&) = delete;

    // Makes the context current on the calling thread; false when EGL refuses.
    bool makeCurrent();
    // Makes no context current on the calling thread.
    void release();

  private:
    friend class HeadlessGl;
    SharedGlContext(EGLDisplay display, EGLContext context)
        : display_(display), context_(context) {}
    EGLDisplay display_;
    EGLContext context_;
};

class HeadlessGl {
  public:
    // Creates the context and a width x height RGBA8 framebuffer object, makes both current on
    // this thread and sets the viewport to the whole target. Check ok() before drawing. With
    // `shareWith`, the new context sees that context's textures (it must outlive them both); its
    // GL state and target are its own.
    HeadlessGl(int width, int height, const HeadlessGl* shareWith = nullptr);
    // Releases and destroys the context and its target. The EGL display stays initialised for the
    // process (terminating it would unload the driver under LeakSanitizer).
    ~HeadlessGl();
    HeadlessGl(const HeadlessGl&) = delete;
    HeadlessGl& operator=(const HeadlessGl&) = delete;

    bool ok() const { return ok_; }
    int width() const { return width_; }
    int height() const { return height_; }

    // Makes this context and its target current on the calling thread again.
    bool makeCurrent();
    // The game's start-up order for a renderer on this target: resize to the target's size, the
    // view's start state at scale 1, then reset.
    void startRenderer(Mako::Renderer& renderer) const;
    // Finishes drawing and reads the target back, top row first.
    TestImage readPixels() const;
    // A context sharing this one's textures (null on failure).
    std::unique_ptr<SharedGlContext> createSharedContext() const;

  private:
    bool createContext(const HeadlessGl* shareWith);
    bool createTarget();

    int width_;
    int height_;
    bool ok_ = false;
    EGLDisplay display_ = EGL_NO_DISPLAY;
    EGLConfig config_ = nullptr;
    EGLContext context_ = EGL_NO_CONTEXT;
    unsigned framebuffer_ = 0;
    unsigned colorBuffer_ = 0;
};

}  // namespace MakoTest
