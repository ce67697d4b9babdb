// The screen director on test movies: the title first, the screens each request opens and
// closes, screens closed by their own buttons kept alive until the frame ends, one city loading
// at a time behind its overlay, and the leaderboard page with its events.
#include "game/front/App.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/resources/Params.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Sprite.h"
#include "game/front/ingame/Game.h"
#include "game/front/screens/Intro.h"
#include "game/front/screens/LevelSelect.h"
#include "game/front/screens/Missions.h"
#include "game/front/screens/Shop.h"
#include "game/front/widgets/AchievementPopup.h"
#include "game/front/widgets/LoadingScreen.h"
#include "game/world/progress/PlayerStats.h"
#include "game/world/progress/ShopManager.h"
#include "services/analytics/Analytics.h"
#include "services/social/Facebook.h"
#include "tests/support/MemoryPlatform.h"
#include "tests/support/RecordingAnalytics.h"
#include "tests/support/RunScreenKit.h"
#include "tests/support/ScreenKit.h"
#include "tests/support/ScriptedSocialClient.h"

namespace app_test {
namespace {

using Runa::App;

// Every screen's movie, and the pictures of the run's screens and of the lists' rows.
std::unique_ptr<MakoTest::ScreenKit> makeDirectorKit() {
    std::vector<MakoTest::TestMovie> movies = MakoTest::titleMovies();
    for (const auto& more : {MakoTest::cityMovies(), RunaInGameTest::runMovies()}) {
        movies.insert(movies.end(), more.begin(), more.end());
    }
    movies.push_back({"missions", 3});
    movies.push_back({"shop", 3});
    std::vector<std::string> pictures = RunaInGameTest::runPictures();
    for (const char* picture : {"bg_level_select", "baseScore.png", "check.png", "btngo.png",
                                "divisionLine.png", "achievement_base.png"}) {
        pictures.push_back(picture);
    }
    auto kit = std::make_unique<MakoTest::ScreenKit>(movies, pictures);
    RunaInGameTest::buildRunFonts();
    return kit;
}

// The leaderboard page's view, shown at once; it keeps what it was asked to do.
class PageHost final : public Mako::IWebviewHost {
  public:
    bool open(const std::string& url, bool) override {
        lines.push_back("open " + url);
        return true;
    }
    void sendMessage(const std::string& message) override { lines.push_back(message); }
    void close() override { lines.push_back("close"); }

    std::vector<std::string> lines;
};

class Director : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(kit->ok());
        Mako::Params::merge(R"({"enableShop":true,"leaderboards":"http://127.0.0.1/ranking"})");
        Analytics::setClients(&analytics, &analytics);
        Facebook::setClient(&social);
        Mako::setWebviewHost(&host);
        app = std::make_unique<App>();
        scene.addChild(app->root());
    }
    void TearDown() override {
        Mako::Webview::close();
        app.reset();
        Mako::setWebviewHost(nullptr);
        Facebook::setClient(nullptr);
        Facebook::logout();
        Mako::Resources::reset();
        Analytics::setClients(nullptr, nullptr);
        RunaInGameTest::clearRunState();
    }

    // A frame as the application runs it: the frame's touch, the director, then the drawing.
    void frame() {
        Mako::Input::dispatchPending();
        app->update();
        kit->render(scene);
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            frame();
        }
    }
    // Until the title's menu acts.
    void revealTitle() { frames(80); }
    void post(const char* name) { Mako::NotificationCenter::post(name); }
    // The open screens, as "intro", "cities", "missions", "shop", in that order.
    std::vector<std::string> openScreens() const {
        std::vector<std::string> open;
        if (app->intro() != nullptr) {
            open.push_back("intro");
        }
        if (app->levelSelect() != nullptr) {
            open.push_back("cities");
        }
        if (app->missions() != nullptr) {
            open.push_back(app->missions()->inGame ? "missions in game" : "missions");
        }
        if (app->shop() != nullptr) {
            open.push_back("shop");
        }
        return open;
    }
    // Opens the leaderboard page as the title's ranking button does.
    void openPage() {
        post("openRanking");
        Mako::Webview::viewDidAppear();
        Mako::Webview::pageDidLoad();
        host.lines.clear();
    }

    MakoTest::DuringNotification during;
    std::unique_ptr<MakoTest::ScreenKit> kit = makeDirectorKit();
    RunaTest::MemoryPlatform platform;
    MakoTest::RecordingAnalytics analytics;
    MakoTest::ScriptedSocialClient social;
    PageHost host;
    MakoTest::HeardNotifications posted;
    Mako::Sprite scene;
    std::unique_ptr<App> app;
};

TEST_F(Director, OpensOnTheTitleAboveTheGameAndTheBanner) {
    ASSERT_NE(app->intro(), nullptr);
    EXPECT_TRUE(app->intro()->shown());
    EXPECT_EQ(openScreens(), std::vector<std::string>{"intro"});
    EXPECT_FALSE(app->game().sessionActive());
    EXPECT_TRUE(app->game().fill().visible);
    EXPECT_EQ(app->root()->children(),
              (std::vector<Mako::Sprite*>{app->game().root(), app->achievementPopup().container(),
                                          app->intro()->root()}));
    EXPECT_EQ(Runa::PlayerStats::getEquippedItem(), 0);
}

// Bought before the last quit, a purchase is still paid for: the launch puts its item in use.
TEST_F(Director, APurchaseBoughtBeforeTheLastQuitIsTheItemInUse) {
    app.reset();
    RunaInGameTest::clearRunState();
    Runa::ShopManager::parse(R"([{"id":"p1","desc":"d1","price":100,"index":1},)"
                             R"({"id":"p2","desc":"d2","price":100,"index":2}])");
    platform.values[Runa::ShopManager::kProductsKey] =
        R"([{"id":"p1","purchased":0},{"id":"p2","purchased":1}])";
    app = std::make_unique<App>();
    scene.addChild(app->root());
    EXPECT_TRUE(Runa::ShopManager::isPurchased("p2"));
    EXPECT_EQ(Runa::PlayerStats::getEquippedItem(), 2);
}

TEST_F(Director, EachRequestOpensItsScreenAndClosesTheOthers) {
    struct Step {
        const char* request;
        std::vector<std::string> open;
    };
    const Step steps[] = {
        {"openLevelSelect", {"cities"}},
        // Asked again, the open city selection stays as it is.
        {"openLevelSelect", {"cities"}},
        {"openIntro", {"intro"}},
        {"openMissions", {"missions"}},
        {"openIntro", {"intro"}},
        {"openShop", {"shop"}},
        {"openLevelSelect", {"cities"}},
        {"openIntro", {"intro"}},
        // From the pause screen: over whatever is open, and closed again by its own request.
        {"openMissionsInGame", {"intro", "missions in game"}},
        {"closeMissionsInGame", {"intro"}},
        {"somethingElse", {"intro"}},
    };
    const Runa::LevelSelect* cities = nullptr;
    for (const Step& step : steps) {
        post(step.request);
        EXPECT_EQ(openScreens(), step.open) << step.request;
        if (app->levelSelect() != nullptr && cities != nullptr) {
            EXPECT_EQ(app->levelSelect(), cities) << "not made again";
        }
        cities = app->levelSelect();
        // The screens closed here go at the end of the frame.
        frame();
    }
    // The title reopened is the one drawn last.
    EXPECT_EQ(app->root()->children().back(), app->intro()->root());
}

// A click that closes its own screen returns into a screen that is still alive: it is deleted
// when the frame's update ends. (Under AddressSanitizer any touch of a deleted screen would stop
// the test.)
TEST_F(Director, AScreenClosedByItsOwnButtonLivesUntilTheFrameEnds) {
    revealTitle();
    Runa::Intro* title = app->intro();
    bool aliveDuringTheClick = false;
    during.heard = [&](const std::string& name) {
        if (name == "openLevelSelect") {
            aliveDuringTheClick = !title->shown() && title->playButton()->listener == nullptr;
        }
    };
    kit->tap(*title->playButton()->node);
    EXPECT_TRUE(aliveDuringTheClick);
    // Closed at once: not drawn and not acting, but not deleted yet.
    EXPECT_EQ(app->intro(), nullptr);
    EXPECT_EQ(title->root()->parent(), nullptr);
    ASSERT_NE(app->levelSelect(), nullptr);
    frame();

    // Back from the city selection: the same, the other way.
    frames(8);
    Runa::LevelSelect* cities = app->levelSelect();
    aliveDuringTheClick = false;
    during.heard = [&](const std::string& name) {
        if (name == "openIntro") {
            aliveDuringTheClick = !cities->shown();
        }
    };
    kit->tap(*cities->backButton()->node);
    EXPECT_TRUE(aliveDuringTheClick);
    EXPECT_EQ(app->levelSelect(), nullptr);
    EXPECT_EQ(cities->root()->parent(), nullptr);
    ASSERT_NE(app->intro(), nullptr);
    frame();
}

// Here no city's level files exist: the group loads, the game cannot start, and the player is
// back on the city selection rather than on a black screen.
TEST_F(Director, OneCityLoadsAtATimeBehindItsOverlay) {
    post("openLevelSelect");
    post("openGameRio");
    ASSERT_NE(app->loadingScreen(), nullptr);
    EXPECT_EQ(app->pendingCity(), 1);
    EXPECT_EQ(app->root()->children().back(), app->loadingScreen()->root());
    // Another city asked for meanwhile changes nothing.
    Runa::LoadingScreen* overlay = app->loadingScreen();
    post("openGameManaus");
    EXPECT_EQ(app->pendingCity(), 1);
    EXPECT_EQ(app->loadingScreen(), overlay);

    Mako::Resources::update();
    EXPECT_EQ(app->loadingScreen(), nullptr);
    EXPECT_FALSE(app->game().sessionActive());
    EXPECT_EQ(openScreens(), std::vector<std::string>{"cities"});
    frame();
    // A group nobody asked for starts nothing.
    app->onLoadComplete("game_sp");
    EXPECT_FALSE(app->game().sessionActive());
    EXPECT_EQ(openScreens(), std::vector<std::string>{"cities"});
}

TEST_F(Director, AnAchievementIsAnnouncedOnlyWithItsMission) {
    const std::string id = "m1";
    Mako::NotificationCenter::post("achievementDone", nullptr, &id);
    EXPECT_TRUE(app->achievementPopup().busy());
    frames(2);
    // A notification without its mission's id is ignored.
    Mako::NotificationCenter::post("achievementDone");
    EXPECT_TRUE(app->achievementPopup().queue().empty());
}

// While the page is open the game is held: the director draws and updates nothing and Main is
// asked to suspend; leaving the page brings both back.
TEST_F(Director, TheLeaderboardPageHoldsTheGameWhileItIsOpen) {
    post("openRanking");
    ASSERT_EQ(host.lines.size(), 1u);
    EXPECT_EQ(host.lines[0], "open http://127.0.0.1/ranking");
    posted.names.clear();
    Mako::Webview::viewDidAppear();
    EXPECT_FALSE(app->root()->visible);
    EXPECT_EQ(posted.names, std::vector<std::string>{"suspendApp"});
    Mako::Webview::pageDidLoad();
    ASSERT_EQ(host.lines.size(), 2u);
    EXPECT_EQ(host.lines[1].rfind("update::", 0), 0u);

    posted.names.clear();
    app->webviewEvent("back", "");
    EXPECT_FALSE(Mako::Webview::isOpen);
    EXPECT_TRUE(app->root()->visible);
    EXPECT_EQ(posted.names, std::vector<std::string>{"resumeApp"});
    EXPECT_EQ(MakoTest::sessionEvents(analytics).back(), "endTimedEvent ranking");
}

TEST_F(Director, TheSocialNetworksStateIsToldToThePage) {
    openPage();
    struct Case {
        int state;
        const char* message;
    };
    for (const Case& c : {Case{Facebook::kLoggedOut, "login::sleeping"},
                          Case{Facebook::kLoggingIn, "login::connecting"},
                          Case{Facebook::kLoggedIn, "login::connected"}, Case{3, nullptr}}) {
        host.lines.clear();
        app->onFacebookStateChange(c.state);
        EXPECT_EQ(host.lines, c.message != nullptr ? std::vector<std::string>{c.message}
                                                   : std::vector<std::string>{})
            << c.state;
    }
}

// The page's share link is decoded, then split at "#": title, description, caption. Parts the
// page leaves out are shared empty; none is read past the end.
TEST_F(Director, APageShareFillsWhatItLeavesOut) {
    openPage();
    struct Case {
        const char* parameters;
        const char* name;
        const char* description;
        const char* caption;
    };
    const Case cases[] = {
        {"a+b#c#d", "a b", "c", "d"},
        {"t#d#", "t", "d", ""},
        {"only", "only", "", ""},
        {"", "", "", ""},
        // Decoded before the split: an encoded "#" separates too.
        {"a%23b#c#d", "a", "b", "c"},
    };
    for (const Case& c : cases) {
        social.calls.clear();
        app->webviewEvent("share", c.parameters);
        ASSERT_EQ(social.calls.size(), 1u) << c.parameters;
        const std::string& feed = social.calls[0];
        for (const std::string& part : {std::string("name=") + c.name + ";",
                                        std::string("description=") + c.description + ";",
                                        std::string("caption=") + c.caption + ";"}) {
            EXPECT_NE(feed.find(part), std::string::npos) << c.parameters << ": " << feed;
        }
    }
}

}  // namespace
}  // namespace app_test
