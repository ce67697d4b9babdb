// The leaderboard page served by the local backend, in the real web view on a display of the
// test's own (Xvfb), driven as the game drives it: the ranking it is sent and the top players it
// reads from the server, a login against that backend (the desktop's local profile, synced), the
// login states, Escape leaving the page, and a page reached through its server's redirect that can
// still be left.
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/NotificationCenter.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Webview.h"
#include "engine/resources/Params.h"
#include "game/world/progress/MissionManager.h"
#include "game/world/progress/PlayerStats.h"
#include "platform/desktop/DesktopSocialClient.h"
#include "platform/desktop/DesktopWebview.h"
#include "platform/desktop/FilePlatform.h"
#include "platform/desktop/LocalProfile.h"
#include "services/korapi/Client.h"
#include "services/korapi/Collection.h"
#include "services/social/Facebook.h"
#include "tests/platform/desktop/ShellTestSupport.h"
#include "tests/support/BackendServer.h"
#include "tests/support/TempDir.h"

namespace {

using Mako::Webview;
namespace PlayerStats = Runa::PlayerStats;

constexpr WebviewPlacement kPagePlace{20, 20, 960, 540, 0};
// Every wait ends as soon as its condition holds; this only bounds a hang.
constexpr auto kWait = std::chrono::seconds(60);
constexpr const char* kAppId = "local-release-app";
constexpr const char* kAppKey = "local-release-key";

// Answers every request on a port of 127.0.0.1 with a redirect to `target`, as a server that has
// moved its page does.
class RedirectingServer {
  public:
    explicit RedirectingServer(std::string target) : target_(std::move(target)) {
        fd_ = MakoTest::BackendServer::listenOnFreePort(8, port_);
        if (fd_ < 0) {
            return;
        }
        thread_ = std::thread([this] { serve(); });
    }
    ~RedirectingServer() {
        stop_ = true;
        if (thread_.joinable()) {
            thread_.join();
        }
        if (fd_ >= 0) {
            close(fd_);
        }
    }
    RedirectingServer(const RedirectingServer&) = delete;
    RedirectingServer& operator=(const RedirectingServer&) = delete;

    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    int redirects() const { return redirects_.load(); }

  private:
    void serve() {
        while (!stop_) {
            pollfd waiting{fd_, POLLIN, 0};
            if (poll(&waiting, 1, 50) <= 0) {
                continue;
            }
            const int client = accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
            if (client < 0) {
                continue;
            }
            std::string request;
            char buffer[1024];
            while (request.find("\r\n\r\n") == std::string::npos) {
                const ssize_t n = recv(client, buffer, sizeof buffer, 0);
                if (n <= 0) {
                    break;
                }
                request.append(buffer, static_cast<std::size_t>(n));
            }
            const std::string answer = "HTTP/1.1 302 Found\r\nLocation: " + target_ +
                                       "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
            send(client, answer.data(), answer.size(), MSG_NOSIGNAL);
            close(client);
            ++redirects_;
        }
    }

    std::string target_;
    int fd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> redirects_{0};
    std::thread thread_;
};

// What the game does with the page's events and the login states, as its screen director does:
// "update" and "logout" send the ranking again, "login" logs in, "back" closes; each login state
// syncs the record and is sent to the page, and so is every updated record. Records what it hears.
class PageDriver final : public Mako::WebviewListener,
                         public Mako::FacebookListener,
                         public Mako::INotificationListener {
  public:
    std::vector<std::string> heard;

    void sendRanking() { Webview::sendMessage("update::" + PlayerStats::rankingJson()); }

    void webviewEvent(const std::string& event, const std::string& parameters) override {
        heard.push_back("event " + event + " [" + parameters + "]");
        if (event == "back") {
            Webview::close();
        } else if (event == "login") {
            if (!Facebook::hasSession()) {
                Facebook::login();
            }
        } else if (event == "logout") {
            Facebook::logout();
            sendRanking();
        } else if (event == "update") {
            sendRanking();
        }
    }
    void onWebviewOpen() override { heard.push_back("opened"); }
    void onWebviewClose() override { heard.push_back("closed"); }
    void onFacebookStateChange(int state) override {
        static const char* kStates[] = {"login::sleeping", "login::connecting", "login::connected"};
        if (state != Facebook::kLoggingIn) {
            PlayerStats::syncUser();
        }
        Webview::sendMessage(kStates[state]);
    }
    void onNotification(Mako::Notification notification) override {
        if (notification.name == PlayerStats::kUpdated) {
            sendRanking();
        }
    }
};

// Each control the player sees whose box is not wholly inside the view and inside its card's
// padding box (a card clips what overflows it), or whose text overflows its own box without an
// ellipsis: one line each, "" when every control fits.
constexpr const char* kControlsOutside = R"(
var view = {left: 0, top: 0, right: innerWidth, bottom: innerHeight};
var problems = [];
function within(r, box) {
  return r.left >= box.left - 0.5 && r.top >= box.top - 0.5 &&
         r.right <= box.right + 0.5 && r.bottom <= box.bottom + 0.5;
}
function describe(e, r) {
  return (e.id || e.tagName.toLowerCase() + ' "' + e.textContent.slice(0, 24) + '"') + ' at ' +
         [r.left, r.top, r.right, r.bottom].map(Math.round).join(',');
}
var controls = '#back, #heading, #state, #login, #logout, #mine-title, #player, #bests tr, ' +
               '#update, #share, #top-title, #players li, #top-note';
document.querySelectorAll(controls).forEach(function (e) {
  var style = getComputedStyle(e);
  var r = e.getBoundingClientRect();
  if (style.display === 'none' || r.height === 0) {
    return;
  }
  if (!within(r, view)) {
    problems.push(describe(e, r) + ' leaves the view');
  }
  var card = e.closest('.card');
  if (card) {
    var c = card.getBoundingClientRect();
    var inner = {left: c.left + card.clientLeft, top: c.top + card.clientTop};
    inner.right = inner.left + card.clientWidth;
    inner.bottom = inner.top + card.clientHeight;
    if (!within(r, inner)) {
      problems.push(describe(e, r) + ' is clipped by its card');
    }
  }
  if (style.textOverflow !== 'ellipsis' && e.scrollWidth > e.clientWidth + 1) {
    problems.push(describe(e, r) + ' overflows its own box');
  }
});
return problems.join('; ');
)";

class LeaderboardPage : public testing::Test {
  protected:
    void SetUp() override {
        if (!DesktopWebview::available()) {
            GTEST_SKIP() << "built without WebKitGTK";
        }
        if (!ShellTest::installed("Xvfb") || !ShellTest::installed("xdotool")) {
            GTEST_SKIP() << "Xvfb or xdotool is not installed";
        }
        ASSERT_TRUE(ShellTest::webviewDisplay().running());
        setenv("DISPLAY", ShellTest::webviewDisplay().display().c_str(), 1);
        setenv("NO_AT_BRIDGE", "1", 1);
        ASSERT_TRUE(backend.running());

        Mako::setPlatform(&files);
        Mako::Params::merge(R"({"debug":false,"korapi_rel_url":")" + backend.url() +
                            R"(","korapi_rel_key":")" + kAppKey + R"(","korapi_rel_id":")" +
                            kAppId + R"("})");
        Mako::KeyValueStore::save(kProfileNameKey, "Zoë");
        Runa::MissionManager::parse("[]");
        PlayerStats::init();
        PlayerStats::setScore(PlayerStats::kScoreRio, 1200);
        PlayerStats::setScore(PlayerStats::kScoreManaus, 340);
        Facebook::setClient(&social);
        Facebook::listener = &driver;
        Mako::NotificationCenter::addListener(&driver);
        Webview::listener = &driver;
        view.setPlacement(place);
        Mako::setWebviewHost(&view);
        seedPlayers({{"Bia", "1500"}, {"Ana", "900"}, {"Caio", "300"}});
    }
    void TearDown() override {
        Webview::close();
        view.pump();
        Mako::setWebviewHost(nullptr);
        Webview::listener = nullptr;
        Webview::pendingMessage.clear();
        Mako::NotificationCenter::removeListener(&driver);
        Facebook::listener = nullptr;
        Facebook::setClient(nullptr);
        Facebook::logout();
        PlayerStats::clear();
        Runa::MissionManager::clear();
        Mako::Params::clear();
        Mako::setPlatform(nullptr);
    }

    // Players already in the ranking, as other players' games made them.
    void seedPlayers(const std::vector<std::pair<std::string, std::string>>& players) {
        KORAPI::Client client(backend.url(), kAppKey, kAppId);
        for (const auto& [name, score] : players) {
            KORAPI::Collection collection;
            collection.name = PlayerStats::kPlayersCollection;
            collection.client = &client;
            collection.document.setString("fbid", "seed-" + name);
            collection.document.setString("name", name);
            collection.document.setString("score", score);
            bool done = false;
            collection.callback = [&](KORAPI::Collection*) { done = true; };
            collection.create();
            ASSERT_TRUE(turnUntil([&] { return done; }));
            ASSERT_TRUE(collection.ok);
        }
    }

    // One turn of the game's loop: the web view, the backend and the social network.
    void turn() {
        view.pump();
        KORAPI::updateAll();
        Facebook::update();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    bool turnUntil(const std::function<bool()>& done,
                   std::chrono::steady_clock::duration longest = kWait) {
        const auto end = std::chrono::steady_clock::now() + longest;
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) {
                return false;
            }
            turn();
        }
        return true;
    }
    // The string a script function body returns in the page; "" when it fails.
    std::string page(const std::string& script) {
        std::optional<std::string> answer;
        view.evaluate(script, [&](const std::string& text) { answer = text; });
        turnUntil([&] { return answer.has_value(); });
        return answer.value_or("");
    }
    std::string text(const char* id) {
        return page(std::string("var e = document.getElementById('") + id +
                    "'); return e ? e.textContent : '';");
    }
    std::string topNames() {
        return page(
            "return Array.from(document.querySelectorAll('#players .name'))"
            ".map(function (e) { return e.textContent; }).join(',');");
    }
    bool waitForText(const char* id, const std::string& wanted) {
        return turnUntil([&] { return text(id) == wanted; });
    }
    // A real click in the middle of the page's element.
    bool clickElement(const char* id) {
        const std::string at = page(std::string("var r = document.getElementById('") + id +
                                    "').getBoundingClientRect();"
                                    "return Math.round(r.left + r.width / 2) + ',' +"
                                    "Math.round(r.top + r.height / 2);");
        const std::size_t comma = at.find(',');
        if (comma == std::string::npos) {
            return false;
        }
        return ShellTest::click(place.x + std::stoi(at.substr(0, comma)),
                                place.y + std::stoi(at.substr(comma + 1)));
    }
    // The page as the player sees it, written to the tests' output (and to docs/screens/ with
    // MAKO_UPDATE_SCREENS=1).
    void shootPage(const std::string& name) {
        if (!ShellTest::installed("import")) {
            return;
        }
        turnUntil([] { return false; }, std::chrono::milliseconds(300));
        const std::string crop = std::to_string(place.width) + "x" + std::to_string(place.height) +
                                 "+" + std::to_string(place.x) + "+" + std::to_string(place.y);
        std::vector<std::string> folders = {MAKO_TEST_OUTPUT_DIR};
        if (std::getenv("MAKO_UPDATE_SCREENS") != nullptr) {
            folders.push_back(std::string(MAKO_SOURCE_DIR) + "/docs/screens");
        }
        for (const std::string& folder : folders) {
            EXPECT_TRUE(ShellTest::run({"import", "-window", "root", "-crop", crop, "+repage",
                                        "PNG24:" + folder + "/" + name}));
        }
    }
    std::string pageUrl(const std::string& language) const {
        return backend.url() + "/runa/leaderboards/index.html?lang=" + language;
    }

    // Where the view is on the test's screen.
    WebviewPlacement place = kPagePlace;
    MakoTest::BackendServer backend{kAppId, kAppKey};
    MakoTest::TempDir store;
    // The pages keep their storage beside the store, as the game's do.
    ShellTest::ScopedEnv dataFolder{"RUNA_DATA_DIR", store.path().c_str()};
    FilePlatform files{"/nonexistent/", store.path()};
    DesktopSocialClient social;
    PageDriver driver;
    DesktopWebview view;
};

TEST_F(LeaderboardPage, ShowsTheRankingLogsInAgainstTheBackendAndEscapeLeavesIt) {
    Webview::open(pageUrl("pt"), "update::" + PlayerStats::rankingJson(), false);
    // The player's bests as the game sent them, and the others' from the server, best first.
    ASSERT_TRUE(waitForText("best-rio", "1200")) << text("best-rio");
    EXPECT_EQ(text("best-manaus"), "340");
    EXPECT_EQ(text("best-total"), "1540");
    EXPECT_EQ(text("heading"), "Ranking");
    EXPECT_EQ(text("player"), "Entre para participar do ranking");
    ASSERT_TRUE(turnUntil([&] { return topNames() == "Bia,Ana,Caio"; })) << topNames();
    EXPECT_EQ(page("return document.body.getAttribute('data-login');"), "sleeping");

    // Login: the page hears it connecting, then connected, and the synced record.
    ASSERT_TRUE(clickElement("login"));
    ASSERT_TRUE(turnUntil([&] { return Facebook::getState() == Facebook::kLoggedIn; }));
    ASSERT_TRUE(waitForText("player", "Zoë")) << text("player");
    EXPECT_EQ(text("state"), "Conectado como Zoë");
    // The record reached the backend, which now lists it beside the others.
    ASSERT_TRUE(turnUntil([&] { return topNames() == "Zoë,Bia,Ana,Caio"; })) << topNames();
    shootPage("leaderboard_pt.png");

    // Escape leaves the page as its back link would.
    ASSERT_TRUE(ShellTest::run({"xdotool", "mousemove", std::to_string(kPagePlace.x + 300),
                                std::to_string(kPagePlace.y + 300), "key", "Escape"}));
    ASSERT_TRUE(turnUntil([&] { return !Webview::isOpen; }));
    EXPECT_EQ(driver.heard,
              (std::vector<std::string>{"opened", "event login []", "event back []", "closed"}));
    EXPECT_FALSE(view.isShown());
}

// The page shows the game's login state every time it opens, not only the changes it hears while
// it is open: logged in on the page, left and opened again, it is still logged in, with its
// "Log out" shown and working.
TEST_F(LeaderboardPage, ShowsTheLoginStateOfTheGameEachTimeItOpens) {
    // As the game opens it: the ranking is its one message.
    const auto openPage = [&] {
        Webview::open(pageUrl("en"), "update::" + PlayerStats::rankingJson(), false);
        return waitForText("best-rio", "1200");
    };
    const auto loginState = [&] {
        return page("return document.body.getAttribute('data-login');");
    };
    const auto shown = [&](const char* id) {
        return page(std::string("return getComputedStyle(document.getElementById('") + id +
                    "')).display;") != "none";
    };

    ASSERT_TRUE(openPage());
    ASSERT_TRUE(clickElement("login"));
    ASSERT_TRUE(turnUntil([&] { return Facebook::getState() == Facebook::kLoggedIn; }));
    ASSERT_TRUE(waitForText("player", "Zoë"));
    ASSERT_TRUE(clickElement("back"));
    ASSERT_TRUE(turnUntil([&] { return !Webview::isOpen; }));

    ASSERT_TRUE(openPage());
    EXPECT_EQ(loginState(), "connected");
    EXPECT_EQ(text("player"), "Zoë");
    EXPECT_EQ(text("state"), "Logged in as Zoë");
    EXPECT_TRUE(shown("logout"));
    EXPECT_FALSE(shown("login"));
    ASSERT_TRUE(clickElement("logout"));
    ASSERT_TRUE(turnUntil([&] { return text("state").empty() && Facebook::getState() == 0; }));
    EXPECT_EQ(loginState(), "sleeping");
    EXPECT_EQ(text("player"), "Log in to join the ranking");
    ASSERT_TRUE(clickElement("back"));
    ASSERT_TRUE(turnUntil([&] { return !Webview::isOpen; }));

    // Logged out, it opens logged out.
    ASSERT_TRUE(openPage());
    EXPECT_EQ(loginState(), "sleeping");
    EXPECT_TRUE(shown("login"));
    EXPECT_FALSE(shown("logout"));
    EXPECT_EQ(driver.heard, (std::vector<std::string>{"opened", "event login []", "event back []",
                                                      "closed", "opened", "event logout []",
                                                      "event back []", "closed", "opened"}));
}

// The game's window at 16:9 and at 4:3, in each language.
struct PageSize {
    const char* language;
    int width;
    int height;
};

class LeaderboardPageSizes : public LeaderboardPage,
                             public testing::WithParamInterface<PageSize> {};

// Every control is wholly visible, logged out and logged in with a long name; and another player
// of the same name is not taken for the player: only the row of the player's own document is.
TEST_P(LeaderboardPageSizes, EveryControlFitsAndOnlyThePlayersOwnRowIsHighlighted) {
    const PageSize& size = GetParam();
    const std::string shot = std::string("leaderboard_") + size.language + "_" +
                             std::to_string(size.width) + "x" + std::to_string(size.height);
    constexpr const char* kLongName = "Maria Eduarda dos Santos Albuquerque";
    place.width = size.width;
    place.height = size.height;
    view.setPlacement(place);
    Mako::KeyValueStore::save(kProfileNameKey, kLongName);
    // With the three of SetUp and the player, more than the ten the list shows.
    seedPlayers({{kLongName, "9000"},
                 {"Bernardo Vasconcelos", "2500"},
                 {"Lu", "2000"},
                 {"Ana Clara", "800"},
                 {"Pedro Henrique", "700"},
                 {"Duda", "600"},
                 {"Gabriel", "500"},
                 {"Isabela Cristina", "400"}});
    const auto rows = [&] {
        return page("return String(document.querySelectorAll('#players li').length);");
    };
    // The scores of the rows highlighted as the player's.
    const auto highlighted = [&] {
        return page(
            "return Array.from(document.querySelectorAll('#players li.me .score'))"
            ".map(function (e) { return e.textContent; }).join(',');");
    };

    Webview::open(pageUrl(size.language), "update::" + PlayerStats::rankingJson(), false);
    ASSERT_TRUE(waitForText("best-rio", "1200"));
    ASSERT_TRUE(turnUntil([&] { return rows() == "10"; })) << topNames();
    EXPECT_EQ(page(kControlsOutside), "");
    shootPage(shot + "_guest.png");

    ASSERT_TRUE(clickElement("login"));
    ASSERT_TRUE(turnUntil([&] { return Facebook::getState() == Facebook::kLoggedIn; }));
    ASSERT_TRUE(waitForText("player", kLongName)) << text("player");
    // The first login creates the player's document: its row is the player's as soon as that
    // sync ends, with no run or later sync needed.
    ASSERT_TRUE(turnUntil([] { return !PlayerStats::isSyncing(); }));
    EXPECT_FALSE(PlayerStats::record()._id.empty());
    ASSERT_TRUE(turnUntil([&] { return !highlighted().empty(); })) << topNames();
    EXPECT_EQ(highlighted(), "1540") << topNames();
    EXPECT_EQ(page(kControlsOutside), "");
    shootPage(shot + "_player.png");
}

INSTANTIATE_TEST_SUITE_P(Windows, LeaderboardPageSizes,
                         testing::Values(PageSize{"en", 960, 540}, PageSize{"en", 720, 540},
                                         PageSize{"pt", 960, 540}, PageSize{"pt", 720, 540},
                                         PageSize{"es", 960, 540}, PageSize{"es", 720, 540}),
                         [](const testing::TestParamInfo<PageSize>& size) {
                             return std::string(size.param.language) + "_" +
                                    std::to_string(size.param.width) + "x" +
                                    std::to_string(size.param.height);
                         });

// The page asked for moved: its server answers with a redirect to another address. The page the
// player sees comes from there, and its links still work, so it can be left.
TEST_F(LeaderboardPage, APageReachedThroughItsServersRedirectCanStillBeLeft) {
    RedirectingServer moved(pageUrl("es"));
    Webview::open(moved.url("/ranking"), "update::" + PlayerStats::rankingJson(), false);
    // In Spanish, the page names the ranking and the cities as the game's own pictures do.
    ASSERT_TRUE(waitForText("name-manaus", "Manaos")) << text("name-manaus");
    EXPECT_EQ(text("name-rio"), "Río de Janeiro");
    EXPECT_EQ(text("name-brasilia"), "Brasilia");
    EXPECT_EQ(text("heading"), "Ranking");
    EXPECT_GE(moved.redirects(), 1);
    ASSERT_TRUE(waitForText("best-rio", "1200"));
    ASSERT_TRUE(clickElement("update"));
    ASSERT_TRUE(clickElement("back"));
    ASSERT_TRUE(turnUntil([&] { return !Webview::isOpen; }));
    EXPECT_EQ(driver.heard,
              (std::vector<std::string>{"opened", "event update []", "event back []", "closed"}));
}

}  // namespace
