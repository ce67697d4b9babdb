// The missions screen on a test movie: the counter, the rows shown at rest and while scrolling,
// back to the title or the paused game, the debug clicks, rows out of sight that cannot be
// clicked, the save on hiding, and a screen closed by its own back button.
#include "game/front/screens/Missions.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/SkeletonMovie.h"
#include "engine/scene/Sprite.h"
#include "engine/text/BitmapText.h"
#include "game/front/widgets/AchievementList.h"
#include "game/front/widgets/AchievementRow.h"
#include "game/front/widgets/ScreenMetrics.h"
#include "game/world/progress/MissionManager.h"
#include "game/world/progress/PlayerStats.h"
#include "tests/front/screens/ListScreenKit.h"
#include "tests/support/ProgressTestSupport.h"

namespace missions_test {
namespace {

namespace MissionManager = Runa::MissionManager;
using Runa::AchievementRow;
using Runa::Missions;
using RunaFrontTest::ListScreenTest;

constexpr int kMissionCount = 10;

// Missions "m0" to "m9", "mission 0" to "mission 9", each with a target of 2.
std::string missionList() {
    std::string text = "[";
    for (int i = 0; i < kMissionCount; ++i) {
        text += (i > 0 ? "," : "") + std::string(R"({"id":"m)") + std::to_string(i) +
                R"(","desc":"mission )" + std::to_string(i) + R"(","target":2,"count":0})";
    }
    return text + "]";
}

class MissionsScreen : public ListScreenTest {
  protected:
    void SetUp() override {
        ListScreenTest::SetUp();
        MissionManager::parse(missionList());
    }
    void TearDown() override {
        screen.reset();
        MissionManager::clear();
        Runa::PlayerStats::clear();
        ListScreenTest::TearDown();
    }

    // Builds and shows the screen, and runs it until back acts.
    void open(bool debug, bool inGame = false) {
        setDebug(debug);
        screen = std::make_unique<Missions>();
        screen->inGame = inGame;
        stage.addChild(screen->root());
        screen->show();
        for (int i = 0; i < 8 && back()->listener == nullptr; ++i) {
            frame();
        }
        ASSERT_EQ(back()->listener, screen.get());
        takeEvents();
    }
    void frame() {
        screen->update();
        kit->render(stage);
    }
    void drag(float dy, bool release = true) {
        RunaFrontTest::dragList(dy, release, [this] { frame(); });
    }
    Mako::Button* back() const { return screen->backButton(); }
    AchievementRow& row(int i) const { return *screen->list().rows()[static_cast<std::size_t>(i)]; }
    int achieved() const {
        int n = 0;
        for (const Runa::Mission* m : MissionManager::missions()) {
            n += MissionManager::isAchieved(m->id) ? 1 : 0;
        }
        return n;
    }

    std::unique_ptr<Missions> screen;
};

TEST_F(MissionsScreen, TheCounterTellsHowManyMissionsAreAchievedWhenTheScreenIsBuilt) {
    struct Case {
        std::vector<int> counts;  // of m0, m1, ...
        const char* text;
    };
    const Case cases[] = {
        {{}, "0 de 10"},
        {{2, 1}, "1 de 10"},
        // A restored count above the target counts as achieved.
        {{2, 0, 5, 2}, "3 de 10"},
    };
    for (const Case& c : cases) {
        MissionManager::resetAll();
        for (std::size_t i = 0; i < c.counts.size(); ++i) {
            MissionManager::missions()[i]->count = c.counts[i];
        }
        open(false);
        EXPECT_EQ(screen->counterLabel().text(), c.text);
        // Not written again while open.
        MissionManager::achieve("m9");
        frame();
        EXPECT_EQ(screen->counterLabel().text(), c.text);
    }
}

TEST_F(MissionsScreen, LaysItselfOutForTheScreensShape) {
    struct Case {
        int width, height;
        float textScale, listX, counterX, counterY, counterScale, spreadX, spreadY, movieScale;
        int rowsShown;  // at rest at the top: those that end inside the panel
    };
    // The list in the middle of its panel in both shapes; on a 4:3 screen the rows are drawn at
    // three quarters, so more fit the panel.
    const Case cases[] = {
        {960, 540, 0.6f, 0.0f, 280.0f, -210.0f, 0.65f, 1.0f, 1.0f, 1.0f, 6},
        {1024, 768, 0.9f, 0.0f, 200.0f, -200.0f, 0.5f, 1.0f, 1.25f, 0.75f, 8},
    };
    for (const Case& c : cases) {
        screen.reset();
        kit.reset();
        kit = RunaFrontTest::makeListScreenKit(c.width, c.height);
        open(false);
        frame();
        const Mako::Sprite* list = screen->list().container();
        EXPECT_FLOAT_EQ(row(0).label().root()->scaleX, c.textScale) << c.width;
        EXPECT_FLOAT_EQ(list->x, c.listX) << c.width;
        EXPECT_FLOAT_EQ(list->scaleX, Runa::aspectFactor) << c.width;
        EXPECT_EQ(list->parent(), screen->movie().slotNodes[0]);
        const Mako::Sprite* counter = screen->counterLabel().root();
        EXPECT_FLOAT_EQ(counter->x, c.counterX) << c.width;
        EXPECT_FLOAT_EQ(counter->y, c.counterY) << c.width;
        EXPECT_FLOAT_EQ(counter->scaleX, c.counterScale) << c.width;
        const Mako::SkeletonMovie& movie = screen->movie();
        EXPECT_FLOAT_EQ(movie.positionFactorX, c.spreadX) << c.width;
        EXPECT_FLOAT_EQ(movie.positionFactorY, c.spreadY) << c.width;
        EXPECT_FLOAT_EQ(movie.root->scaleX, c.movieScale) << c.width;
        for (int i = 0; i < kMissionCount; ++i) {
            EXPECT_EQ(row(i).container()->visible, i < c.rowsShown) << c.width << " row " << i;
            EXPECT_FLOAT_EQ(row(i).container()->y, 50.0f + 100.0f * static_cast<float>(i));
        }
    }
}

// The list is drawn where it stood before each frame's step, and its rows are placed for that
// place: rows rising above the list's top fade and shrink (never turn) until they are gone before
// they leave the panel, and rows that would reach past the panel's bottom are hidden.
TEST_F(MissionsScreen, ADragScrollsTheListAndRowsFadeAsTheyPassTheTop) {
    open(false);
    // Rows 40 high (20 above and below their place), 6 inside the panel's edges.
    const Runa::RowBand& band = screen->scroll().band();
    EXPECT_FLOAT_EQ(band.top, 50.0f);
    EXPECT_FLOAT_EQ(band.fadeLength, 50.0f - 20.0f - 6.0f);
    EXPECT_FLOAT_EQ(band.lowest, RunaFrontTest::kPanelHeight - 6.0f - 20.0f);
    drag(-150.0f);
    const Mako::Sprite* list = screen->list().container();
    for (int n = 0; n < 120; ++n) {
        const float before = screen->scroll().offset();
        frame();
        ASSERT_FLOAT_EQ(list->y, before);
        for (int i = 0; i < kMissionCount; ++i) {
            const float y = before + row(i).container()->y;
            if (y > band.lowest) {
                EXPECT_FALSE(row(i).container()->visible) << n << " row " << i;
                continue;
            }
            const float fade =
                y < band.top ? std::min((band.top - y) / band.fadeLength, 1.0f) : 0.0f;
            EXPECT_NEAR(row(i).fade(), fade, 1e-5) << n << " row " << i;
            EXPECT_NEAR(row(i).container()->scaleX, 1.0f - 0.2f * fade, 1e-5);
            EXPECT_EQ(row(i).container()->rotation, 0.0f);
            EXPECT_EQ(row(i).container()->visible, fade != 1.0f) << n << " row " << i;
        }
    }
    EXPECT_NEAR(screen->scroll().offset(), 270.0f - 1000.0f, 0.5f);
}

TEST_F(MissionsScreen, BackLeavesForTheTitleOrForThePausedGame) {
    struct Case {
        bool inGame;
        const char* posted;
    };
    for (const Case& c : {Case{false, "openIntro"}, Case{true, "closeMissionsInGame"}}) {
        open(false, c.inGame);
        posted.names.clear();
        kit->tap(*back()->node);
        EXPECT_EQ(posted.names, std::vector<std::string>{c.posted});
        EXPECT_EQ(takeEvents(), std::vector<std::string>{"logEvent missions_back"});
    }
}

TEST_F(MissionsScreen, BackActsOnlyOnceTheScreenHasOpened) {
    setDebug(false);
    screen = std::make_unique<Missions>();
    stage.addChild(screen->root());
    screen->show();
    frame();
    ASSERT_TRUE(screen->movie().playing);
    kit->tap(*back()->node);
    EXPECT_TRUE(posted.names.empty());
    EXPECT_EQ(takeEvents(), std::vector<std::string>{"logTimedEvent missions"});
}

// Without "debug" the rows and the reset button are inert; with it a row's icon achieves its
// mission (announced to the pop-up) and shows its medal, and reset clears every mission.
TEST_F(MissionsScreen, WithDebugARowAchievesItsMissionAndResetClearsThemAll) {
    for (const bool debug : {false, true}) {
        MissionManager::resetAll();
        RunaTest::NotificationRecorder heard;
        open(debug);
        EXPECT_EQ(screen->resetButton()->listener, debug ? screen.get() : nullptr);
        kit->tap(*row(2).icon());
        EXPECT_EQ(MissionManager::isAchieved("m2"), debug) << debug;
        EXPECT_EQ(row(2).achieved(), debug) << debug;
        EXPECT_EQ(heard.count(MissionManager::kAchievementDone), debug ? 1 : 0);
        if (debug) {
            EXPECT_EQ(heard.heard.back().text, "m2");
        }
        MissionManager::achieve("m4");
        kit->tap(*screen->resetButton()->node);
        EXPECT_EQ(achieved(), debug ? 0 : 1) << debug;
        // Read at show, before it was achieved, and read again by a reset.
        EXPECT_FALSE(row(4).achieved()) << debug;
    }
}

// A row that scrolled out of sight keeps its icon visible and the corners it was last drawn at:
// a tap there must not achieve its mission, while a row in sight still acts.
TEST_F(MissionsScreen, RowsOutOfSightCannotBeClicked) {
    struct Case {
        const char* what;
        float dy;
        bool release;
        int hidden;  // a row drawn at rest, out of sight after the drag
        int shown;   // a row in sight after it
    };
    const Case cases[] = {
        {"faded out past the top", -40.0f, true, 0, 4},
        {"pushed below the limit", 20.0f, false, 5, 1},
    };
    for (const Case& c : cases) {
        MissionManager::resetAll();
        open(true);
        frame();
        ASSERT_TRUE(row(c.hidden).container()->visible) << c.what;
        drag(c.dy, c.release);
        for (int i = 0; i < 60; ++i) {
            frame();
        }
        ASSERT_FALSE(row(c.hidden).container()->visible) << c.what;
        EXPECT_EQ(row(c.hidden).button().listener, nullptr) << c.what;
        kit->tap(*row(c.hidden).icon());
        EXPECT_FALSE(MissionManager::isAchieved(row(c.hidden).id())) << c.what;
        kit->tap(*row(c.shown).icon());
        EXPECT_TRUE(MissionManager::isAchieved(row(c.shown).id())) << c.what;
    }
}

TEST_F(MissionsScreen, HidingSavesTheRecordAndStopsTheScreen) {
    open(true);
    screen->hide();
    EXPECT_EQ(takeEvents(), std::vector<std::string>{"endTimedEvent missions"});
    EXPECT_EQ(platform.saved, std::vector<std::string>{Runa::PlayerStats::kStoreKey});
    EXPECT_FALSE(screen->shown());
    EXPECT_EQ(back()->listener, nullptr);
    EXPECT_EQ(screen->resetButton()->listener, nullptr);
    EXPECT_EQ(row(0).button().listener, nullptr);
    // Off the input list: a drag no longer moves the list.
    drag(-100.0f);
    EXPECT_EQ(screen->scroll().offset(), 0.0f);
}

// The game deletes a closed screen at the end of the frame; even deleted inside the notification
// its own back button posted, nothing of it runs afterwards (the sanitizers would tell).
TEST_F(MissionsScreen, AScreenClosedByItsOwnBackButtonIsDeletedSafely) {
    for (const bool deferred : {true, false}) {
        open(false);
        RunaFrontTest::ScreenCloser<Missions> closer(screen, {"openIntro"}, deferred);
        kit->tap(*back()->node);
        EXPECT_EQ(screen, nullptr);
        EXPECT_EQ(closer.closed.empty(), !deferred);
        closer.closed.flush();
        EXPECT_EQ(platform.saved.back(), Runa::PlayerStats::kStoreKey);
    }
}

TEST_F(MissionsScreen, RunsWithoutItsMovie) {
    kit.reset();
    kit = std::make_unique<MakoTest::ScreenKit>(std::vector<MakoTest::TestMovie>{});
    setDebug(true);
    screen = std::make_unique<Missions>();
    stage.addChild(screen->root());
    screen->show();
    for (int i = 0; i < 10; ++i) {
        frame();
    }
    screen->hide();
    EXPECT_EQ(back(), nullptr);
    EXPECT_EQ(screen->list().rows().size(), static_cast<std::size_t>(kMissionCount));
}

}  // namespace
}  // namespace missions_test
