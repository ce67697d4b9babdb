// The loader thread's upload context. create/destroy on the main thread, enable/disable on a
// loader thread, the re-bind request taken by the main thread's frame.
#include "platform/desktop/TextureContext.h"

#include <EGL/egl.h>
#include <GLES/gl.h>

#include "engine/core/Log.h"
#include "platform/desktop/ShellLog.h"

TextureContext::~TextureContext() {
    destroy();
}

bool TextureContext::create(SDL_Window* mainWindow, SDL_GLContext mainContext) {
    // SDL shares with whichever context is current when the attribute is set; creating the
    // context also makes it current, so the main one is made current again below.
    SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 1);
    context_ = SDL_GL_CreateContext(mainWindow);
    SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 0);
    bool bound = context_ != nullptr;
    if (!bound) {
        systemLog("Failed to initialize OpenGLES 1.0 context (upload context): %s", SDL_GetError());
    } else if (!bindOn(nullptr)) {
        // SDL's offscreen driver reports a surfaceless bind as done but binds nothing; other
        // drivers may not offer one at all. A hidden window of the loader's own keeps the main
        // window's surface out of the loader thread.
        window_ = SDL_CreateWindow("upload", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        bound = window_ != nullptr && bindOn(window_);
        if (!bound) {
            systemLog("Failed to set current OpenGL context (upload context): %s", SDL_GetError());
        }
    }
    if (context_ != nullptr) {
        SDL_GL_MakeCurrent(window_, nullptr);
    }
    if (SDL_GL_MakeCurrent(mainWindow, mainContext) != 0 ||
        eglGetCurrentContext() != static_cast<EGLContext>(mainContext)) {
        systemLog("Failed to set current OpenGL context: %s", SDL_GetError());
        bound = false;
    }
    if (!bound) {
        destroy();
        return false;
    }
    std::lock_guard<std::mutex> guard(lock_);
    open_ = true;
    return true;
}

void TextureContext::destroy() {
    std::lock_guard<std::mutex> guard(lock_);
    open_ = false;
    if (context_ != nullptr) {
        SDL_GL_DeleteContext(context_);
        context_ = nullptr;
    }
    if (window_ != nullptr) {
        SDL_DestroyWindow(window_);
        window_ = nullptr;
    }
}

void TextureContext::enable() {
    lock_.lock();
    holder_.store(std::this_thread::get_id());
    if (!open_) {
        // The view is closed (or never opened): GL calls without a current context do nothing, so
        // the loader's upload is dropped harmlessly.
        Mako::printLog("[Shell] enableTextureContext without an open view: upload dropped");
        return;
    }
    if (!bindOn(window_)) {
        exitWithSystemError("Failed to set current OpenGL context (loader thread): %s",
                            SDL_GetError());
    }
}

void TextureContext::disable() {
    if (holder_.load() != std::this_thread::get_id()) {
        Mako::printLog("[Shell] disableTextureContext without enableTextureContext on this thread");
        return;
    }
    if (open_) {
        // Between shared contexts, the other context is only sure to see a texture once the
        // commands that made it have completed; a flush is not enough on Mesa.
        glFinish();
        SDL_GL_MakeCurrent(window_, nullptr);
    }
    rebind_.store(true, std::memory_order_release);
    holder_.store(std::thread::id());
    lock_.unlock();
}

bool TextureContext::bindOn(SDL_Window* window) {
    // SDL's report of success is not trusted (see create): EGL says what is really current.
    return SDL_GL_MakeCurrent(window, context_) == 0 &&
           eglGetCurrentContext() == static_cast<EGLContext>(context_);
}
