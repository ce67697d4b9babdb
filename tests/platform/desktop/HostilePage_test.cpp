// The leaderboard page is outside input: the game in its headless shell, its title's page opened,
// hears a page that sends malformed and hostile links (shares of too few and of huge parts,
// unknown and empty commands, broken escapes, storms of updates and logouts, links from another
// site or not made by the player) and goes on unharmed; the player's record on disk stays whole.
#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <cjson/cJSON.h>

#include <gtest/gtest.h>

#include "engine/core/NotificationCenter.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Webview.h"
#include "engine/scene/Sprite.h"
#include "game/front/App.h"
#include "game/front/Main.h"
#include "game/front/screens/Intro.h"
#include "game/world/progress/PlayerStats.h"
#include "platform/desktop/DesktopShell.h"
#include "platform/desktop/DesktopSocialClient.h"
#include "platform/desktop/FilePlatform.h"
#include "platform/desktop/KeyValueFileStore.h"
#include "services/social/Facebook.h"
#include "tests/platform/desktop/ShellTestSupport.h"
#include "tests/support/ForgetGame.h"
#include "tests/support/TempDir.h"

namespace hostile_page_test {

using Mako::Webview;

const std::string kDataRoot = std::string(MAKO_SOURCE_DIR) + "/data/";
// The record a player of some weeks brings: every number a page could wish to change.
constexpr const char* kRecord =
    R"({"totalFruits": 4321, "credits": 5000, "unlockLevel": 2, "scoreRio": 777,)"
    R"( "scoreSp": 555, "totalFans": 88, "tutorial": 0})";

// A web view that shows nothing and keeps what the game sends its page.
class QuietPageHost final : public Mako::IWebviewHost {
  public:
    bool open(const std::string& url, bool) override {
        opened = url;
        return true;
    }
    void sendMessage(const std::string& message) override { messages.push_back(message); }
    void close() override { ++closes; }

    std::string opened;
    std::vector<std::string> messages;
    int closes = 0;
};

class HostilePage : public testing::Test {
  protected:
    void SetUp() override {
        setenv("ALSOFT_DRIVERS", "null", 0);
        KeyValueFileStore(store.path()).save(Runa::PlayerStats::kStoreKey, kRecord);
        KeyValueFileStore(store.path()).save("fans_rio", "12");
        Mako::App::setResourcePath(kDataRoot);
        files = std::make_unique<FilePlatform>(kDataRoot, store.path());
        Facebook::setClient(&social);
        game = std::make_unique<Main>();
        ShellOptions options = ShellTest::offscreenOptions();
        options.language = "en";
        options.fast = true;
        shell = std::make_unique<DesktopShell>(*game, options, clock, files.get());
        shell->launch();
        // The headless shell shows no page; this host stands in for the window's.
        Mako::setWebviewHost(&host);
    }
    void TearDown() override {
        Webview::close();
        Mako::setWebviewHost(nullptr);
        shell.reset();
        game.reset();
        Facebook::setClient(nullptr);
        RunaFrontTest::forgetGame();
    }

    bool runUntil(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(5);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            shell->runOnce();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    void runFrames(int count) {
        for (int i = 0; i < count; ++i) {
            shell->runOnce();
        }
    }
    bool titleActs() const {
        const Runa::App* app = game->app();
        return app != nullptr && app->intro() != nullptr && app->intro()->playButton() != nullptr &&
               app->intro()->playButton()->listener != nullptr;
    }
    // The page asks for `url` as a link the player clicked, from the page shown at `pageUrl`.
    Mako::NavigationDecision link(const std::string& url, const std::string& pageUrl,
                                  bool byPlayer = true) {
        return Webview::decideNavigation({url, pageUrl, byPlayer});
    }

    MakoTest::TempDir store;
    ShellTest::ManualClock clock;
    // The bundle's settings name the player's own backend, which a test never asks: this one finds
    // no backend, so each login ends offline.
    DesktopSocialClient social{[](std::function<void(bool)> answered) { answered(false); }};
    QuietPageHost host;
    std::unique_ptr<FilePlatform> files;
    std::unique_ptr<Main> game;
    std::unique_ptr<DesktopShell> shell;
};

TEST_F(HostilePage, MalformedAndHostileLinksLeaveTheGameAndTheRecordWhole) {
    ASSERT_TRUE(runUntil([&] { return titleActs(); })) << "the title never acted";
    Mako::NotificationCenter::post("openRanking");
    ASSERT_TRUE(Webview::isOpen);
    ASSERT_FALSE(host.opened.empty());
    const std::string page = host.opened;
    Webview::viewDidAppear();
    Webview::pageDidCommit(page);
    Webview::pageDidLoad();
    runFrames(2);

    const std::string huge(1 << 20, 'x');
    std::string manyParts;
    for (int i = 0; i < 10000; ++i) {
        manyParts += "part#";
    }
    const std::vector<std::string> links = {
        "app::share",
        "app::share::",
        "app::share::only a title",
        "app::share::" + manyParts,
        "app::share::" + huge + "#" + huge + "#" + huge,
        "app::share::%%%ZZ%2%23%00%ff#%",
        "app::share::\xff\xfe\xc3(#\xe2\x82#\xf0\x9f",
        "app::",
        "app",
        "app::::",
        "app::exit",
        "app::rm -rf /::x",
        "app::update::../../settings.json",
        "app::" + huge,
        "APP::back",
        "app:back",
    };
    for (const std::string& url : links) {
        link(url, page);
        runFrames(1);
    }
    // Storms: the page's updates and logouts in a tight loop, logins between them.
    for (int i = 0; i < 300; ++i) {
        link("app::update", page);
        link(i % 3 == 0 ? "app::login" : "app::logout", page);
    }
    runFrames(10);
    // Not the player's click, and another site's page: neither may leave the page.
    link("app::back", page, false);
    link("app::back", "http://elsewhere.example/leaderboards");
    EXPECT_TRUE(Webview::isOpen);
    EXPECT_FALSE(game->app()->root()->visible) << "the game's screens came back over the page";

    // Every message the game sent is a whole ranking or a login state.
    ASSERT_FALSE(host.messages.empty());
    for (const std::string& message : host.messages) {
        if (message.rfind("update::", 0) == 0) {
            const std::unique_ptr<cJSON, decltype(&cJSON_Delete)> ranking(
                cJSON_Parse(message.c_str() + 8), cJSON_Delete);
            EXPECT_NE(ranking, nullptr) << message;
        } else {
            EXPECT_EQ(message.rfind("login::", 0), 0u) << message;
        }
    }

    // The page's own back link still leads home, and the game goes on.
    link("app::back", page);
    EXPECT_FALSE(Webview::isOpen);
    EXPECT_EQ(host.closes, 1);
    runFrames(5);
    EXPECT_TRUE(titleActs());
    EXPECT_TRUE(game->app()->root()->visible);

    // The record on disk, read as the next launch reads it: every number the player had.
    shell.reset();
    const KeyValueFileStore saved(store.path());
    EXPECT_EQ(saved.load("fans_rio"), "12");
    const std::unique_ptr<cJSON, decltype(&cJSON_Delete)> record(
        cJSON_Parse(saved.load(Runa::PlayerStats::kStoreKey).c_str()), cJSON_Delete);
    ASSERT_NE(record, nullptr);
    const std::unique_ptr<cJSON, decltype(&cJSON_Delete)> before(cJSON_Parse(kRecord),
                                                                 cJSON_Delete);
    for (const cJSON* item = before->child; item != nullptr; item = item->next) {
        const cJSON* kept = cJSON_GetObjectItem(record.get(), item->string);
        ASSERT_TRUE(cJSON_IsNumber(kept)) << item->string;
        EXPECT_EQ(kept->valueint, item->valueint) << item->string;
    }
}

}  // namespace hostile_page_test
