// The leaderboard web view's state, its page-link rules and the host it forwards to. Main thread
// only.
#include "engine/platform/Webview.h"

#include <cctype>

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"

namespace Mako {
namespace {

// The host that shows the view; null means this platform has none, so open refuses and sendMessage
// and close skip it. The pointer is not owned here.
IWebviewHost* gHost = nullptr;
// The site page events are accepted from: the opened address's, then the one its first load
// committed at.
std::string gAcceptedOrigin;
// The open in progress has had its first load committed.
bool gCommitted = false;

// A page link is split at each occurrence of this separator; only the first three pieces are read.
constexpr std::string_view kLinkSeparator = "::";

std::string lowerAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        // The cast to unsigned char matters: passing a negative char to tolower is undefined.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return out;
}

// Scheme grammar is a letter followed by letters, digits, "+", "-" or ".": "http" and "svn+ssh"
// pass, "1http" and "" fail.
bool isSchemeText(std::string_view scheme) {
    if (scheme.empty() || !std::isalpha(static_cast<unsigned char>(scheme[0]))) {
        return false;
    }
    for (char c : scheme) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') {
            return false;
        }
    }
    return true;
}

// host[:port] of an authority without its user name, and without the scheme's default port.
std::string hostAndPort(std::string_view authority, const std::string& scheme) {
    // The last "@" is taken, so "u@v@host:8080" keeps only "host:8080".
    if (size_t at = authority.rfind('@'); at != std::string_view::npos) {
        authority.remove_prefix(at + 1);
    }
    // An IPv6 address holds colons of its own: the port separator comes after its "]".
    size_t hostEnd = authority.empty() || authority[0] != '[' ? 0 : authority.find(']');
    if (hostEnd == std::string_view::npos) {
        return "";
    }
    size_t colon = authority.find(':', hostEnd);
    std::string host = lowerAscii(authority.substr(0, colon));
    if (colon == std::string_view::npos) {
        return host;
    }
    std::string_view port = authority.substr(colon + 1);
    if (port.empty() || (scheme == "http" && port == "80") ||
        (scheme == "https" && port == "443")) {
        return host;
    }
    return host + ":" + std::string(port);
}

}  // namespace

void setWebviewHost(IWebviewHost* host) {
    gHost = host;
}

IWebviewHost* webviewHost() {
    return gHost;
}

std::optional<PageLink> parsePageLink(std::string_view url) {
    size_t first = url.find(kLinkSeparator);
    // With no separator, first is npos and the whole address must equal "app". "app::score::42::x"
    // gives first 3, event "score" and parameters "42".
    if (url.substr(0, first) != "app") {
        return std::nullopt;
    }
    PageLink link;
    if (first == std::string_view::npos) {
        return link;
    }
    std::string_view rest = url.substr(first + kLinkSeparator.size());
    size_t second = rest.find(kLinkSeparator);
    link.event = std::string(rest.substr(0, second));
    if (second != std::string_view::npos) {
        rest.remove_prefix(second + kLinkSeparator.size());
        link.parameters = std::string(rest.substr(0, rest.find(kLinkSeparator)));
    }
    return link;
}

std::string pageOrigin(std::string_view url) {
    size_t colon = url.find(':');
    if (colon == std::string_view::npos || !isSchemeText(url.substr(0, colon)) ||
        url.substr(colon + 1, 2) != "//") {
        return "";
    }
    std::string scheme = lowerAscii(url.substr(0, colon));
    std::string_view rest = url.substr(colon + 3);
    // A backslash ends the authority as a slash does in the browser's own reading of web
    // addresses; reading it as part of a user name would take "a.com\@b.com" for b.com.
    size_t authorityEnd = rest.find_first_of("/?#\\");
    std::string hostPort = hostAndPort(rest.substr(0, authorityEnd), scheme);
    if (scheme == "file") {
        std::string_view path =
            authorityEnd == std::string_view::npos ? "" : rest.substr(authorityEnd);
        return "file://" + hostPort + std::string(path.substr(0, path.find_first_of("?#")));
    }
    if (hostPort.empty()) {
        return "";
    }
    return scheme + "://" + hostPort;
}

WebviewListener* Webview::listener = nullptr;
bool Webview::isOpen = false;
std::string Webview::pendingMessage;

void Webview::open(const std::string& url, const std::string& message, bool showNavigationBar) {
    if (isOpen) {
        printLog("[Webview] open %s: the view is already open", url.c_str());
        return;
    }
    if (gHost == nullptr) {
        printLog("[Webview] open %s: no web view on this platform", url.c_str());
        return;
    }
    // The message and origin are reset before the host is asked. If the host fails, isOpen stays
    // false, so every host report is ignored until the next open overwrites them.
    pendingMessage = message;
    gAcceptedOrigin = pageOrigin(url);
    gCommitted = false;
    if (!gHost->open(url, showNavigationBar)) {
        printLog("[Webview] open %s: the view could not be shown", url.c_str());
        return;
    }
    isOpen = true;
}

void Webview::sendMessage(const std::string& message) {
    if (isOpen && gHost != nullptr) {
        gHost->sendMessage(message);
    }
}

void Webview::close() {
    if (!isOpen) {
        return;
    }
    // isOpen is cleared first so the listener sees it false, and a close re-entered from the host
    // or listener returns early.
    isOpen = false;
    if (gHost != nullptr) {
        gHost->close();
    }
    if (listener != nullptr) {
        listener->onWebviewClose();
    }
}

void Webview::back() {
    if (!isOpen) {
        return;
    }
    if (listener != nullptr) {
        listener->webviewEvent("back", "");
    }
    // If the listener already closed the view on "back", this close finds isOpen false and does
    // nothing.
    close();
}

void Webview::pageDidCommit(const std::string& url) {
    // Only the first commit of an open moves the accepted origin; later navigations within the
    // page keep it.
    if (!isOpen || gCommitted) {
        return;
    }
    gCommitted = true;
    const std::string origin = pageOrigin(url);
    if (origin != gAcceptedOrigin) {
        printLog("[Webview] the page came from %s: its events are accepted from there",
                 origin.c_str());
        gAcceptedOrigin = origin;
    }
}

void Webview::viewDidAppear() {
    if (!isOpen) {
        return;
    }
    if (listener != nullptr) {
        listener->onWebviewOpen();
    }
    printLog("[Webview] WebView viewDidAppear");
}

void Webview::pageDidLoad() {
    if (!isOpen || pendingMessage.empty()) {
        return;
    }
    std::string message = std::move(pendingMessage);
    // A moved-from string is not guaranteed empty. Clearing it makes a second pageDidLoad return
    // early instead of resending.
    pendingMessage.clear();
    sendMessage(message);
}

void Webview::pageDidFail(const std::string& reason) {
    if (!isOpen) {
        return;
    }
    printLog("[Webview] the page did not load: %s", reason.c_str());
    close();
}

NavigationDecision Webview::decideNavigation(const PageNavigation& navigation) {
    std::optional<PageLink> link = parsePageLink(navigation.url);
    if (!link) {
        // Ordinary addresses load whether or not the view is open; only "app" links are judged
        // here.
        return NavigationDecision::Load;
    }
    if (!isOpen) {
        return NavigationDecision::Refuse;
    }
    if (!navigation.playerActivated) {
        printLog("[Webview] refused a page event not made by the player: %s",
                 navigation.url.c_str());
        return NavigationDecision::Refuse;
    }
    std::string origin = pageOrigin(navigation.pageUrl);
    // An empty origin is refused even if the accepted origin is also empty. Pages like
    // about:blank, or an unparsable opened address, therefore never raise events.
    if (origin.empty() || origin != gAcceptedOrigin) {
        printLog("[Webview] refused a page event from %s", navigation.pageUrl.c_str());
        return NavigationDecision::Refuse;
    }
    if (link->event.empty()) {
        return NavigationDecision::Refuse;
    }
    if (listener != nullptr) {
        listener->webviewEvent(link->event, link->parameters);
    }
    // An "app" link never loads, whether it was reported or refused.
    return NavigationDecision::Refuse;
}

}  // namespace Mako
