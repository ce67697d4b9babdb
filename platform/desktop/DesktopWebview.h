// The leaderboard web view on Linux: a WebKitGTK page in its own GTK window placed over the game's
// window, driven from the game's loop. Main thread only (GTK's thread is the game's main thread).
#pragma once

#include <SDL.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/platform/Platform.h"

// Where the view goes on the screen.
struct WebviewPlacement {
    // The rectangle the view covers, in screen pixels, top-left first.
    int x = 0;
    int y = 0;
    int width = 960;
    int height = 540;
    // The X11 window the view stays above (the game's window); 0 for none.
    unsigned long parentWindow = 0;
};

// Install it with Mako::setWebviewHost once the game's window exists; it must outlive every web
// view call. What the shell owes it while the game runs:
// - pump() once per turn of the game's loop, on the main thread, whether or not frames are
//   paused: the page loads, its links arrive and its "Done" control works only while pumped.
// - attachGameWindow() with the game's window and GL context, so that the view covers the window
//   and the game's context is current again after each pump.
// - While Mako::Webview::isOpen: no touches reach the game (drop them; the view covers the window
//   anyway), and the game window losing the keyboard focus is the view taking it, not the game
//   resigning active, so frames go on (the game suspends itself and its backend keeps pumping).
//   DesktopShell does all of this.
class DesktopWebview final : public Mako::IWebviewHost {
  public:
    DesktopWebview();
    // Destroys the view's window. Uninstall it first (Mako::setWebviewHost(nullptr)).
    ~DesktopWebview() override;
    DesktopWebview(const DesktopWebview&) = delete;
    DesktopWebview& operator=(const DesktopWebview&) = delete;

    // Whether this build has WebKitGTK; without it open always fails.
    static bool available();

    // The rectangle used by the next open (and by one in progress, at once). Ignored once a game
    // window is attached, whose own rectangle is then read at each open.
    void setPlacement(const WebviewPlacement& placement);
    // The game's SDL window and its GL context (neither owned; both outlive the view, or are
    // detached by passing nulls). Each open covers the window's client area, and every pump ends
    // with the context current again on the window: WebKit's first pump releases the EGL context
    // that SDL still believes current.
    void attachGameWindow(SDL_Window* window, SDL_GLContext context);

    // Runs the GTK work that is ready (page loading, links, drawing, the "Done" control) without
    // waiting, then frees views closed during it. Main thread, outside any GTK callback.
    void pump();

    // True while the view's window is shown (between open and close).
    bool isShown() const;

    // Mako::IWebviewHost. open starts GTK on first use (false when there is no display); every
    // open gets a new page view, so nothing of an earlier page (a late load, a failure) reaches it.
    // Pages keep their storage and cache in the "webview" folder of the player's data folder
    // (KeyValueFileStore::defaultFolder, as it is at the view's first open), and nowhere when
    // there is none.
    bool open(const std::string& url, bool showNavigationBar) override;
    // The message goes to the page's "evaluateMessage" as a script argument, never as script
    // text. Invalid UTF-8 is replaced by U+FFFD (with a log line); every other byte arrives.
    void sendMessage(const std::string& message) override;
    void close() override;

    // What the player sees, for tests and screenshots: the page's title, the spinner turning,
    // the navigation bar shown, and a press of its "Done" control or of Escape.
    std::string pageTitle() const;
    bool spinnerActive() const;
    bool navigationBarShown() const;
    void pressDone();
    void pressEscape();
    // Runs `script`, the body of a script function returning a string, in the page shown, and
    // hands the string to `done` inside a later pump ("" when the script fails or no page is
    // shown). For tests and tools that look into the page.
    void evaluate(const std::string& script, std::function<void(const std::string&)> done);

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};
