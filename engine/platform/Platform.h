// The platform contract: what the engine and the game ask of the shell they run in. The desktop
// shell (platform/desktop) implements it; tests install their own or the desktop one.
// Read top to bottom: files, stored strings, the loader thread's upload context; then, apart,
// the web view that shows the leaderboard page.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Mako {

class IPlatform {
  public:
    virtual ~IPlatform() = default;

    // Files, read whole. `name` is relative to the resource root (App::resourcePath joins them);
    // a missing or unreadable file gives an empty result and no message. readBinaryFile is also
    // called from the image and sound loader threads, possibly at once; the others run on the
    // main thread.
    virtual std::string readTextFile(const std::string& name) = 0;
    virtual std::vector<std::uint8_t> readBinaryFile(const std::string& name) = 0;
    // `path` is a full path, not joined with the resource root; true when it opens for reading.
    virtual bool fileExists(const std::string& path) = 0;

    // Persistent strings that survive restarts. load gives "" for a key never saved. Values are
    // kept byte for byte. Main thread only.
    virtual void keyValueSave(const std::string& key, const std::string& value) = 0;
    virtual std::string keyValueLoad(const std::string& key) = 0;

    // The image loader thread's upload context: enable makes a context that shares the main
    // context's objects current on the calling thread; disable releases it and asks the main
    // thread to make its own context current again before its next drawing. Loader thread only,
    // one thread at a time, always in enable/disable pairs on one platform (see setPlatform).
    virtual void enableTextureContext() = 0;
    virtual void disableTextureContext() = 0;
};

// Installs the platform the free functions below forward to. Not owned. Set once at start-up
// (tests may swap it between tests) and removed with null at shutdown. Null means "no platform":
// files read empty, stored strings are not kept, texture contexts are not switched, each with a
// log line. Returns once no call is running on the platform it replaced, an upload counting as
// running from enableTextureContext to disableTextureContext, so the old platform may then be
// destroyed; a disable always reaches the platform its enable reached. Must not be called from
// inside a platform call.
void setPlatform(IPlatform* platform);
IPlatform* platform();

std::string readTextFile(const std::string& name);
std::vector<std::uint8_t> readBinaryFile(const std::string& name);
bool fileExists(const std::string& path);
// Pairs on one thread; an enable while one is open, or a disable with none open, is ignored with
// a log line.
void enableTextureContext();
void disableTextureContext();

struct KeyValueStore {
    static void save(const std::string& key, const std::string& value);
    static std::string load(const std::string& key);
};

// The web view the game shows its leaderboard page in, kept apart from IPlatform: a shell without
// one installs none. The engine's Webview (engine/platform/Webview.h) is the only caller; it keeps
// the open/closed state, and the host reports back to it (view shown, page loaded, load failed,
// navigations) on the main thread. Main thread only.
class IWebviewHost {
  public:
    virtual ~IWebviewHost() = default;

    // Shows the view over the game with the navigation bar (a "Done" control) when asked, and a
    // spinner. Once the view is on screen the host calls Webview::viewDidAppear, then loads `url`.
    // False when no view can be shown (nothing then happens and nothing is reported). Nothing is
    // reported from inside open itself: the view counts as open only once open has returned.
    virtual bool open(const std::string& url, bool showNavigationBar) = 0;
    // Calls the page's script function "evaluateMessage" with `message` as its one argument, so
    // that the page receives exactly this text. Only called while the view is open.
    virtual void sendMessage(const std::string& message) = 0;
    // Hides the view and empties it. After this the host reports nothing more from that page.
    // Only called while the view is open.
    virtual void close() = 0;
};

// Installs the web view host. Not owned; it must outlive every call. Null (the default) means no
// web view: opening it does nothing but log a line.
void setWebviewHost(IWebviewHost* host);
IWebviewHost* webviewHost();

}  // namespace Mako
