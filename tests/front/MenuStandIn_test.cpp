// The menus' flow on test movies: the title screen first, screens closed by their own buttons
// kept alive until the frame ends, and one city loading at a time behind its overlay.
#include "game/front/MenuStandIn.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/resources/Params.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Sprite.h"
#include "game/front/screens/Intro.h"
#include "game/front/screens/LevelSelect.h"
#include "game/front/widgets/LoadingScreen.h"
#include "game/world/progress/MissionManager.h"
#include "game/world/progress/PlayerStats.h"
#include "services/analytics/Analytics.h"
#include "tests/support/RecordingAnalytics.h"
#include "tests/support/ScreenKit.h"

namespace {

using MakoTest::ScreenKit;
using Runa::MenuStandIn;

std::vector<MakoTest::TestMovie> menuMovies() {
    std::vector<MakoTest::TestMovie> movies = MakoTest::titleMovies();
    for (const MakoTest::TestMovie& movie : MakoTest::cityMovies()) {
        movies.push_back(movie);
    }
    return movies;
}

// Runs `heard` inside every notification, after the menus have handled it: it registers before
// them, and the last registered hears first.
class DuringNotification final : public Mako::INotificationListener {
  public:
    DuringNotification() { Mako::NotificationCenter::addListener(this); }
    ~DuringNotification() { Mako::NotificationCenter::removeListener(this); }
    DuringNotification(const DuringNotification&) = delete;
    DuringNotification& operator=(const DuringNotification&) = delete;
    void onNotification(Mako::Notification notification) override {
        if (heard) {
            heard(notification.name);
        }
    }
    std::function<void(const std::string&)> heard;
};

class MenuFlow : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(kit.ok());
        Mako::Params::merge(R"({"enableShop":true})");
        Analytics::setClients(&analytics, &analytics);
        Runa::PlayerStats::setUnlockLevel(3);
        menus = std::make_unique<MenuStandIn>();
        stage.addChild(menus->root());
    }
    void TearDown() override {
        menus.reset();
        Mako::Resources::reset();
        Runa::PlayerStats::clear();
        Runa::MissionManager::clear();
        Analytics::setClients(nullptr, nullptr);
    }

    // A frame as the application runs it: the frame's touch, the menus, then the drawing.
    void frame() {
        Mako::Input::dispatchPending();
        menus->update();
        kit.render(stage);
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            frame();
        }
    }
    // Until the title's menu acts.
    void revealTitle() { frames(80); }
    // From the title to the city selection, until its buttons act.
    void openCities() {
        revealTitle();
        kit.tap(*menus->intro()->playButton()->node);
        frames(8);
        ASSERT_NE(menus->levelSelect(), nullptr);
    }

    DuringNotification during;
    ScreenKit kit{menuMovies()};
    MakoTest::RecordingAnalytics analytics;
    Mako::Sprite stage;
    std::unique_ptr<MenuStandIn> menus;
};

TEST_F(MenuFlow, OpensOnTheTitleScreen) {
    ASSERT_NE(menus->intro(), nullptr);
    EXPECT_TRUE(menus->intro()->shown());
    EXPECT_EQ(menus->levelSelect(), nullptr);
    EXPECT_EQ(menus->root()->children(), std::vector<Mako::Sprite*>{menus->intro()->root()});
}

// A click that closes its own screen returns into a screen that is still alive: it is deleted
// when the frame's update ends. (Read under AddressSanitizer, any touch of a deleted screen would
// stop the test.)
TEST_F(MenuFlow, AScreenClosedByItsOwnButtonLivesUntilTheFrameEnds) {
    revealTitle();
    Runa::Intro* title = menus->intro();
    bool aliveDuringTheClick = false;
    during.heard = [&](const std::string& name) {
        if (name == "openLevelSelect") {
            aliveDuringTheClick = !title->shown() && title->playButton()->listener == nullptr;
        }
    };
    kit.tap(*title->playButton()->node);
    EXPECT_TRUE(aliveDuringTheClick);
    // Closed at once: not drawn and not acting, but not deleted yet.
    EXPECT_EQ(menus->intro(), nullptr);
    EXPECT_FALSE(title->shown());
    EXPECT_EQ(title->root()->parent(), nullptr);
    ASSERT_NE(menus->levelSelect(), nullptr);
    EXPECT_EQ(menus->root()->children(), std::vector<Mako::Sprite*>{menus->levelSelect()->root()});
    frame();

    // Back from the city selection: the same, the other way.
    frames(8);
    Runa::LevelSelect* cities = menus->levelSelect();
    during.heard = [&](const std::string& name) {
        if (name == "openIntro") {
            aliveDuringTheClick = !cities->shown();
        }
    };
    aliveDuringTheClick = false;
    kit.tap(*cities->backButton()->node);
    EXPECT_TRUE(aliveDuringTheClick);
    EXPECT_EQ(menus->levelSelect(), nullptr);
    EXPECT_EQ(cities->root()->parent(), nullptr);
    ASSERT_NE(menus->intro(), nullptr);
    frame();
}

TEST_F(MenuFlow, OneCityLoadsAtATimeBehindItsOverlay) {
    openCities();
    kit.tap(*menus->levelSelect()->playButton()->node);
    ASSERT_NE(menus->loadingScreen(), nullptr);
    EXPECT_EQ(menus->pendingCity(), 1);
    EXPECT_EQ(menus->root()->children().back(), menus->loadingScreen()->root());
    EXPECT_TRUE(Mako::Resources::isLoading());
    // Another city asked for meanwhile changes nothing.
    Runa::LoadingScreen* overlay = menus->loadingScreen();
    Mako::NotificationCenter::post("openGameManaus");
    EXPECT_EQ(menus->pendingCity(), 1);
    EXPECT_EQ(menus->loadingScreen(), overlay);

    // The group completes at the next poll; until the run exists the menus go back to the title.
    Mako::Resources::update();
    EXPECT_EQ(menus->loadingScreen(), nullptr);
    EXPECT_EQ(menus->levelSelect(), nullptr);
    ASSERT_NE(menus->intro(), nullptr);
    frame();
}

TEST_F(MenuFlow, ScreensNotBuiltYetLeaveTheTitleOpen) {
    revealTitle();
    for (const char* name : {"openMissions", "openShop", "openRanking"}) {
        Mako::NotificationCenter::post(name);
        ASSERT_NE(menus->intro(), nullptr) << name;
        EXPECT_TRUE(menus->intro()->shown()) << name;
    }
}

}  // namespace
