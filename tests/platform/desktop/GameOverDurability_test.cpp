// Kills a process that plays game overs, each saving the player's record into the real key-value
// store, at random moments, many times over; after each kill the record read back at start-up is a
// whole one, never torn and never older than what an earlier kill left.
#include <chrono>
#include <cstdio>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "engine/platform/Platform.h"
#include "platform/desktop/FilePlatform.h"
#include "tests/platform/desktop/helpers/GameOverRound.h"
#include "tests/support/KilledSaver.h"
#include "tests/support/TempDir.h"

// Named apart: the tests of this folder compile as one unit.
namespace game_over_durability {
namespace {

namespace PlayerStats = Runa::PlayerStats;
namespace MissionManager = Runa::MissionManager;

constexpr int kKills = 40;

// Starts the game over the store as a launch does; the number of game overs the record holds.
int gameOversReadBack(const std::string& folder) {
    FilePlatform files("", folder);
    Mako::setPlatform(&files);
    PlayerStats::clear();
    MissionManager::clear();
    MissionManager::parse(RunaTest::gameOverMissions());
    PlayerStats::init();
    PlayerStats::loadLocal();
    const int gameOvers = MissionManager::get(RunaTest::kGameOversMission)->count;
    EXPECT_EQ(Mako::KeyValueStore::load(PlayerStats::kBackupKey), "")
        << "the record could not be read back";
    EXPECT_EQ(PlayerStats::getTotalFruits(), gameOvers * RunaTest::kSeedsPerGameOver);
    EXPECT_EQ(PlayerStats::getCredits(), PlayerStats::getTotalFruits());
    EXPECT_EQ(PlayerStats::getTotalFans(), gameOvers * RunaTest::kFansPerGameOver);
    int missionsRaised = 0;
    for (const Runa::Mission* m : MissionManager::missions()) {
        missionsRaised += m->id == RunaTest::kGameOversMission ? 0 : m->count;
    }
    EXPECT_EQ(missionsRaised, gameOvers);
    PlayerStats::clear();
    MissionManager::clear();
    Mako::setPlatform(nullptr);
    return gameOvers;
}

TEST(GameOverDurability, AKillDuringTheSaveLeavesAWholeRecord) {
    MakoTest::TempDir dir;
    std::mt19937 random(std::random_device{}());
    std::uniform_int_distribution<int> delayMicroseconds(0, 4000);
    testing::internal::CaptureStdout();
    int lastSeen = 0;
    int killsMidSave = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        const MakoTest::KilledSaver saver = MakoTest::killSaverWhileSaving(
            MAKO_GAME_OVER_SAVER, dir.path(), std::chrono::microseconds(delayMicroseconds(random)),
            true);
        ASSERT_TRUE(saver.started) << "the saver never saved (kill " << kill << ")";
        ASSERT_TRUE(saver.killed) << "the saver ended by itself with status " << saver.status
                                  << " (kill " << kill << ")";

        killsMidSave += MakoTest::anyFileNamed(dir.path(), ".tmp-") ? 1 : 0;
        const int gameOvers = gameOversReadBack(dir.path());
        ASSERT_FALSE(MakoTest::anyFileNamed(dir.path(), ".corrupt-")) << "kill " << kill;
        // Every kill comes after at least one more saved game over.
        EXPECT_GT(gameOvers, lastSeen) << "kill " << kill;
        lastSeen = gameOvers;
        if (testing::Test::HasFailure()) {
            break;
        }
    }
    testing::internal::GetCapturedStdout();
    std::printf("[Durability] %d kills, %d during a save, %d game overs saved\n", kKills,
                killsMidSave, lastSeen);
}

}  // namespace
}  // namespace game_over_durability
