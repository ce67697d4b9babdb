// The headless ES 1.1 context: surfaceless EGL plus an OES framebuffer object. Test threads.
#include "tests/support/HeadlessGl.h"

#include <EGL/eglext.h>
#include <GLES/gl.h>
#include <GLES/glext.h>

#include <cstdio>
#include <cstring>

#include "engine/render/GlState.h"
#include "engine/render/Renderer.h"

namespace MakoTest {
namespace {

// libGLESv1_CM does not export the OES framebuffer entry points: they come from EGL.
struct FramebufferFunctions {
    // Each pointer stays null until load() fills it; one instance serves the process (see fbo()),
    // so every HeadlessGl and its destructor call through the same pointers.
    PFNGLGENFRAMEBUFFERSOESPROC genFramebuffers = nullptr;
    PFNGLDELETEFRAMEBUFFERSOESPROC deleteFramebuffers = nullptr;
    PFNGLBINDFRAMEBUFFEROESPROC bindFramebuffer = nullptr;
    PFNGLGENRENDERBUFFERSOESPROC genRenderbuffers = nullptr;
    PFNGLDELETERENDERBUFFERSOESPROC deleteRenderbuffers = nullptr;
    PFNGLBINDRENDERBUFFEROESPROC bindRenderbuffer = nullptr;
    PFNGLRENDERBUFFERSTORAGEOESPROC renderbufferStorage = nullptr;
    PFNGLFRAMEBUFFERRENDERBUFFEROESPROC framebufferRenderbuffer = nullptr;
    PFNGLCHECKFRAMEBUFFERSTATUSOESPROC checkFramebufferStatus = nullptr;

    // Resolves all nine entry points by name and succeeds only when every one is found; it runs
    // again for each new target and overwrites what it found before.
    bool load() {
        genFramebuffers = reinterpret_cast<PFNGLGENFRAMEBUFFERSOESPROC>(
            eglGetProcAddress("glGenFramebuffersOES"));
        deleteFramebuffers = reinterpret_cast<PFNGLDELETEFRAMEBUFFERSOESPROC>(
            eglGetProcAddress("glDeleteFramebuffersOES"));
        bindFramebuffer = reinterpret_cast<PFNGLBINDFRAMEBUFFEROESPROC>(
            eglGetProcAddress("glBindFramebufferOES"));
        genRenderbuffers = reinterpret_cast<PFNGLGENRENDERBUFFERSOESPROC>(
            eglGetProcAddress("glGenRenderbuffersOES"));
        deleteRenderbuffers = reinterpret_cast<PFNGLDELETERENDERBUFFERSOESPROC>(
            eglGetProcAddress("glDeleteRenderbuffersOES"));
        bindRenderbuffer = reinterpret_cast<PFNGLBINDRENDERBUFFEROESPROC>(
            eglGetProcAddress("glBindRenderbufferOES"));
        renderbufferStorage = reinterpret_cast<PFNGLRENDERBUFFERSTORAGEOESPROC>(
            eglGetProcAddress("glRenderbufferStorageOES"));
        framebufferRenderbuffer = reinterpret_cast<PFNGLFRAMEBUFFERRENDERBUFFEROESPROC>(
            eglGetProcAddress("glFramebufferRenderbufferOES"));
        checkFramebufferStatus = reinterpret_cast<PFNGLCHECKFRAMEBUFFERSTATUSOESPROC>(
            eglGetProcAddress("glCheckFramebufferStatusOES"));
        return genFramebuffers && deleteFramebuffers && bindFramebuffer && genRenderbuffers &&
               deleteRenderbuffers && bindRenderbuffer && renderbufferStorage &&
               framebufferRenderbuffer && checkFramebufferStatus;
    }
};

// A function-local static built on first use, shared by every HeadlessGl in the process.
FramebufferFunctions& fbo() {
    static FramebufferFunctions functions;
    return functions;
}

// The process's surfaceless display. Initialised again on every use: that costs nothing when it
// is initialised already, and revives it after another user (SDL in the benchmarks) terminated
// it. Never terminated here.
EGLDisplay surfacelessDisplay() {
    // The surfaceless platform needs no window system; EGL_DEFAULT_DISPLAY is passed as the native
    // display argument that eglGetPlatformDisplay takes as a pointer.
    EGLDisplay d = eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA,
                                         reinterpret_cast<void*>(EGL_DEFAULT_DISPLAY), nullptr);
    // A missing display and a failed initialisation both come back as EGL_NO_DISPLAY, so callers
    // test only for that.
    if (d == EGL_NO_DISPLAY || !eglInitialize(d, nullptr, nullptr)) {
        std::fprintf(stderr, "[HeadlessGl] no surfaceless EGL display (0x%x)\n", eglGetError());
        return EGL_NO_DISPLAY;
    }
    return d;
}

// Mesa lists 10-bit configs first; the game's pixels are 8 bits a channel. The surfaceless
// platform's configs are pbuffer configs, and eglChooseConfig asks for window ones by default.
EGLConfig eightBitConfig(EGLDisplay display) {
    // clang-format off
    const EGLint want[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT,
                           EGL_RENDERABLE_TYPE, EGL_OPENGL_ES_BIT,
                           EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_ALPHA_SIZE, 8,
                           EGL_NONE};
    // clang-format on
    EGLConfig configs[256];
    EGLint count = 0;
    // Fetches at most 256 matching configs; if EGL fails here, no config is returned.
    if (!eglChooseConfig(display, want, configs, 256, &count)) {
        return nullptr;
    }
    // Requested sizes are minimums, so wider configs match too; the first exact 8/8/8/8 one wins,
    // and a 10-10-10-2 config, for example, is skipped.
    for (EGLint i = 0; i < count; ++i) {
        EGLint r = 0, g = 0, b = 0, a = 0;
        eglGetConfigAttrib(display, configs[i], EGL_RED_SIZE, &r);
        eglGetConfigAttrib(display, configs[i], EGL_GREEN_SIZE, &g);
        eglGetConfigAttrib(display, configs[i], EGL_BLUE_SIZE, &b);
        eglGetConfigAttrib(display, configs[i], EGL_ALPHA_SIZE, &a);
        if (r == 8 && g == 8 && b == 8 && a == 8) {
            return configs[i];
        }
    }
    // Null when no exact match exists; createContext reports that.
    return nullptr;
}

// Binding the ES API first makes eglCreateContext build an ES context, and client version 1 asks
// for ES 1.x; `share` puts the new context in that context's share group.
EGLContext createEs1Context(EGLDisplay display, EGLConfig config, EGLContext share) {
    const EGLint attributes[] = {EGL_CONTEXT_CLIENT_VERSION, 1, EGL_NONE};
    eglBindAPI(EGL_OPENGL_ES_API);
    return eglCreateContext(display, config, share, attributes);
}

}  // namespace

// Releases only when this context is current on the calling thread, so whatever context is current
// there otherwise is left bound.
SharedGlContext::~SharedGlContext() {
    if (eglGetCurrentContext() == context_) {
        release();
    }
    eglDestroyContext(display_, context_);
}

// No surface is attached: drawing goes to whatever framebuffer object the thread binds.
bool SharedGlContext::makeCurrent() {
    return eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_) == EGL_TRUE;
}

void SharedGlContext::release() {
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
}

HeadlessGl::HeadlessGl(int width, int height, const HeadlessGl* shareWith)
    : width_(width), height_(height) {
    // Short-circuits: a failed `shareWith` stops before any EGL call, and a failed context skips
    // target creation; ok_ stays false either way.
    ok_ = (shareWith == nullptr || shareWith->ok_) && createContext(shareWith) && createTarget();
    if (ok_) {
        glViewport(0, 0, width_, height_);
    }
}

HeadlessGl::~HeadlessGl() {
    // No context means nothing was created, e.g. the display or config lookup failed.
    if (context_ == EGL_NO_CONTEXT) {
        return;
    }
    // Framebuffer objects can be deleted only while their context is current; if that fails, they
    // are left and only the context is destroyed.
    if (makeCurrent()) {
        // Unbinds first so that the framebuffer being deleted is no longer the bound one.
        fbo().bindFramebuffer(GL_FRAMEBUFFER_OES, 0);
        if (framebuffer_ != 0) {
            fbo().deleteFramebuffers(1, &framebuffer_);
        }
        if (colorBuffer_ != 0) {
            fbo().deleteRenderbuffers(1, &colorBuffer_);
        }
    }
    // Releases before destroying so that the context is not left current on this thread.
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(display_, context_);
}

bool HeadlessGl::createContext(const HeadlessGl* shareWith) {
    // Each instance looks the display up again; see surfacelessDisplay.
    display_ = surfacelessDisplay();
    if (display_ == EGL_NO_DISPLAY) {
        return false;
    }
    config_ = eightBitConfig(display_);
    if (config_ == nullptr) {
        std::fprintf(stderr, "[HeadlessGl] no 8-bit RGBA ES config\n");
        return false;
    }
    // With `shareWith`, its context becomes the share context; the constructor has already
    // required it to be ok.
    context_ = createEs1Context(display_, config_,
                                shareWith != nullptr ? shareWith->context_ : EGL_NO_CONTEXT);
    if (context_ == EGL_NO_CONTEXT) {
        std::fprintf(stderr, "[HeadlessGl] no ES 1 context (0x%x)\n", eglGetError());
        return false;
    }
    // Made current here because the GL calls in createTarget need a current context.
    if (!eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_)) {
        std::fprintf(stderr, "[HeadlessGl] context not made current (0x%x)\n", eglGetError());
        return false;
    }
    return true;
}

bool HeadlessGl::createTarget() {
    // Fails before any framebuffer call when an entry point is missing.
    if (!fbo().load()) {
        std::fprintf(stderr, "[HeadlessGl] no OES framebuffer object entry points\n");
        return false;
    }
    fbo().genFramebuffers(1, &framebuffer_);
    // The framebuffer is bound before the attach call so that it receives the colour buffer, and
    // it stays bound, so drawing after construction lands in it.
    fbo().bindFramebuffer(GL_FRAMEBUFFER_OES, framebuffer_);
    fbo().genRenderbuffers(1, &colorBuffer_);
    fbo().bindRenderbuffer(GL_RENDERBUFFER_OES, colorBuffer_);
    // Storage spans the whole target in RGBA8, matching the 8-bit config and the byte layout that
    // readPixels expects.
    fbo().renderbufferStorage(GL_RENDERBUFFER_OES, GL_RGBA8_OES, width_, height_);
    fbo().framebufferRenderbuffer(GL_FRAMEBUFFER_OES, GL_COLOR_ATTACHMENT0_OES, GL_RENDERBUFFER_OES,
                                  colorBuffer_);
    const GLenum status = fbo().checkFramebufferStatus(GL_FRAMEBUFFER_OES);
    // An incomplete framebuffer leaves ok_ false; the destructor still deletes the names made so
    // far.
    if (status != GL_FRAMEBUFFER_COMPLETE_OES) {
        std::fprintf(stderr, "[HeadlessGl] framebuffer incomplete (0x%x)\n", status);
        return false;
    }
    return true;
}

bool HeadlessGl::makeCurrent() {
    if (!eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_)) {
        return false;
    }
    // The target is rebound only when one was created.
    if (framebuffer_ != 0) {
        fbo().bindFramebuffer(GL_FRAMEBUFFER_OES, framebuffer_);
    }
    return true;
}

void HeadlessGl::startRenderer(Mako::Renderer& renderer) const {
    renderer.resize(width_, height_);
    Mako::applyViewStartState(width_, height_, 1.0f);
    renderer.reset();
}

TestImage HeadlessGl::readPixels() const {
    TestImage image;
    image.width = width_;
    image.height = height_;
    // Sized even when ok_ is false, so a failed context gives an all-zero image of the right size
    // rather than an empty one.
    image.rgba.resize(static_cast<std::size_t>(width_) * height_ * 4);
    if (!ok_) {
        return image;
    }
    // Waits for every queued draw to land before the read.
    glFinish();
    std::vector<std::uint8_t> bottomUp(image.rgba.size());
    // Alignment 1 keeps the rows tightly packed, matching the stride used below.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    // GL's rows start at the bottom; the game's y grows downward.
    const std::size_t stride = static_cast<std::size_t>(width_) * 4;
    // Image row r takes GL row height-1-r: with a height of 540, image row 0 comes from GL row
    // 539.
    for (int row = 0; row < height_; ++row) {
        std::memcpy(image.rgba.data() + row * stride,
                    bottomUp.data() + (height_ - 1 - row) * stride, stride);
    }
    return image;
}

std::unique_ptr<SharedGlContext> HeadlessGl::createSharedContext() const {
    if (!ok_) {
        return nullptr;
    }
    // Uses the same display and config, with this context as the share context.
    EGLContext shared = createEs1Context(display_, config_, context_);
    if (shared == EGL_NO_CONTEXT) {
        std::fprintf(stderr, "[HeadlessGl] no shared context (0x%x)\n", eglGetError());
        return nullptr;
    }
    // The constructor is private and reachable here only through friendship, so std::make_unique
    // cannot build it.
    return std::unique_ptr<SharedGlContext>(new SharedGlContext(display_, shared));
}

}  // namespace MakoTest
