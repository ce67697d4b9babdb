// The player's progress survives what the world does to it: a damaged settings file, a disk that
// is full when a game over saves, and a backend that dies or talks garbage in the middle of a sync.
// Each case is judged by the record on disk, read back as the next launch reads it.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/Platform.h"
#include "engine/resources/Params.h"
#include "game/world/progress/MissionManager.h"
#include "game/world/progress/PlayerStats.h"
#include "game/world/stage/RunStats.h"
#include "platform/desktop/FilePlatform.h"
#include "services/korapi/Client.h"
#include "services/social/Facebook.h"
#include "tests/platform/desktop/helpers/GameOverRound.h"
#include "tests/support/BackendServer.h"
#include "tests/support/KilledSaver.h"
#include "tests/support/TempDir.h"

extern char** environ;

// Named apart: the tests of this folder compile as one unit.
namespace progress_survives {
namespace {

namespace PlayerStats = Runa::PlayerStats;
namespace MissionManager = Runa::MissionManager;

// What a launch over a folder finds.
struct Launch {
    int gameOvers = 0;
    std::int32_t totalFruits = 0;
    std::int32_t bestRio = 0;
    std::string fansRio;
    // The record could not be read and was copied aside.
    bool backedUp = false;
};

// The game over the folder's store, from start-up to `play` (given the game's run statistics).
Launch launch(
    const std::string& folder,
    const std::function<void(Runa::RunStats&)>& play = [](Runa::RunStats&) {}) {
    FilePlatform files("", folder);
    Mako::setPlatform(&files);
    PlayerStats::clear();
    MissionManager::clear();
    MissionManager::parse(RunaTest::gameOverMissions());
    PlayerStats::init();
    PlayerStats::loadLocal();
    Runa::RunStats stats;
    stats.loadFansPerCity();
    play(stats);
    Launch found;
    found.gameOvers = MissionManager::get(RunaTest::kGameOversMission)->count;
    found.totalFruits = PlayerStats::getTotalFruits();
    found.bestRio = PlayerStats::getScore(PlayerStats::kScoreRio);
    found.fansRio = Mako::KeyValueStore::load("fans_rio");
    found.backedUp = !Mako::KeyValueStore::load(PlayerStats::kBackupKey).empty();
    PlayerStats::clear();
    MissionManager::clear();
    Mako::setPlatform(nullptr);
    return found;
}

// A folder whose store holds the record of `gameOvers` game overs, the first in Rio.
void playGameOvers(const std::string& folder, int gameOvers) {
    launch(folder, [gameOvers](Runa::RunStats& stats) {
        for (int round = 0; round < gameOvers; ++round) {
            RunaTest::playGameOver(stats, round);
        }
    });
}

// A damaged settings file keeps every value before the damage: the player's record and the
// per-city bests when the damage lies after them, the bests alone when it cuts the record.
TEST(ProgressSurvives, ADamagedSettingsFileKeepsWhatCanBeRead) {
    struct Case {
        const char* label;
        std::function<std::string(const std::string&)> damage;
        int gameOvers;  // read back; 0 when the record is lost
    };
    const Case cases[] = {
        {"bytes after the end", [](const std::string& f) { return f + "\x01\xfe{garbage"; }, 3},
        {"a member that is not a string",
         [](const std::string& f) { return "{\"aaa\": 12,\n" + f.substr(1); }, 3},
        {"a NUL byte after the record",
         [](const std::string& f) {
             return f.substr(0, f.size() - 3) + '\0' + f.substr(f.size() - 3);
         },
         3},
        {"cut inside the record", [](const std::string& f) { return f.substr(0, f.size() / 2); },
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        MakoTest::TempDir dir;
        testing::internal::CaptureStdout();
        playGameOvers(dir.path(), 3);
        // The record ("player_stats") is the store's last member, after the per-city bests.
        dir.write("settings.json", c.damage(dir.read("settings.json")));
        const Launch damaged = launch(dir.path());
        const Launch next = launch(dir.path());
        const std::string log = testing::internal::GetCapturedStdout();

        EXPECT_TRUE(MakoTest::anyFileNamed(dir.path(), "settings.json.corrupt-"));
        EXPECT_NE(log.find("[KeyValueStore] " + dir.file("settings.json") + " is damaged"),
                  std::string::npos)
            << log;
        for (const Launch& found : {damaged, next}) {
            EXPECT_EQ(found.gameOvers, c.gameOvers);
            EXPECT_EQ(found.totalFruits, c.gameOvers * RunaTest::kSeedsPerGameOver);
            EXPECT_NE(found.fansRio, "");
            EXPECT_FALSE(found.backedUp);
        }
    }
}

// Runs `program args...`, its standard output collected; its wait status.
int runCollectingOutput(const std::vector<std::string>& args, std::string& output) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) {
        return -1;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    std::vector<char*> argv;
    for (const std::string& arg : args) {
        argv.push_back(const_cast<char*>(arg.c_str()));
    }
    argv.push_back(nullptr);
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, args[0].c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    char buffer[4096];
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) {
        output.append(buffer, static_cast<std::size_t>(n));
    }
    close(fds[0]);
    int status = -1;
    if (spawned == 0) {
        waitpid(pid, &status, 0);
    }
    return status;
}

// A game over on a full disk: the save fails, the store file keeps the last record whole, the log
// says why, and the game plays on with the new values in memory.
TEST(ProgressSurvives, AFullDiskKeepsTheOldRecordAndTheGameRunsOn) {
    MakoTest::TempDir dir;
    testing::internal::CaptureStdout();
    playGameOvers(dir.path(), 2);
    testing::internal::GetCapturedStdout();
    const std::string before = dir.read("settings.json");
    // The record of the long mission list is some 20 KiB: no file that size can be written.
    constexpr int kLargestFile = 4096;
    ASSERT_GT(before.size(), 2u * kLargestFile);

    std::string output;
    const int status = runCollectingOutput(
        {MAKO_FULL_DISK_SAVER, dir.path(), std::to_string(kLargestFile)}, output);
    ASSERT_TRUE(WIFEXITED(status)) << "status " << status << "\n" << output;
    EXPECT_EQ(WEXITSTATUS(status), 0) << output;
    EXPECT_NE(output.find("[KeyValueStore] cannot save " + dir.file("settings.json") +
                          ": File too large"),
              std::string::npos)
        << output;
    EXPECT_NE(output.find("[FullDiskSaver] played on: 3 game overs"), std::string::npos) << output;

    EXPECT_EQ(dir.read("settings.json"), before);
    EXPECT_FALSE(MakoTest::anyFileNamed(dir.path(), ".tmp-"));
    testing::internal::CaptureStdout();
    const Launch next = launch(dir.path());
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(next.gameOvers, 2);
    EXPECT_FALSE(next.backedUp);
}

constexpr const char* kAppId = "runa-survive-test";
constexpr const char* kAppKey = "survive-test-key-51aa";
constexpr auto kHangLimit = std::chrono::seconds(15);

bool pumpUntil(const std::function<bool()>& finished) {
    const auto deadline = std::chrono::steady_clock::now() + kHangLimit;
    while (!finished()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        KORAPI::updateAll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

void pumpFor(std::chrono::milliseconds time) {
    const auto deadline = std::chrono::steady_clock::now() + time;
    pumpUntil([deadline] { return std::chrono::steady_clock::now() > deadline; });
}

// How the backend fails during a logged-in player's sync after a game over.
enum class Failure { Garbage, Drop, KilledDuringTheFetch, KilledDuringTheUpdate };

// A launch logged in to the social network, its backend `server`, that plays one game over and
// runs its sync to the end, the server failing as asked on the way.
void gameOverAndSync(const std::string& folder, const std::string& player,
                     MakoTest::BackendServer& server, std::optional<Failure> failure, int round) {
    Mako::Params::clear();
    Mako::Params::merge(R"({"debug":false,"korapi_rel_url":")" + server.url() +
                        R"(","korapi_rel_key":")" + kAppKey + R"(","korapi_rel_id":")" + kAppId +
                        R"("})");
    Facebook::userId = player;
    Facebook::userName = "Bia";
    launch(folder, [&](Runa::RunStats& stats) {
        PlayerStats::record().client->connectTimeoutMs = 2000;
        PlayerStats::record().client->totalTimeoutMs = 3000;
        const char* mode = !failure                       ? "none"
                           : *failure == Failure::Garbage ? "garbage"
                           : *failure == Failure::Drop    ? "drop"
                                                          : "slow";
        // Slow answers keep each request under way long enough to kill the server during it.
        ASSERT_TRUE(server.setMode(mode, 0.5));
        RunaTest::playGameOver(stats, round);
        if (failure == Failure::KilledDuringTheUpdate) {
            // The fetch found the player's document: the merge is saved and the update sent.
            ASSERT_TRUE(pumpUntil([] { return !PlayerStats::record()._id.empty(); }));
        }
        if (failure == Failure::KilledDuringTheFetch || failure == Failure::KilledDuringTheUpdate) {
            pumpFor(std::chrono::milliseconds(150));
            ASSERT_TRUE(PlayerStats::isSyncing());
            server.kill();
        }
        ASSERT_TRUE(pumpUntil([] { return !PlayerStats::isSyncing(); }));
    });
    Facebook::clearUser();
    Mako::Params::clear();
}

TEST(ProgressSurvives, ABackendThatDiesOrTalksGarbageMidSyncLeavesTheRecordWhole) {
    const std::pair<const char*, Failure> cases[] = {
        {"garbage", Failure::Garbage},
        {"drop", Failure::Drop},
        {"killed during the update", Failure::KilledDuringTheUpdate},
        {"killed during the fetch", Failure::KilledDuringTheFetch},
    };
    // A server takes seconds to start: one serves until a case kills it.
    std::unique_ptr<MakoTest::BackendServer> server;
    int player = 0;
    for (const auto& [label, failure] : cases) {
        SCOPED_TRACE(label);
        if (!server) {
            server = std::make_unique<MakoTest::BackendServer>(kAppId, kAppKey);
        }
        ASSERT_TRUE(server->running());
        MakoTest::TempDir dir;
        const std::string fbid = "survivor-" + std::to_string(++player);
        testing::internal::CaptureStdout();
        // A first game over's sync makes the player's document.
        gameOverAndSync(dir.path(), fbid, *server, std::nullopt, 0);
        gameOverAndSync(dir.path(), fbid, *server, failure, 1);
        const Launch next = launch(dir.path());
        testing::internal::GetCapturedStdout();
        if (failure == Failure::KilledDuringTheFetch || failure == Failure::KilledDuringTheUpdate) {
            server.reset();
        }

        EXPECT_EQ(next.gameOvers, 2);
        EXPECT_EQ(next.totalFruits, 2 * RunaTest::kSeedsPerGameOver);
        EXPECT_NE(next.fansRio, "");
        EXPECT_FALSE(next.backedUp);
        EXPECT_FALSE(MakoTest::anyFileNamed(dir.path(), ".corrupt-"));
        EXPECT_FALSE(MakoTest::anyFileNamed(dir.path(), ".tmp-"));
    }
}

}  // namespace
}  // namespace progress_survives
