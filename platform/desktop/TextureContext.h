// The image loader thread's upload context: a second ES 1.1 context sharing the main context's
// textures. Created and destroyed on the main thread; enabled and disabled on a loader thread;
// the re-bind request is read by the main thread's frame.
#pragma once

#include <SDL.h>

#include <atomic>
#include <mutex>
#include <thread>

class TextureContext {
  public:
    TextureContext() = default;
    TextureContext(const TextureContext&) = delete;
    TextureContext& operator=(const TextureContext&) = delete;
    ~TextureContext();

    // Main thread, with `mainContext` current on `mainWindow`: creates the shared context and
    // finds how a loader thread can make it current (without a surface where the driver really
    // supports that, otherwise on a hidden 1x1 window of its own, so that no window surface is
    // ever current in two threads). Leaves the main context current. False, with a log line,
    // when the context cannot be created or bound.
    bool create(SDL_Window* mainWindow, SDL_GLContext mainContext);
    // Main thread, after the loader threads are done with it (or blocked in enable).
    void destroy();

    // Loader thread: takes the lock, which it keeps until disable, and makes the upload context
    // current on the calling thread. A context that cannot be made current ends the process.
    void enable();
    // Loader thread, after enable: waits for the uploads to complete (so that the main context
    // sees finished textures), makes no context current, asks the main thread to re-bind its own
    // context before its next drawing, and releases the lock.
    void disable();

    // Main thread: true once per disable since the last call (the re-bind request).
    bool takeRebindRequest() { return rebind_.exchange(false, std::memory_order_acq_rel); }
    // Main thread: forgets any request made before the view started.
    void clearRebindRequest() { rebind_.store(false, std::memory_order_release); }

    // Whether the loader binds through its own hidden window (drivers without a working
    // surfaceless bind, such as SDL's offscreen driver).
    bool usesOwnWindow() const { return window_ != nullptr; }

  private:
    bool bindOn(SDL_Window* window);

    std::mutex lock_;
    // The thread between enable and disable; a disable from any other thread is ignored.
    std::atomic<std::thread::id> holder_{};
    std::atomic<bool> rebind_{false};
    SDL_GLContext context_ = nullptr;
    SDL_Window* window_ = nullptr;  // the hidden 1x1 window, when one is needed
    bool open_ = false;             // created and not yet destroyed; guarded by lock_
};
