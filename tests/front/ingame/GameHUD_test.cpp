// The HUD and its pause screen on test movies: the item name's blink, the counters, the missions
// on the box, what each button posts, the buttons that must not act, and pause screens that
// close inside their own click or animation, or are asked for again while still closing.
#include "game/front/ingame/GameHUD.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/SkeletonData.h"
#include "engine/anim/SkeletonMovie.h"
#include "engine/scene/Sprite.h"
#include "engine/text/BitmapText.h"
#include "game/front/widgets/AchievementList.h"
#include "game/front/widgets/AchievementRow.h"
#include "game/world/progress/MissionManager.h"
#include "game/world/progress/PlayerStats.h"
#include "game/world/stage/RunStats.h"
#include "tests/support/RunScreenKit.h"

namespace game_hud_test {
namespace {

using MakoTest::DuringNotification;
using Runa::GameHUD;

class Hud : public testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(kit->ok()); }
    void TearDown() override {
        hud.reset();
        RunaInGameTest::clearRunState();
    }

    void make() {
        hud = std::make_unique<GameHUD>();
        stage.addChild(hud->root());
        stage.addChild(hud->pauseLayer());
    }
    // A frame as the game runs it: the frame's touch (already dispatched by the taps), the HUD,
    // then the drawing.
    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            hud->update();
            kit->render(stage);
        }
    }
    // Shown and past its opening.
    void showRun() {
        make();
        hud->show();
        frames(6);
    }
    void openPause() {
        hud->pause();
        frames(6);
    }
    // Taps a button of the pause screen wherever it was drawn.
    void tap(Mako::Button* button) {
        ASSERT_NE(button, nullptr);
        kit->tap(*button->node);
    }

    DuringNotification during;
    std::unique_ptr<MakoTest::ScreenKit> kit = RunaInGameTest::makeRunKit();
    MakoTest::HeardNotifications posted;
    Mako::Sprite stage;
    std::unique_ptr<GameHUD> hud;
};

TEST_F(Hud, TheItemInUseIsNamedAndBlinksForItsFirstTwoHundredFrames) {
    struct Case {
        int item;
        const char* text;
        // Visible after these updates (counted from 1), hidden after every other.
        std::vector<int> shownAfter;
    };
    std::vector<int> blinking;
    for (int update = 1; update < GameHUD::kItemBlinkFrames; ++update) {
        if ((update - 1) % 16 < 8) {
            blinking.push_back(update);
        }
    }
    const Case cases[] = {{0, "", {}}, {2, "desc2", blinking}};
    for (const Case& c : cases) {
        Runa::PlayerStats::setEquippedItem(c.item);
        make();
        hud->show();
        EXPECT_EQ(hud->itemLabel().text(), c.text) << c.item;
        EXPECT_EQ(hud->itemLabel().root()->visible, c.item != 0) << c.item;
        std::vector<int> shown;
        for (int update = 1; update <= GameHUD::kItemBlinkFrames + 20; ++update) {
            hud->update();
            if (hud->itemLabel().root()->visible) {
                shown.push_back(update);
            }
        }
        EXPECT_EQ(shown, c.shownAfter) << c.item;
    }
}

TEST_F(Hud, ThePauseScreenEndsTheItemsBlink) {
    Runa::PlayerStats::setEquippedItem(1);
    showRun();
    openPause();
    EXPECT_FALSE(hud->itemLabel().root()->visible);
    EXPECT_EQ(hud->itemCountdown(), 0);
    hud->resume();
    frames(20);
    EXPECT_FALSE(hud->itemLabel().root()->visible);
}

TEST_F(Hud, CountersFollowTheRunAndAreWrittenOnlyWhenTheyChange) {
    showRun();
    EXPECT_EQ(hud->partyLabel().text(), "0");
    EXPECT_EQ(hud->seedsLabel().text(), "0");
    struct Step {
        int seeds;
        int party;
        int fans;
        const char* seedsText;
        const char* partyText;
        bool seedsRewritten;
        bool partyRewritten;
    };
    const Step steps[] = {
        {0, 1, 0, "0", "1", false, true},    {0, 1, 0, "0", "1", false, false},
        {12, 1, 0, "12", "1", true, false},  {12, 4, 3, "12", "4", false, true},
        {130, 2, 3, "130", "2", true, true}, {130, 2, 3, "130", "2", false, false},
    };
    ASSERT_FALSE(hud->seedsLabel().glyphNodes().empty());
    ASSERT_FALSE(hud->partyLabel().glyphNodes().empty());
    constexpr float kMovedAside = 1000.0f;
    Runa::RunStats stats;
    for (const Step& s : steps) {
        stats.seeds = s.seeds;
        stats.partySize = s.party;
        stats.fansGained = s.fans;
        // A label written again lays its first glyph out afresh, back from where it is put here.
        hud->seedsLabel().glyphNodes().front()->x = kMovedAside;
        hud->partyLabel().glyphNodes().front()->x = kMovedAside;
        hud->updateCounters(stats);
        EXPECT_EQ(hud->seedsLabel().text(), s.seedsText);
        EXPECT_EQ(hud->partyLabel().text(), s.partyText);
        EXPECT_EQ(hud->shownFansGained(), s.fans);
        EXPECT_EQ(hud->seedsLabel().glyphNodes().front()->x != kMovedAside, s.seedsRewritten)
            << s.seeds;
        EXPECT_EQ(hud->partyLabel().glyphNodes().front()->x != kMovedAside, s.partyRewritten)
            << s.party;
    }
    EXPECT_FALSE(hud->seedsLabel().glyphNodes().empty());
}

TEST_F(Hud, ThePauseScreenListsTheCurrentMissionsOnItsBox) {
    Runa::MissionManager::achieve("m0");
    showRun();
    openPause();
    ASSERT_TRUE(hud->pauseScreenOpen());
    EXPECT_TRUE(hud->veil().visible);
    EXPECT_EQ(hud->pauseButton()->listener, nullptr);
    for (Mako::Button* b :
         {hud->resumeButton(), hud->restartButton(), hud->exitButton(), hud->missionsButton()}) {
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->listener, hud.get());
    }
    const Mako::Sprite* boxSlot = hud->pauseMovie()->slotNodes[7];
    EXPECT_EQ(hud->pauseBox()->parent(), boxSlot);
    EXPECT_FLOAT_EQ(hud->pauseBox()->y, 100.0f);
    const Runa::AchievementList& list = *hud->missionList();
    EXPECT_EQ(list.container()->parent(), boxSlot);
    EXPECT_FLOAT_EQ(list.container()->x, 10.0f);
    EXPECT_FLOAT_EQ(list.container()->y, 30.0f);
    EXPECT_FLOAT_EQ(list.container()->scaleX, 0.75f);
    // The first group of three, one achieved.
    ASSERT_EQ(list.rows().size(), 3u);
    EXPECT_EQ(list.rows()[0]->id(), "m0");
    EXPECT_TRUE(list.rows()[0]->achieved());
    EXPECT_FLOAT_EQ(list.rows()[2]->container()->y, 192.0f);
    // Drawn above its veil, in the layer above the counters.
    EXPECT_EQ(hud->pauseLayer()->children(),
              (std::vector<Mako::Sprite*>{const_cast<Mako::Sprite*>(&hud->veil()),
                                          hud->pauseMovie()->root}));
}

// The box's text room is in the list's own units, under the list's scale: a mission too long for
// the box is drawn smaller to end inside it, a short one keeps the list's text scale.
TEST_F(Hud, AMissionTooLongForTheBoxIsDrawnSmaller) {
    Runa::MissionManager::parse(R"([{"id":"long","desc":"012345678901234567890123456789",)"
                                R"("target":2},{"id":"short","desc":"0","target":2}])");
    showRun();
    openPause();
    const Mako::Sprite* box = hud->pauseBox();
    const Mako::Sprite* list = hud->missionList()->container();
    const auto& rows = hud->missionList()->rows();
    ASSERT_EQ(rows.size(), 2u);
    // Where the long text's last glyph ends, in the units of the slot the box and the list hang on.
    const Mako::Sprite* label = rows[0]->label().root();
    const Mako::Sprite* last = rows[0]->label().glyphNodes().back();
    const float end =
        list->x + list->scaleX * (rows[0]->container()->x + label->x +
                                  (last->x + last->frameBox.x + last->frameBox.w) * label->scaleX);
    EXPECT_LT(label->scaleX, 0.6f);
    EXPECT_LE(end, box->x + box->frameBox.x + box->frameBox.w);
    EXPECT_FLOAT_EQ(rows[1]->label().root()->scaleX, 0.6f);
}

TEST_F(Hud, EachButtonPostsWhatThePlayerAsked) {
    struct Case {
        Mako::Button* (GameHUD::*button)() const;
        const char* notification;
        bool veilStays;
    };
    const Case cases[] = {
        {&GameHUD::resumeButton, "togglePause", true},
        {&GameHUD::restartButton, "gameRestart", true},
        {&GameHUD::exitButton, "gameExit", false},
        {&GameHUD::missionsButton, "openMissionsInGame", true},
    };
    for (const Case& c : cases) {
        showRun();
        openPause();
        posted.names.clear();
        tap(((*hud).*c.button)());
        EXPECT_EQ(posted.names, std::vector<std::string>{c.notification});
        EXPECT_EQ(hud->veil().visible, c.veilStays) << c.notification;
    }
    // The HUD's own pause button, in a run.
    showRun();
    posted.names.clear();
    kit->tap(*hud->pauseButton()->node);
    EXPECT_EQ(posted.names, std::vector<std::string>{"togglePause"});
}

TEST_F(Hud, WhileTheMissionsAreOpenOverItThePauseScreenDoesNotAct) {
    showRun();
    openPause();
    tap(hud->missionsButton());
    posted.names.clear();
    // Every button, the HUD's own pause button included, is inert.
    for (Mako::Button* b :
         {hud->resumeButton(), hud->restartButton(), hud->exitButton(), hud->missionsButton()}) {
        tap(b);
        frames(1);
    }
    kit->tap(*hud->pauseButton()->node);
    EXPECT_TRUE(posted.names.empty());

    // Closing the missions screen gives the pause screen its buttons back.
    Mako::NotificationCenter::post("closeMissionsInGame");
    posted.names.clear();
    tap(hud->restartButton());
    EXPECT_EQ(posted.names, std::vector<std::string>{"gameRestart"});
}

TEST_F(Hud, TheHudsPauseButtonDoesNothingWhileThePauseScreenIsOpen) {
    showRun();
    openPause();
    posted.names.clear();
    // Where it was last drawn, as the counters' movie left.
    kit->tap(*hud->pauseButton()->node);
    EXPECT_TRUE(posted.names.empty());
}

// The pause movie's closing animation ends the pause screen from inside its own completion; it
// is deleted at the start of the next update (read under AddressSanitizer).
TEST_F(Hud, AResumedPauseScreenPlaysOutThenGoes) {
    showRun();
    openPause();
    hud->resume();
    EXPECT_FALSE(hud->veil().visible);
    EXPECT_EQ(hud->pauseButton()->listener, hud.get());
    EXPECT_FALSE(hud->pauseBox()->visible);
    EXPECT_FALSE(hud->missionList()->container()->visible);
    EXPECT_EQ(hud->pauseMovie()->currentAnimation->name, "hide");
    EXPECT_EQ(hud->hudMovie().currentAnimation->name, "show");
    // No longer listening: the missions' closing means nothing to it now.
    posted.names.clear();
    int updates = 0;
    while (hud->pauseScreenOpen() && updates < 20) {
        frames(1);
        ++updates;
    }
    EXPECT_FALSE(hud->pauseScreenOpen());
    frames(2);
    EXPECT_EQ(hud->root()->children(),
              (std::vector<Mako::Sprite*>{hud->hudMovie().root, hud->itemLabel().root()}));
    EXPECT_EQ(hud->pauseLayer()->children(),
              std::vector<Mako::Sprite*>{const_cast<Mako::Sprite*>(&hud->veil())});
}

TEST_F(Hud, PausingAgainWhileThePauseScreenClosesLeavesOneWorkingPauseScreen) {
    showRun();
    openPause();
    const float* restartCorners = hud->restartButton()->node->corners;
    const float x = restartCorners[0] + 10.0f;
    const float y = restartCorners[1] + 10.0f;
    hud->resume();
    frames(1);
    ASSERT_TRUE(hud->pauseScreenOpen()) << "still closing";
    const Mako::SkeletonMovie* closing = hud->pauseMovie();
    hud->pause();
    EXPECT_NE(hud->pauseMovie(), closing);
    frames(6);
    // One pause screen drawn, its missions on show.
    int pauseMovies = 0;
    for (const Mako::Sprite* child : hud->pauseLayer()->children()) {
        pauseMovies += child == hud->pauseMovie()->root ? 1 : 0;
    }
    EXPECT_EQ(pauseMovies, 1);
    EXPECT_EQ(hud->pauseLayer()->children().size(), 2u) << "veil, pause screen";
    EXPECT_TRUE(hud->pauseBox()->visible);
    EXPECT_TRUE(hud->missionList()->container()->visible);
    // A tap on the restart button restarts once: no button of the old screen answers.
    posted.names.clear();
    kit->tapAt(x, y);
    EXPECT_EQ(posted.names, std::vector<std::string>{"gameRestart"});
}

// The exit button's click closes the pause screen through the game and the director (here, a
// listener that hides the HUD as they do); the click returns into a live button.
TEST_F(Hud, TheExitButtonClosingItsOwnScreenIsSafe) {
    showRun();
    openPause();
    Mako::Button* exit = hud->exitButton();
    bool closedDuringTheClick = false;
    during.heard = [&](const std::string& name) {
        if (name == "gameExit") {
            hud->hide();
            closedDuringTheClick = !hud->pauseScreenOpen() && exit->listener == nullptr;
        }
    };
    tap(exit);
    EXPECT_TRUE(closedDuringTheClick);
    EXPECT_EQ(posted.names.back(), "gameExit");
    EXPECT_FALSE(hud->veil().visible);
    EXPECT_EQ(hud->hudMovie().currentAnimation->name, "hide");
    frames(20);
    EXPECT_FALSE(hud->hudMovie().root->visible);
    EXPECT_EQ(hud->pauseButton()->listener, nullptr);
}

TEST_F(Hud, AHoldWithoutAPauseScreenResumesCleanly) {
    // A special's cut-in holds the run; the HUD's pause button resumes it.
    showRun();
    kit->tap(*hud->pauseButton()->node);
    EXPECT_EQ(posted.names, std::vector<std::string>{"togglePause"});
    hud->resume();
    EXPECT_FALSE(hud->pauseScreenOpen());
    EXPECT_FALSE(hud->veil().visible);
    EXPECT_EQ(hud->pauseButton()->listener, hud.get());
    frames(10);
}

TEST_F(Hud, TabletScreensShrinkAndSpreadBothMovies) {
    hud.reset();
    kit.reset();
    kit = RunaInGameTest::makeRunKit(RunaInGameTest::runMovies(), 1024, 768);
    ASSERT_TRUE(kit->ok());
    showRun();
    openPause();
    struct Case {
        const Mako::SkeletonMovie* movie;
        float spreadY;
    };
    for (const Case& c : {Case{&hud->hudMovie(), 1.5f}, Case{hud->pauseMovie(), 1.25f}}) {
        EXPECT_FLOAT_EQ(c.movie->positionFactorX, 1.0f);
        EXPECT_FLOAT_EQ(c.movie->positionFactorY, c.spreadY);
        EXPECT_FLOAT_EQ(c.movie->root->scaleX, 0.75f);
        EXPECT_FLOAT_EQ(c.movie->root->x, 360.0f);
    }
    EXPECT_FLOAT_EQ(hud->partyLabel().root()->x, -15.0f);
}

}  // namespace
}  // namespace game_hud_test
