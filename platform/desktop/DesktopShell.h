// The desktop shell's application loop: starts the game in its view, maps the window's life
// cycle, input and closing to the application's operations, and runs the 60 Hz frame loop (or a
// scripted headless run). Main thread only.
#pragma once

#include <SDL.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/desktop/DesktopPlatform.h"
#include "platform/desktop/DesktopView.h"
#include "platform/desktop/DesktopWebview.h"
#include "platform/desktop/FramePacer.h"
#include "platform/desktop/ShellOptions.h"
#include "platform/desktop/TouchCapture.h"

namespace Mako {
class App;
}

// Life-cycle event names the game receives.
inline constexpr const char* kDidFinishLaunching = "applicationDidFinishLaunching";
inline constexpr const char* kWillResignActive = "applicationWillResignActive";
inline constexpr const char* kDidEnterBackground = "applicationDidEnterBackground";
inline constexpr const char* kWillEnterForeground = "applicationWillEnterForeground";
inline constexpr const char* kDidBecomeActive = "applicationDidBecomeActive";
inline constexpr const char* kWillTerminate = "applicationWillTerminate";

// Window focus and minimising map to the phone's application states: losing the focus resigns
// the active state (the event first, then the frames stop); minimising also enters the
// background; regaining the focus leaves the background if needed, then restarts the frames and
// sends the event. Each resign is answered by exactly one return to the active state. Closing the
// window (or the player's interrupt) sends "applicationWillTerminate" and ends the loop.
// A windowed run shows the leaderboard page in a web view over its window and pumps it on every
// turn of the loop. While the page is open (Mako::Webview::isOpen) the player's input is the
// page's: touches held from before are cancelled and no new ones reach the game, and the window
// losing the focus to the page is no resign, so frames go on (the game suspends itself).
// A headless run waits before each frame for the loads handed to the loader threads, so that a
// resource group completes at the same frame however fast the frames come. With a seed it is a
// replay: the standard generator is seeded with it, the random helper's time of day reads the seed
// plus the whole seconds of frames run, and the frame clock and the touches' times advance
// exactly 1/60 s a frame; the shell puts these clocks back as they were when it goes.
class DesktopShell {
  public:
    // How long a headless frame waits for the loads before it gives up waiting (with a log line:
    // the run may not replay the same way from then on). Far beyond any load of the game's even
    // on a machine busy with other work, whose cores leave the loaders, below the frame's
    // priority, little time; it only keeps a stuck loader from hanging a run for good.
    static constexpr std::chrono::seconds kLoadWaitLimit{600};

    // `app` is the game (not owned; it outlives the shell). `files` answers the engine's file and
    // stored-string calls (not owned; null for none). `clock` times the frames (not owned).
    DesktopShell(Mako::App& app, const ShellOptions& options, IShellClock& clock,
                 Mako::IPlatform* files);
    // Uninstalls the platform (after an upload in progress has ended), closes the view and shuts
    // SDL's video down.
    ~DesktopShell();
    DesktopShell(const DesktopShell&) = delete;
    DesktopShell& operator=(const DesktopShell&) = delete;

    // Start-up: SDL's video (the offscreen driver for a headless run), the window and its
    // contexts, the engine's platform, the renderer's size in points, the view's start (init and
    // the first frame), then "applicationDidFinishLaunching". A window or GL context that cannot
    // be made ends the process with status 1.
    void launch();

    // One turn of the loop: handles events until the next frame is due, then draws it (for a
    // headless run, with its scripted taps and screenshots). False once the run is over.
    bool runOnce();
    // Turns the loop until the run is over; returns the process's exit status.
    int run();

    // Handles one SDL event. Tests may call it directly, or push events and call pumpEvents.
    void handleEvent(const SDL_Event& event);
    void pumpEvents();
    // Pushes the left-button press (`down`) or release of `tap`, at its point of the view, as a
    // replay's scripted taps are pushed: stamped with the pinned clock in a replay, else now.
    void pushTap(const ScriptedTap& tap, bool down);
    // Sends "applicationWillTerminate" once and ends the run.
    void terminate();

    bool finished() const { return finished_; }
    DesktopView& view() { return *view_; }
    DesktopWebview& webview() { return webview_; }
    // Whether screenshots of a headless run were all written.
    bool shotsWritten() const { return shotsFailed_ == 0; }

  private:
    void windowEvent(const SDL_WindowEvent& event);
    void resignActive();
    void becomeActive();
    void enterBackground();
    void enterForeground();
    void cancelTouches(Uint32 timestamp);
    void deliver(const TouchBatch& batch);
    void sendEvent(const char* name);
    void logGeometry() const;
    void waitForFrame();
    void pushScriptedTaps(int frame);
    void onFrameDrawn(int frame);
    void pinClocks();
    void unpinClocks();
    // Milliseconds of pinned time before the next frame: 1/60 s for every frame drawn.
    std::uint32_t pinnedMilliseconds() const;
    void waitForLoads();

    Mako::App& app_;  // not owned
    ShellOptions options_;
    IShellClock& clock_;  // not owned
    DesktopPlatform platform_;
    bool videoUp_ = false;
    std::unique_ptr<DesktopView> view_;
    DesktopWebview webview_;
    TouchCapture touches_;
    FramePacer pacer_;
    bool active_ = true;
    bool background_ = false;
    bool finished_ = false;
    int shotsFailed_ = 0;
    int lastScriptedFrame_ = 0;
    bool pinned_ = false;
    // Set once a wait for the loaders ran out: later frames no longer wait.
    bool loadWaitGaveUp_ = false;
};
