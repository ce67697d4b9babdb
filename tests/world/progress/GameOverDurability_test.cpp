// Kills a process that plays game overs, each saving the player's record into the real key-value
// store, at random moments, many times over; after each kill the record read back at start-up is a
// whole one, never torn and never older than what an earlier kill left.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "engine/platform/Platform.h"
#include "platform/desktop/FilePlatform.h"
#include "tests/support/TempDir.h"
#include "tests/world/progress/helpers/GameOverRound.h"

extern char** environ;

namespace {

namespace PlayerStats = Runa::PlayerStats;
namespace MissionManager = Runa::MissionManager;

constexpr int kKills = 100;
// Bounds a hang only; the saver's first game over takes a few milliseconds.
constexpr int kStartTimeoutMs = 20000;

// Starts the saver on `folder`, its log thrown away; its first-save byte arrives on signalRead.
pid_t startSaver(const std::string& folder, int& signalRead) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) {
        return -1;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 3);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    const std::string saver = MAKO_GAME_OVER_SAVER;
    char* argv[] = {const_cast<char*>(saver.c_str()), const_cast<char*>(folder.c_str()),
                    const_cast<char*>("3"), nullptr};
    pid_t pid = -1;
    if (posix_spawn(&pid, saver.c_str(), &actions, nullptr, argv, environ) != 0) {
        pid = -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    signalRead = fds[0];
    return pid;
}

bool waitForFirstSave(int signalRead) {
    pollfd waiting{signalRead, POLLIN, 0};
    char byte = 0;
    return poll(&waiting, 1, kStartTimeoutMs) == 1 && read(signalRead, &byte, 1) == 1;
}

bool anyFileNamed(const std::string& folder, const std::string& part) {
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().filename().string().find(part) != std::string::npos) {
            return true;
        }
    }
    return false;
}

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
        int signalRead = -1;
        const pid_t pid = startSaver(dir.path(), signalRead);
        ASSERT_GT(pid, 0) << "cannot start " << MAKO_GAME_OVER_SAVER;
        const bool started = waitForFirstSave(signalRead);
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(random)));
        ::kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        close(signalRead);
        ASSERT_TRUE(started) << "the saver never saved (kill " << kill << ")";
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the saver ended by itself with status " << status << " (kill " << kill << ")";

        killsMidSave += anyFileNamed(dir.path(), ".tmp-") ? 1 : 0;
        const int gameOvers = gameOversReadBack(dir.path());
        ASSERT_FALSE(anyFileNamed(dir.path(), ".corrupt-")) << "kill " << kill;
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
