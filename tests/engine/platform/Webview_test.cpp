// The web view's page-link rules and its open/message/close life cycle, over a host that records
// what it is asked and a listener that records what it hears, both into one ordered journal.
#include "engine/platform/Webview.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/Platform.h"

namespace {

using Mako::NavigationDecision;
using Mako::PageNavigation;
using Mako::Webview;

constexpr const char* kPage = "https://rank.example.com/leaderboards.html";

// Acts as both host and listener and writes both into lines, so tests check the order of host
// calls and listener callbacks against each other.
class Journal : public Mako::IWebviewHost, public Mako::WebviewListener {
  public:
    std::vector<std::string> lines;
    // Returned by open; setting it false makes the host refuse to show the view.
    bool hostShows = true;
    // Runs inside webviewEvent, as the game's "back" handler closes the view there.
    bool closeOnEvent = false;

    bool open(const std::string& url, bool showNavigationBar) override {
        lines.push_back("host open " + url + (showNavigationBar ? " with bar" : ""));
        return hostShows;
    }
    void sendMessage(const std::string& message) override {
        lines.push_back("host message " + message);
    }
    void close() override { lines.push_back("host close"); }

    // With closeOnEvent set, Webview::close runs while Webview is still handling the event.
    void webviewEvent(const std::string& event, const std::string& parameters) override {
        lines.push_back("event " + event + " [" + parameters + "]");
        if (closeOnEvent) {
            Webview::close();
        }
    }
    void onWebviewOpen() override { lines.push_back("opened"); }
    void onWebviewClose() override { lines.push_back("closed"); }

    // Hands back the lines so far and empties the list, so each check sees only what happened
    // since the last take.
    std::vector<std::string> take() { return std::exchange(lines, {}); }
};

class WebviewTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Mako::setWebviewHost(&journal);
        Webview::listener = &journal;
    }
    // Webview's state is static, so the open flag, pending message and listener are cleared by
    // hand or they would carry into the next test.
    void TearDown() override {
        Webview::isOpen = false;
        Webview::pendingMessage.clear();
        Webview::listener = nullptr;
        Mako::setWebviewHost(nullptr);
    }
    // Opens kPage and lets it appear and load, so that the view is as the player sees it.
    void openLoaded() {
        Webview::open(kPage, "", false);
        Webview::viewDidAppear();
        Webview::pageDidLoad();
        // Discards what opening produced so each test's journal starts empty.
        journal.take();
    }

    Journal journal;
};

// Only an exact lowercase app prefix followed by :: or by nothing is a link; the event runs to the
// next ::, the parameters to the one after, and anything past a third :: is dropped, as
// app::x::y::z shows.
TEST(PageLink, SplitsAtEveryDoubleColon) {
    struct Case {
        const char* url;
        std::optional<Mako::PageLink> expected;
    };
    const Case cases[] = {
        {"app::back", Mako::PageLink{"back", ""}},
        {"app::share::a#b#c", Mako::PageLink{"share", "a#b#c"}},
        {"app::share::T%C3%ADtulo+um#d#c", Mako::PageLink{"share", "T%C3%ADtulo+um#d#c"}},
        {"app::x::y::z", Mako::PageLink{"x", "y"}},
        {"app::update::", Mako::PageLink{"update", ""}},
        {"app::::p", Mako::PageLink{"", "p"}},
        {"app", Mako::PageLink{"", ""}},
        {"app::", Mako::PageLink{"", ""}},
        {"app:::back", Mako::PageLink{":back", ""}},
        {"APP::back", std::nullopt},
        {"apps::back", std::nullopt},
        {"app:back", std::nullopt},
        {"", std::nullopt},
        {"http://rank.example.com/app::back", std::nullopt},
        {"https://other.example.org/", std::nullopt},
        {"about:blank", std::nullopt},
    };
    for (const Case& c : cases) {
        std::optional<Mako::PageLink> link = Mako::parsePageLink(c.url);
        // ASSERT stops the case before expected is dereferenced when only one side holds a link.
        ASSERT_EQ(link.has_value(), c.expected.has_value()) << c.url;
        if (link) {
            EXPECT_EQ(link->event, c.expected->event) << c.url;
            EXPECT_EQ(link->parameters, c.expected->parameters) << c.url;
        }
    }
}

// Origins are scheme, host and port lowercased, with 443 dropped for https and 80 for http but not
// the other way round; user info before @ is dropped, a backslash ends the host, file addresses
// keep their path without query or fragment, and addresses such as about:blank or an unclosed
// bracket give an empty string.
TEST(PageLink, OriginsOfAddresses) {
    struct Case {
        const char* url;
        const char* origin;
    };
    const Case cases[] = {
        {"https://rank.example.com/leaderboards.html?x=1#top", "https://rank.example.com"},
        {"HTTPS://Rank.Example.COM:443/", "https://rank.example.com"},
        {"http://rank.example.com:80", "http://rank.example.com"},
        {"http://rank.example.com:8080/a", "http://rank.example.com:8080"},
        {"https://rank.example.com:80/", "https://rank.example.com:80"},
        {"http://rank.example.com:/a", "http://rank.example.com"},
        {"https://rank.example.com@evil.example.net/", "https://evil.example.net"},
        {"https://evil.example.net\\@rank.example.com/", "https://evil.example.net"},
        {"http://[::1]:8080/page", "http://[::1]:8080"},
        {"http://[::1/page", ""},
        {"file:///tmp/page.html?q#f", "file:///tmp/page.html"},
        {"file:///tmp/other.html", "file:///tmp/other.html"},
        {"about:blank", ""},
        {"data:text/html,<a href='app::share'>", ""},
        {"app::share::a", ""},
        {"https:///no-host", ""},
        {"1http://x/", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Mako::pageOrigin(c.url), c.origin) << c.url;
    }
}

// Each navigation is address, page it came from and whether the player started it; every app link
// here is refused, and becomes an event only when the player started it on a page from the opened
// origin.
TEST_F(WebviewTest, NavigationsAreEventsOnlyFromThePlayerOnTheOpenedSite) {
    struct Case {
        PageNavigation navigation;
        NavigationDecision decision;
        std::vector<std::string> heard;
    };
    const std::string sameSite = "https://rank.example.com/other/page.html";
    // The same host over http, or about:blank, is a different origin and hears nothing; app and
    // app:: parse to an empty event and are dropped.
    const Case cases[] = {
        {{"app::back", kPage, true}, NavigationDecision::Refuse, {"event back []"}},
        {{"app::share::a#b#c", sameSite, true},
         NavigationDecision::Refuse,
         {"event share [a#b#c]"}},
        {{"app::login::x::y", kPage, true}, NavigationDecision::Refuse, {"event login [x]"}},
        // Scripts, redirects and other sites reach nothing, and the view stays on its page.
        {{"app::share::a#b#c", kPage, false}, NavigationDecision::Refuse, {}},
        {{"app::logout", "https://evil.example.net/", true}, NavigationDecision::Refuse, {}},
        {{"app::logout", "http://rank.example.com/leaderboards.html", true},
         NavigationDecision::Refuse,
         {}},
        {{"app::logout", "about:blank", true}, NavigationDecision::Refuse, {}},
        {{"app", kPage, true}, NavigationDecision::Refuse, {}},
        {{"app::", kPage, true}, NavigationDecision::Refuse, {}},
        // Anything that is not an "app" link loads, whoever asked.
        {{"https://evil.example.net/", kPage, true}, NavigationDecision::Load, {}},
        {{"https://rank.example.com/next.html", kPage, false}, NavigationDecision::Load, {}},
        {{"APP::back", kPage, true}, NavigationDecision::Load, {}},
    };
    openLoaded();
    for (const Case& c : cases) {
        EXPECT_EQ(Webview::decideNavigation(c.navigation), c.decision) << c.navigation.url;
        EXPECT_EQ(journal.take(), c.heard) << c.navigation.url << " from " << c.navigation.pageUrl;
    }
}

// A page asked for over http and answered, after its server's redirect, from https: its events
// come from the https site, which is where the page the player sees came from. Where the page
// goes afterwards does not count.
TEST_F(WebviewTest, EventsComeFromWhereTheOpenedPageFinallyCameFrom) {
    // Asked and served differ only in scheme, so they are two origins.
    const std::string asked = "http://rank.example.com/leaderboards.html";
    const std::string served = "https://rank.example.com/leaderboards.html";
    Webview::open(asked, "", false);
    Webview::viewDidAppear();
    // A commit before the load moves the accepted origin to the served https address.
    Webview::pageDidCommit(served);
    Webview::pageDidLoad();
    journal.take();
    EXPECT_EQ(Webview::decideNavigation({"app::update", served, true}), NavigationDecision::Refuse);
    EXPECT_EQ(journal.take(), std::vector<std::string>{"event update []"});
    // The address first asked for no longer counts once the served one has replaced it.
    Webview::decideNavigation({"app::update", asked, true});
    EXPECT_TRUE(journal.take().empty());

    // The page moves on to another site by itself: that site's events stay refused.
    Webview::pageDidCommit("https://evil.example.net/");
    // After the load, a commit elsewhere leaves the accepted origin where it was, so the other
    // site's link is ignored.
    Webview::decideNavigation({"app::share::a#b#c", "https://evil.example.net/", true});
    EXPECT_TRUE(journal.take().empty());

    // The next open starts from its own address again.
    Webview::close();
    // With no commit this time, the asked http address is the accepted origin again and the served
    // one is refused.
    Webview::open(asked, "", false);
    Webview::viewDidAppear();
    journal.take();
    Webview::decideNavigation({"app::update", asked, true});
    EXPECT_EQ(journal.take(), std::vector<std::string>{"event update []"});
    Webview::decideNavigation({"app::update", served, true});
    EXPECT_TRUE(journal.take().empty());
}

// Escape and the window's close button leave the page as its back link does, and the view always
// closes, whether or not the listener closes it.
TEST_F(WebviewTest, LeavingThePageIsItsBackEventAndAlwaysCloses) {
    // Back sends the back event, then closes: host close comes before the listener hears closed.
    openLoaded();
    Webview::back();
    EXPECT_EQ(journal.take(), (std::vector<std::string>{"event back []", "host close", "closed"}));
    openLoaded();
    journal.closeOnEvent = true;
    // The listener closes inside the event and the view does not close twice; the second back on
    // the closed view adds nothing.
    Webview::back();
    Webview::back();
    EXPECT_EQ(journal.take(), (std::vector<std::string>{"event back []", "host close", "closed"}));
    journal.closeOnEvent = false;
    // Without a listener, back still closes the view, so only the host line appears.
    Webview::listener = nullptr;
    openLoaded();
    Webview::back();
    EXPECT_FALSE(Webview::isOpen);
    EXPECT_EQ(journal.take(), std::vector<std::string>{"host close"});
}

// The message given to open waits for the first load and goes after login::connecting, which was
// sent directly before it; a second load, a second close and every call after close add nothing.
TEST_F(WebviewTest, OpenAppearLoadMessageClose) {
    Webview::open(kPage, "update::{\"a\":1}", true);
    EXPECT_TRUE(Webview::isOpen);
    EXPECT_EQ(journal.take(),
              std::vector<std::string>{"host open " + std::string(kPage) + " with bar"});

    // The listener hears opened when the view appears, not at open.
    Webview::viewDidAppear();
    Webview::sendMessage("login::connecting");
    Webview::pageDidLoad();
    Webview::pageDidLoad();
    Webview::close();
    Webview::close();
    Webview::sendMessage("login::connected");
    Webview::pageDidLoad();
    Webview::pageDidFail("late failure");
    Webview::viewDidAppear();
    EXPECT_FALSE(Webview::isOpen);
    EXPECT_EQ(journal.take(), (std::vector<std::string>{
                                  "opened",
                                  "host message login::connecting",
                                  "host message update::{\"a\":1}",
                                  "host close",
                                  "closed",
                              }));
}

// A failed load closes once, and the later load does not send the pending update:: message.
TEST_F(WebviewTest, AFailedLoadClosesOnce) {
    Webview::open(kPage, "update::", false);
    Webview::viewDidAppear();
    Webview::pageDidFail("Could not connect");
    Webview::pageDidFail("Could not connect");
    Webview::pageDidLoad();
    EXPECT_FALSE(Webview::isOpen);
    EXPECT_EQ(journal.take(), (std::vector<std::string>{"host open " + std::string(kPage), "opened",
                                                        "host close", "closed"}));
}

// The listener closes while the first navigation is being decided; the second, on the closed view,
// is still refused and heard by no one.
TEST_F(WebviewTest, BackEventClosesInsideTheNavigation) {
    openLoaded();
    journal.closeOnEvent = true;
    EXPECT_EQ(Webview::decideNavigation({"app::back", kPage, true}), NavigationDecision::Refuse);
    EXPECT_EQ(Webview::decideNavigation({"app::back", kPage, true}), NavigationDecision::Refuse);
    EXPECT_EQ(journal.take(), (std::vector<std::string>{"event back []", "host close", "closed"}));
}

TEST_F(WebviewTest, OpenIsRefusedWhileOpenOrWithoutAView) {
    openLoaded();
    // A second open while one is shown reaches no host call, and the first page's origin still
    // gives events.
    Webview::open("https://evil.example.net/", "update::other", false);
    EXPECT_TRUE(journal.take().empty());
    EXPECT_EQ(Webview::decideNavigation({"app::update", kPage, true}), NavigationDecision::Refuse);
    EXPECT_EQ(journal.take(), std::vector<std::string>{"event update []"});
    Webview::close();
    journal.take();

    // When the host refuses, the view is not open, so close does not ask the host to close.
    journal.hostShows = false;
    Webview::open(kPage, "update::", false);
    EXPECT_FALSE(Webview::isOpen);
    Webview::close();
    EXPECT_EQ(journal.take(), std::vector<std::string>{"host open " + std::string(kPage)});

    // With no host the open fails before any journal line.
    Mako::setWebviewHost(nullptr);
    Webview::open(kPage, "update::", false);
    EXPECT_FALSE(Webview::isOpen);
    EXPECT_TRUE(journal.take().empty());
}

// Without a listener there are no opened, closed or event lines, but the host still gets the
// pending message on load.
TEST_F(WebviewTest, NoListenerHearsNothingAndTheViewStillWorks) {
    Webview::listener = nullptr;
    Webview::open(kPage, "update::", false);
    Webview::viewDidAppear();
    Webview::pageDidLoad();
    EXPECT_EQ(Webview::decideNavigation({"app::back", kPage, true}), NavigationDecision::Refuse);
    Webview::close();
    EXPECT_EQ(journal.take(), (std::vector<std::string>{"host open " + std::string(kPage),
                                                        "host message update::", "host close"}));
}

}  // namespace
