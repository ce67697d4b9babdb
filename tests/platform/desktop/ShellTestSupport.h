// Helpers for the desktop shell's tests: an application that records what the shell calls, a
// clock moved by hand, an Xvfb server of the test's own, and SDL events made to order.
// Test main thread only.
#pragma once

#include <SDL.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/App.h"
#include "engine/input/Touch.h"
#include "platform/desktop/DesktopShell.h"
#include "platform/desktop/FramePacer.h"
#include "tests/support/TestImage.h"

namespace ShellTest {

// Records every call the shell makes, one line each: "init en 960x540" (with the renderer's size
// at that moment), "update", "render", the event names, and "began", "moved", "ended",
// "cancelled" for touches (whose lists are kept in `touches`). With `view` set, render lines
// carry the view's re-bind count ("render rebinds=1") and event lines whether the view's frames
// were running or paused when the event came ("applicationWillResignActive (running)").
// Chooses OpenAL's null backend (unless the environment already names one) before the
// application's audio device opens: the shell's tests need no sound, and a sound server's
// threads would only add noise (and, under ThreadSanitizer, reports from its uninstrumented
// library).
struct NullAudioBackend {
    NullAudioBackend();
};

class RecordingApp : private NullAudioBackend, public Mako::App {
  public:
    struct Received {
        std::string kind;
        Mako::TouchList list;
    };

    void init(const std::string& language) override;
    void update() override;
    void render() override;
    void touchesBegan(const Mako::TouchList& touches) override;
    void touchesMoved(const Mako::TouchList& touches) override;
    void touchesEnded(const Mako::TouchList& touches) override;
    void touchesCancelled(const Mako::TouchList& touches) override;
    void onSystemEvent(const std::string& name, void* data) override;

    // Returns the lines recorded since the last call and forgets them.
    std::vector<std::string> take();

    std::vector<std::string> lines;
    std::vector<Received> touches;
    // Optional extra work inside update and render (drawing a scene, starting an upload).
    std::function<void()> onUpdate;
    std::function<void()> onRender;
    const DesktopView* view = nullptr;
};

// A clock that moves only when slept on or advanced by the test.
class ManualClock final : public IShellClock {
  public:
    double now() override { return now_; }
    void sleepFor(double seconds) override {
        if (seconds > 0.0) {
            now_ += seconds;
        }
    }
    void advance(double seconds) { now_ += seconds; }

  private:
    double now_ = 1000.0;
};

// An Xvfb server on a display number it picks itself, 1280x720 at 24 bits, stopped with the
// object, and killed with the test program if that ends without destructors (a crash, a
// time-out): make it on the thread that runs the test, whose end the server follows.
// running() is false when Xvfb is not installed or did not start.
class XvfbServer {
  public:
    XvfbServer();
    ~XvfbServer();
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    bool running() const { return pid_ > 0 && !display_.empty(); }
    // ":N"
    const std::string& display() const { return display_; }
    // The server's process id; -1 when it was not started.
    int pid() const { return pid_; }

  private:
    int pid_ = -1;
    std::string display_;
};

// True when `program` is an executable on PATH.
bool installed(const char* program);

// The display the web view's tests share. GTK keeps its connection to the first display for the
// life of the process, so one server serves every such test of the process and is killed at its
// exit, after GTK's and WebKit's own clean-up (the object is made before GTK starts, so it is
// destroyed after).
XvfbServer& webviewDisplay();

// Runs a program to its end; true when it exited with 0. Its output is dropped.
bool run(std::vector<std::string> args);

// Runs `program args...` to its end, its standard output collected into `output`; its wait status
// (-1 when it could not start). With `stopAt`, the program is sent SIGTERM as soon as its output
// holds that text.
int runCollectingOutput(const std::vector<std::string>& args, std::string& output,
                        const std::string& stopAt = "");

// A real pointer click at (x, y) on the screen of $DISPLAY. The move and the click reach the
// server in this order; xdotool's --sync would wait many seconds for the pointer while SDL has a
// window open.
bool click(int x, int y);

// Sets an environment variable for the object's life, restoring the old value (or its absence).
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const char* value);  // null value unsets it
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

  private:
    std::string name_;
    bool hadValue_ = false;
    std::string oldValue_;
};

// Options for a shell on SDL's offscreen driver that does not end on its own.
ShellOptions offscreenOptions(int scale = 1);

// A window event for the shell's window, as SDL would queue it.
SDL_Event windowEvent(DesktopShell& shell, SDL_WindowEventID id);

// The frame's picture, read back from the view's current framebuffer.
MakoTest::TestImage readFrame(const DesktopView& view);

}  // namespace ShellTest
