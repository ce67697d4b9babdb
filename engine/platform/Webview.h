// The leaderboard web view as the game sees it: open, message and close it, hear its page's events
// through one listener, and the rules that decide which page links are events. The shell's web
// view (an IWebviewHost) shows it and reports back here. Main thread only.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Mako {

// Hears the leaderboard page. The web view holds one (Webview::listener, not owned); it must stay
// alive while installed. Objects are never deleted through this interface.
class WebviewListener {
  public:
    // The page sent the link "app::<event>::<parameters>"; parameters is "" when the link has no
    // third piece.
    virtual void webviewEvent(const std::string& event, const std::string& parameters) = 0;
    // The view is on screen; its page starts loading next.
    virtual void onWebviewOpen() = 0;
    // The view has closed ("Done", a failed load, or Webview::close); Webview::isOpen is already
    // false.
    virtual void onWebviewClose() = 0;

  protected:
    ~WebviewListener() = default;
};

// A page link split at every "::": the second piece is the event, the third its parameters.
struct PageLink {
    std::string event;
    std::string parameters;
};

// The link's event when its first piece is exactly "app" (case counts); nullopt for any other
// address. "app::back" gives ("back", ""); further pieces after the third are ignored. A link of
// the single piece "app" gives an empty event.
std::optional<PageLink> parsePageLink(std::string_view url);

// The origin a page's address belongs to, for telling the opened page's site from others:
// "scheme://host[:port]" with scheme and host in lower case, user names dropped and the default
// port of http (80) and https (443) left out. Local files are their own origin each:
// "file://" + host + path, without query or fragment. Addresses with no "//" authority (about:,
// data:, app:) and unparsable ones give "", which is the same as nothing.
std::string pageOrigin(std::string_view url);

// What the host does with a navigation the page asks for.
enum class NavigationDecision {
    Load,    // let it load in the view
    Refuse,  // stay on the page; nothing loads
};

// A navigation the page asks for, as the host saw it.
struct PageNavigation {
    // The absolute address asked for.
    std::string url;
    // The address of the page shown in the view when it asked.
    std::string pageUrl;
    // True only for a link the player activated (a click or a key on a focused link); false for
    // every navigation a script starts, even inside the player's gesture, and for redirects.
    bool playerActivated = false;
};

// The web view's process-wide state and operations.
struct Webview {
    // The one listener, set once by the game; listener calls are skipped while it is null.
    static WebviewListener* listener;
    // True from open until the view closes; messages are sent only while it is true.
    static bool isOpen;
    // The message sent once the opened page has loaded.
    static std::string pendingMessage;

    // Opens the view on `url` with no page events yet; `message` is sent to the page once it has
    // loaded. Ignored, with a log line, while the view is already open or when no host can show it.
    static void open(const std::string& url, const std::string& message, bool showNavigationBar);
    // Sends `message` to the page's "evaluateMessage"; dropped while the view is not open. One sent
    // before the page has loaded reaches whatever page is loaded at that moment.
    static void sendMessage(const std::string& message);
    // Closes the view and tells the listener; does nothing while the view is not open, so every
    // open is answered by exactly one onWebviewClose.
    static void close();
    // The player asked to leave the page by other means than its own links (Escape, the
    // window's close button): told to the listener as the page's "back" event, as the page's
    // back link would be; the view then closes if the listener left it open, so the page can
    // always be left. Nothing while the view is not open.
    static void back();

    // The host's reports, main thread, each ignored while the view is not open.
    // The view is on screen: the listener's onWebviewOpen. The host loads the page after it.
    static void viewDidAppear();
    // The main frame's first load of this open has committed at `url`, the address the page
    // finally comes from after its server's own redirects (an http address answered from https,
    // say). From then on the page's events are accepted from that address's site instead of the
    // opened one's. Later loads of the page (its links, its scripts) move nothing.
    static void pageDidCommit(const std::string& url);
    // The main frame of the page loaded for this open has finished loading without error: the
    // pending message goes to it, once.
    static void pageDidLoad();
    // The page could not be loaded (not a cancelled load): the view closes, as "Done" does.
    static void pageDidFail(const std::string& reason);
    // The page asks to navigate. Addresses whose first "::" piece is "app" never load; they are
    // the page's events, reported to the listener only when the player activated the link and the
    // page shown is of the same origin as the page opened (or, once its first load committed,
    // as the address it came from). Every other address loads.
    static NavigationDecision decideNavigation(const PageNavigation& navigation);
};

}  // namespace Mako
