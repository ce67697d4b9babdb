// The game session over a real stage of plain streets for every city: the special's cut-in and
// what ends it early, the roll for the bottle glider, the pause, the warning sign, the shake, the
// end of a run recorded in the player's record, restarts, exits, and a city that cannot be played.
#include "game/front/ingame/Game.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/SkeletonMovie.h"
#include "engine/audio/SoundChannel.h"
#include "engine/math/MathUtils.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Sprite.h"
#include "engine/text/BitmapText.h"
#include "game/front/ingame/GameHUD.h"
#include "game/front/ingame/ScreenGameOver.h"
#include "game/front/ingame/ScreenSpecial.h"
#include "game/front/widgets/ScreenBackdrop.h"
#include "game/world/cast/Hero.h"
#include "game/world/cast/HeroParty.h"
#include "game/world/city/LevelTable.h"
#include "game/world/entity/Entity.h"
#include "game/world/progress/MissionManager.h"
#include "game/world/progress/PlayerStats.h"
#include "game/world/progress/ShopManager.h"
#include "game/world/stage/RunStats.h"
#include "game/world/stage/Stage.h"
#include "services/analytics/Analytics.h"
#include "tests/support/RecordingAnalytics.h"
#include "tests/support/RunScreenKit.h"
#include "tests/support/StageDriver.h"
#include "tests/support/StageWorld.h"
#include "tests/support/TextBundle.h"

namespace game_test {
namespace {

using Runa::Game;
namespace PlayerStats = Runa::PlayerStats;

constexpr int kRio = 1;

// Every city's chunks as one plain street.
std::vector<MakoTest::TextFile> plainStreets() {
    std::vector<MakoTest::TextFile> files;
    for (const auto& [city, level] : Runa::levelTable()) {
        for (MakoTest::TextFile& file :
             MakoTest::chunkFiles(level, {}, MakoTest::streetChunk(1000, 600))) {
            files.push_back(std::move(file));
        }
    }
    return files;
}

// A draw of the random generator that makes the game's roll of 0 to 100 come out at `roll`.
std::int32_t drawFor(double roll) {
    return static_cast<std::int32_t>(std::min(roll / 100.0 * 2147483648.0, 2147483647.0));
}

class Session : public testing::Test {
  protected:
    void SetUp() override {
        Analytics::setClients(&analytics, &analytics);
        Runa::buildLevelTable();
        bundle = std::make_unique<MakoTest::TextBundle>(plainStreets());
        Runa::MissionManager::parse(R"([{"id":"score_1","desc":"score","target":5,"count":0},)"
                                    R"({"id":"earn_coins","desc":"coins","target":5,"count":0}])");
        PlayerStats::setTutorialDone();
        game = std::make_unique<Game>();
        scene.addChild(game->root());
    }
    void TearDown() override {
        game.reset();
        bundle.reset();
        Analytics::setClients(nullptr, nullptr);
        Mako::setMasterVolume(1.0f);
        RunaInGameTest::clearRunState();
    }

    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            seams.tick();
            game->update();
        }
    }
    // A game in Rio de Janeiro, its run going for a few frames.
    void play(int city = kRio) {
        ASSERT_TRUE(game->startGame(city));
        frames(5);
        analytics.calls.clear();
    }
    // The roll of every special from now on.
    void rollAlways(double roll) {
        const std::int32_t draw = drawFor(roll);
        Mako::MathUtils::setGenerator([](std::uint32_t) {}, [draw] { return draw; });
    }
    void post(const char* name, void* object = nullptr) {
        Mako::NotificationCenter::post(name, object);
    }
    std::vector<std::string> events() const { return MakoTest::sessionEvents(analytics); }
    const Mako::SkeletonMovie& cutIn() const { return game->specialScreen().movie(); }

    std::unique_ptr<MakoTest::ScreenKit> kit = RunaInGameTest::makeRunKit();
    MakoTest::PinnedSeams seams{7};
    MakoTest::RecordingAnalytics analytics;
    std::unique_ptr<MakoTest::TextBundle> bundle;
    Mako::Sprite scene;
    std::unique_ptr<Game> game;
};

TEST_F(Session, AGameStartsARunOnTheCitysStageBelowItsScreens) {
    EXPECT_TRUE(game->fill().visible);
    ASSERT_TRUE(game->startGame(kRio));
    ASSERT_NE(game->stage(), nullptr);
    EXPECT_TRUE(game->stage()->running());
    EXPECT_TRUE(game->sessionActive());
    EXPECT_TRUE(game->gameRunning());
    EXPECT_FALSE(game->fill().visible);
    EXPECT_EQ(game->runStats().city, kRio);
    // The stage, the fill, the warning sign, then the HUD, the game-over board, the cut-in and the
    // pause screen.
    const std::vector<Mako::Sprite*>& children = game->root()->children();
    ASSERT_EQ(children.size(), 7u);
    EXPECT_EQ(children[0]->children(), std::vector<Mako::Sprite*>{game->stage()->root()});
    EXPECT_EQ(children[3], game->hud().root());
    EXPECT_EQ(children[4], game->gameOverScreen().root());
    EXPECT_EQ(children[5], game->specialScreen().root());
    EXPECT_EQ(children[6], game->hud().pauseLayer());
    EXPECT_EQ(events(), std::vector<std::string>{"logTimedEvent game id:rio"});
    // The counters follow the run from its first frame.
    frames(1);
    EXPECT_EQ(game->hud().partyLabel().text(), "1");
}

// A cut-in cut short by the end of its run: no special follows, and the cut-in leaves. The exit
// comes from the pause screen opened over the cut-in; the special must not start on the deleted
// stage.
TEST_F(Session, ACutInEndsWithItsRun) {
    enum class End { Exit, GameOver, Restart };
    for (End end : {End::Exit, End::GameOver, End::Restart}) {
        SCOPED_TRACE(static_cast<int>(end));
        rollAlways(90.0);
        play();
        post("activateSpecial");
        ASSERT_EQ(game->specialCountdown(), Game::kSpecialFrames);
        ASSERT_TRUE(game->paused());
        frames(10);
        switch (end) {
            case End::Exit:
                post("togglePause");
                ASSERT_TRUE(game->hud().pauseScreenOpen());
                game->exitGame();
                EXPECT_EQ(game->stage(), nullptr);
                break;
            case End::GameOver:
                game->stage()->gameOver();
                EXPECT_FALSE(game->gameRunning());
                break;
            case End::Restart:
                post("gameRestart");
                EXPECT_FALSE(game->paused());
                break;
        }
        EXPECT_EQ(game->specialCountdown(), 0);
        EXPECT_EQ(cutIn().currentAnimation->name, "hide");
        frames(Game::kSpecialFrames + 10);
        EXPECT_FALSE(game->specialScreen().root()->visible);
        EXPECT_EQ(game->runStats().specialKind, 0) << "no special started";
        game->exitGame();
    }
}

// The place of `node` in the order the scene under `root` is drawn; -1 when it is not there.
int drawnAt(const Mako::Sprite& root, const Mako::Sprite* node) {
    int at = 0;
    std::function<bool(const Mako::Sprite&)> walk = [&](const Mako::Sprite& s) {
        if (&s == node) {
            return true;
        }
        ++at;
        for (const Mako::Sprite* child : s.children()) {
            if (walk(*child)) {
                return true;
            }
        }
        return false;
    };
    return walk(root) ? at : -1;
}

// The HUD's pause button during a cut-in opens the pause screen, its veil first, over the cut-in.
TEST_F(Session, APauseOpenedDuringACutInIsDrawnOverIt) {
    rollAlways(90.0);
    play();
    post("activateSpecial");
    frames(5);
    post("togglePause");
    ASSERT_TRUE(game->hud().pauseScreenOpen());
    ASSERT_TRUE(game->specialScreen().root()->visible);
    frames(20);
    const Mako::Sprite& root = *game->root();
    const int cutInAt = drawnAt(root, cutIn().root);
    ASSERT_GE(cutInAt, 0);
    EXPECT_GT(drawnAt(root, &game->hud().veil()), cutInAt);
    EXPECT_GT(drawnAt(root, game->hud().pauseMovie()->root), cutInAt);
    EXPECT_TRUE(game->hud().veil().visible);
}

TEST_F(Session, ASpecialStartsOnlyOnARunGoing) {
    post("activateSpecial");
    EXPECT_EQ(game->specialCountdown(), 0) << "before any game";
    play();
    game->stage()->gameOver();
    post("activateSpecial");
    EXPECT_EQ(game->specialCountdown(), 0) << "after the game over";
    EXPECT_FALSE(game->specialScreen().root()->visible);
}

// Asked for between two frames, the cut-in holds the stage for 60 updates, and the special
// starts in the update that ends the hold.
TEST_F(Session, TheCutInHoldsTheRunThenTheSpecialStarts) {
    rollAlways(90.0);
    play();
    post("activateSpecial");
    EXPECT_TRUE(game->specialScreen().root()->visible);
    int held = 0;
    for (int update = 1; update <= Game::kSpecialFrames; ++update) {
        const float speed = Runa::runSpeed;
        frames(1);
        held += Runa::runSpeed == speed ? 1 : 0;
        ASSERT_EQ(game->runStats().specialKind != 0, update == Game::kSpecialFrames) << update;
    }
    EXPECT_EQ(held, Game::kSpecialFrames);
    EXPECT_FALSE(game->paused());
    EXPECT_EQ(game->runStats().specialKind, 1) << "Rio de Janeiro's kite";
    EXPECT_EQ(cutIn().currentAnimation->name, "hide");
}

TEST_F(Session, TheRollGivesTheBottleGliderUpToFortyOfAHundred) {
    struct Case {
        double roll;
        bool bottle;
    };
    const Case cases[] = {{0.0, true},
                          {40.99, true},
                          {41.0, false},
                          {99.5, false},
                          // The generator's very top rounds to exactly 100.
                          {100.0, false}};
    for (const Case& c : cases) {
        rollAlways(c.roll);
        play();
        post("activateSpecial");
        EXPECT_EQ(game->specialIsBottle(), c.bottle) << c.roll;
        EXPECT_EQ(game->runStats().specialsUsed, 1) << c.roll;
        frames(Game::kSpecialFrames);
        EXPECT_EQ(game->runStats().specialKind, c.bottle ? 5 : 1) << c.roll;
        game->exitGame();
    }
}

// A pause asked for while the cut-in holds the run, by the HUD's pause button or by the window
// losing the focus, pauses: the pause screen opens and the cut-in waits under it where it was.
// Resuming returns to the cut-in, which plays out its frames, and the special starts after it.
TEST_F(Session, APauseDuringTheCutInWaitsAndTheCutInGoesOnAfterIt) {
    for (const char* asked : {"togglePause", "applicationWillResignActive"}) {
        SCOPED_TRACE(asked);
        rollAlways(90.0);
        play();
        post("activateSpecial");
        frames(5);
        post(asked);
        ASSERT_TRUE(game->hud().pauseScreenOpen());
        EXPECT_EQ(events(), std::vector<std::string>{"logEvent game_pause"});
        EXPECT_FLOAT_EQ(Mako::getMasterVolume(), 0.25f);
        const float speed = Runa::runSpeed;
        // Five frames into the cut-in its veil is still fading in.
        const float veilAt = game->specialScreen().dim().sprite()->color.getAlpha();
        ASSERT_LT(veilAt, game->specialScreen().dim().target());
        frames(3 * Game::kSpecialFrames);
        EXPECT_TRUE(game->paused());
        EXPECT_EQ(Runa::runSpeed, speed) << "the run waits";
        EXPECT_EQ(game->specialCountdown(), Game::kSpecialFrames - 5) << "so does the cut-in";
        EXPECT_EQ(game->specialScreen().dim().sprite()->color.getAlpha(), veilAt);
        EXPECT_EQ(cutIn().currentAnimation->name, "show");
        EXPECT_EQ(game->runStats().specialKind, 0);

        post("togglePause");
        EXPECT_FALSE(game->hud().veil().visible);
        EXPECT_TRUE(game->paused()) << "the cut-in still holds the run";
        EXPECT_FLOAT_EQ(Mako::getMasterVolume(), 1.0f);
        frames(Game::kSpecialFrames - 6);
        EXPECT_TRUE(game->paused());
        EXPECT_EQ(game->runStats().specialKind, 0);
        frames(1);
        EXPECT_FALSE(game->paused());
        EXPECT_EQ(game->runStats().specialKind, 1) << "Rio de Janeiro's kite";
        EXPECT_EQ(events(),
                  (std::vector<std::string>{"logEvent game_pause", "logEvent game_resume"}));
        game->exitGame();
    }
}

// The tutorial's hint holds the run as the cut-in does: a pause asked for then pauses, and the
// hint still holds the run once the pause screen is left, until the player's press lets it go.
// A press during the pause (a touch on the street under the pause screen) does not start the run.
TEST_F(Session, APauseDuringTheTutorialsHoldWaitsForThePlayersPress) {
    play();
    post("pauseTutorial");
    post("togglePause");
    ASSERT_TRUE(game->hud().pauseScreenOpen());
    post("resumeTutorial");
    EXPECT_TRUE(game->paused()) << "the pause screen still holds the run";
    post("pauseTutorial");
    post("togglePause");
    EXPECT_FALSE(game->hud().veil().visible);
    EXPECT_TRUE(game->paused()) << "the hint still holds the run";
    post("resumeTutorial");
    EXPECT_FALSE(game->paused());
    EXPECT_EQ(events(), (std::vector<std::string>{"logEvent game_pause", "logEvent game_resume"}));
}

// A touch on a screen drawn over the run never reaches the runners: neither a touch on an empty
// spot of the pause screen nor the press on its resume button is a jump, now or once the run goes
// on, and nor is a touch during the special's cut-in. The tutorial's hint is no such screen: its
// tap is the jump.
TEST_F(Session, ATouchOnAScreenOverTheRunIsNoJump) {
    rollAlways(90.0);
    play();
    const auto queued = [this] {
        return MakoTest::queuedTouches(*game->stage()->party().playerHero());
    };
    const std::vector<Runa::JumpInput> tapped = {Runa::JumpInput::Press, Runa::JumpInput::Release};

    post("togglePause");
    frames(30);
    kit->render(scene);
    ASSERT_NE(game->hud().resumeButton(), nullptr);
    kit->tapAt(40.0f, 500.0f);
    EXPECT_TRUE(game->hud().pauseScreenOpen()) << "an empty spot of the pause screen";
    kit->tap(*game->hud().resumeButton()->node);
    EXPECT_FALSE(game->paused());
    EXPECT_EQ(queued(), std::vector<Runa::JumpInput>{});

    post("activateSpecial");
    kit->tapAt(480.0f, 300.0f);
    frames(Game::kSpecialFrames);
    ASSERT_EQ(game->runStats().specialKind, 1) << "Rio de Janeiro's kite";
    EXPECT_EQ(queued(), std::vector<Runa::JumpInput>{});

    game->exitGame();
    play();
    post("pauseTutorial");
    kit->tapAt(480.0f, 300.0f);
    EXPECT_EQ(queued(), tapped);
}

TEST_F(Session, ThePauseScreenHoldsTheRunAndTheVolume) {
    play();
    post("togglePause");
    EXPECT_TRUE(game->paused());
    EXPECT_TRUE(game->hud().pauseScreenOpen());
    EXPECT_FLOAT_EQ(Mako::getMasterVolume(), 0.25f);
    post("togglePause");
    EXPECT_FALSE(game->paused());
    EXPECT_FLOAT_EQ(Mako::getMasterVolume(), 1.0f);
    // The tutorial holds and lets go without the pause screen.
    post("pauseTutorial");
    EXPECT_TRUE(game->paused());
    post("resumeTutorial");
    EXPECT_FALSE(game->paused());
    EXPECT_EQ(events(), (std::vector<std::string>{"logEvent game_pause", "logEvent game_resume"}));
    // Leaving the application pauses a run, but not the game-over board.
    post("applicationWillResignActive");
    EXPECT_TRUE(game->hud().pauseScreenOpen());
    post("togglePause");
    game->stage()->gameOver();
    post("applicationWillResignActive");
    EXPECT_FALSE(game->paused());
}

TEST_F(Session, TheWarningSignStandsByTheHazardsHeightAndBlinks) {
    play();
    struct Case {
        float y;
        float signY;
    };
    for (const Case& c :
         {Case{349.0f, 140.0f}, Case{350.0f, 270.0f}, Case{550.0f, 270.0f}, Case{551.0f, 420.0f}}) {
        Runa::Entity hazard;
        hazard.box = {0.0f, c.y - 10.0f, 20.0f, 20.0f};
        post("showWarning", &hazard);
        EXPECT_FLOAT_EQ(game->warningSign().x, 860.0f);
        EXPECT_FLOAT_EQ(game->warningSign().y, c.signY) << c.y;
        EXPECT_TRUE(game->warningSign().visible);
        // Another warning meanwhile changes nothing.
        Runa::Entity other;
        other.box = {0.0f, 900.0f, 20.0f, 20.0f};
        std::vector<int> shown;
        for (int update = 1; update <= Game::kWarningFrames + 5; ++update) {
            if (update == 3) {
                post("showWarning", &other);
            }
            frames(1);
            if (game->warningSign().visible) {
                shown.push_back(update);
            }
        }
        EXPECT_FLOAT_EQ(game->warningSign().y, c.signY);
        // Three frames off, three on, from the count of 39 down to 1.
        std::vector<int> expected;
        for (int update = 1; update < Game::kWarningFrames; ++update) {
            if ((Game::kWarningFrames - update) % 6 < 3) {
                expected.push_back(update);
            }
        }
        EXPECT_EQ(shown, expected);
    }
}

TEST_F(Session, TheScoreLandingShakesThePictureForTwentyFrames) {
    play();
    post("earthquake");
    for (int update = 1; update <= Game::kShakeFrames; ++update) {
        frames(1);
        const float reach = static_cast<float>(Game::kShakeFrames - update) * 0.5f;
        ASSERT_LE(std::fabs(game->root()->x), reach) << update;
        ASSERT_LE(std::fabs(game->root()->y), reach) << update;
    }
    EXPECT_EQ(game->root()->x, 0.0f);
    EXPECT_EQ(game->root()->y, 0.0f);
}

TEST_F(Session, TheEndOfARunIsRecordedOnceAndShown) {
    Runa::ShopManager::buy("p2");
    PlayerStats::setEquippedItem(2);
    play();
    Runa::RunStats& stats = game->runStats();
    stats.seeds = 480;
    for (int fan = 0; fan < 3; ++fan) {
        stats.addFans(1, 0);
    }
    analytics.calls.clear();
    game->stage()->gameOver();
    EXPECT_FALSE(game->gameRunning());
    EXPECT_TRUE(game->sessionActive()) << "the board offers a restart";
    // The score checked once: the score mission counts one run.
    EXPECT_EQ(Runa::MissionManager::get("score_1")->count, 1);
    EXPECT_EQ(game->gameOverScreen().scoreLabel().text(), "510");
    EXPECT_EQ(game->gameOverScreen().seedsLabel().text(), "480");
    EXPECT_EQ(game->gameOverScreen().fansLabel().text(), "3");
    EXPECT_TRUE(game->gameOverScreen().shown());
    EXPECT_EQ(PlayerStats::getScore(PlayerStats::kScoreRio), 510);
    EXPECT_EQ(PlayerStats::getTotalFruits(), 480);
    EXPECT_EQ(PlayerStats::getTotalFans(), 3);
    EXPECT_EQ(Mako::KeyValueStore::load("fans_rio"), "4");
    EXPECT_FALSE(Runa::ShopManager::isPurchased("p2"));
    EXPECT_EQ(PlayerStats::getEquippedItem(), 0);
    EXPECT_FLOAT_EQ(Mako::getMasterVolume(), 1.0f);
    // Saved in the player's record on disk.
    EXPECT_NE(Mako::KeyValueStore::load(PlayerStats::kStoreKey).find("510"), std::string::npos);
    EXPECT_EQ(events(), std::vector<std::string>{"logEvent gameOver id:rio,score:510"});
    EXPECT_EQ(game->hud().hudMovie().currentAnimation->name, "hide");
    // The board runs its steps from here.
    frames(40);
    EXPECT_EQ(game->gameOverScreen().movie().currentAnimation->name, "step1");
}

// A purchase waits in the record, across launches, for a match: the match's start takes it off the
// record and its item stays in use until the match ends.
TEST_F(Session, AMatchStartSpendsTheWaitingPurchaseAndKeepsItsItem) {
    PlayerStats::setCredits(300);
    ASSERT_TRUE(Runa::ShopManager::buy("p2"));
    ASSERT_EQ(Runa::ShopManager::purchasedItem(), 2);
    play();
    EXPECT_FALSE(Runa::ShopManager::isPurchased("p2"));
    EXPECT_EQ(Mako::KeyValueStore::load(Runa::ShopManager::kProductsKey),
              Runa::ShopManager::serialize());
    EXPECT_EQ(PlayerStats::getEquippedItem(), 2);
    EXPECT_EQ(game->hud().itemLabel().text(), "desc2");
    EXPECT_EQ(PlayerStats::getCredits(), 200);
}

TEST_F(Session, PastTenThousandSeedsEveryGameOverCountsTowardTheCoinsMission) {
    struct Case {
        int before;
        int seeds;
        int count;
    };
    // 9880 + 120 is 10000: not past it.
    for (const Case& c : {Case{9880, 120, 0}, Case{9881, 120, 1}, Case{20000, 0, 1}}) {
        Runa::MissionManager::resetAll();
        PlayerStats::setTotalFruits(c.before);
        play();
        game->runStats().seeds = c.seeds;
        game->stage()->gameOver();
        EXPECT_EQ(Runa::MissionManager::get("earn_coins")->count, c.count) << c.before;
        game->exitGame();
    }
}

TEST_F(Session, ARestartKeepsTheStageAndStartsARunAgain) {
    play();
    Runa::Stage* stage = game->stage();
    game->stage()->gameOver();
    frames(3);
    analytics.calls.clear();
    post("gameRestart");
    EXPECT_EQ(game->stage(), stage);
    EXPECT_TRUE(game->gameRunning());
    EXPECT_TRUE(game->stage()->running());
    EXPECT_FALSE(game->gameOverScreen().shown());
    EXPECT_EQ(game->hud().hudMovie().currentAnimation->name, "show");
    EXPECT_EQ(events(),
              (std::vector<std::string>{"logEvent game_restart", "logTimedEvent game id:rio"}));
    // From the pause screen: it closes as the new run starts.
    post("togglePause");
    post("gameRestart");
    EXPECT_FALSE(game->paused());
    EXPECT_EQ(game->hud().pauseMovie()->currentAnimation->name, "hide");
    EXPECT_EQ(game->stage(), stage);
}

TEST_F(Session, LeavingTheGameEndsItsStageAndItsPurchases) {
    Runa::ShopManager::buy("p1");
    PlayerStats::setEquippedItem(1);
    play();
    post("togglePause");
    // The exit button's request goes to the screen director as "openIntro".
    MakoTest::PostedNotifications posted;
    post("gameExit");
    EXPECT_EQ(posted.count("openIntro"), 1);
    game->exitGame();
    EXPECT_EQ(game->stage(), nullptr);
    EXPECT_FALSE(game->sessionActive());
    EXPECT_FALSE(game->gameRunning());
    EXPECT_TRUE(game->fill().visible);
    EXPECT_FALSE(game->hud().pauseScreenOpen());
    EXPECT_FALSE(Runa::ShopManager::isPurchased("p1"));
    EXPECT_EQ(PlayerStats::getEquippedItem(), 0);
    EXPECT_FLOAT_EQ(Mako::getMasterVolume(), 1.0f);
    EXPECT_EQ(events(), (std::vector<std::string>{"logEvent game_pause", "logEvent game_exit",
                                                  "endTimedEvent game id:rio"}));
    frames(30);
}

// A new city's stage prepared a few chunks a call, as the director does between frames: nothing
// is hung and no run starts meanwhile, and the run then starts on the stage prepared, built once.
// Another city asked for starts over; leaving the game drops a stage half prepared.
TEST_F(Session, TheRunStartsOnTheStagePreparedOverSeveralCalls) {
    const auto stagesBuilt = [](const std::string& out) {
        int count = 0;
        for (auto at = out.find("[Game] will create stage"); at != std::string::npos;
             at = out.find("[Game] will create stage", at + 1)) {
            ++count;
        }
        return count;
    };
    testing::internal::CaptureStdout();
    EXPECT_FALSE(game->prepareStage(kRio));
    game->exitGame();
    EXPECT_FALSE(game->prepareStage(kRio));
    int calls = 1;
    for (; !game->prepareStage(2) && calls < 100; ++calls) {
        EXPECT_EQ(game->stage(), nullptr);
        EXPECT_FALSE(game->sessionActive());
    }
    EXPECT_GT(calls, 2);
    ASSERT_TRUE(game->startGame(2));
    EXPECT_EQ(stagesBuilt(testing::internal::GetCapturedStdout()), 3);
    EXPECT_EQ(game->runStats().city, 2);
    EXPECT_TRUE(game->stage()->running());
    // The stage kept for a restart needs no preparing.
    EXPECT_TRUE(game->prepareStage(2));
}

TEST_F(Session, ACityThatCannotMakeARunStartsNothing) {
    // São Paulo's level files are all missing.
    std::vector<MakoTest::TextFile> files;
    for (MakoTest::TextFile& file : plainStreets()) {
        if (file.name.rfind("sp_", 0) != 0) {
            files.push_back(std::move(file));
        }
    }
    bundle.reset();
    bundle = std::make_unique<MakoTest::TextBundle>(files);
    EXPECT_FALSE(game->startGame(2));
    EXPECT_EQ(game->stage(), nullptr);
    EXPECT_FALSE(game->sessionActive());
    EXPECT_TRUE(game->fill().visible);
    EXPECT_TRUE(events().empty());
    EXPECT_FALSE(game->startGame(7)) << "no such city";
}

}  // namespace
}  // namespace game_test
