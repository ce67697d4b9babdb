// The player's progress survives what the world does to it: a damaged settings file, a disk that
// is full when a game over saves, a backend that dies or talks garbage in the middle of a sync, and
// a restart of the game between a purchase and its match. Each case is judged by the record on
// disk, read back as the next launch reads it.
#include <sys/wait.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <cjson/cJSON.h>
#include <gtest/gtest.h>

#include "engine/platform/Platform.h"
#include "engine/resources/Params.h"
#include "game/world/progress/MissionManager.h"
#include "game/world/progress/PlayerStats.h"
#include "game/world/progress/ShopManager.h"
#include "game/world/stage/RunStats.h"
#include "platform/desktop/FilePlatform.h"
#include "services/korapi/Client.h"
#include "services/social/Facebook.h"
#include "tests/platform/desktop/ShellTestSupport.h"
#include "tests/platform/desktop/helpers/GameOverRound.h"
#include "tests/support/BackendServer.h"
#include "tests/support/KilledSaver.h"
#include "tests/support/TempDir.h"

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
    const int status = ShellTest::runCollectingOutput(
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

// What the record on disk says of the shop: the credits, and each product's purchased flag in
// list order.
struct ShopRecord {
    int credits = -1;
    std::vector<int> purchased;
};

ShopRecord shopRecord(const std::string& folder) {
    FilePlatform files("", folder);
    Mako::setPlatform(&files);
    const std::string stats = Mako::KeyValueStore::load(PlayerStats::kStoreKey);
    const std::string products = Mako::KeyValueStore::load(Runa::ShopManager::kProductsKey);
    Mako::setPlatform(nullptr);
    ShopRecord found;
    if (cJSON* record = cJSON_Parse(stats.c_str())) {
        const cJSON* credits = cJSON_GetObjectItem(record, "credits");
        found.credits = cJSON_IsNumber(credits) ? credits->valueint : -1;
        cJSON_Delete(record);
    }
    if (cJSON* list = cJSON_Parse(products.c_str())) {
        const cJSON* product = nullptr;
        cJSON_ArrayForEach(product, list) {
            found.purchased.push_back(cJSON_GetObjectItem(product, "purchased")->valueint);
        }
        cJSON_Delete(list);
    }
    return found;
}

// The price of the shop's first product.
constexpr int kFirstPrice = 300;

// The game bought from its shop and was quit from there, the shop never closed: the next launch
// finds the purchase paid for and waiting for its match (its price plate gone, so the same tap buys
// nothing twice), and the record on disk says so before the restart and after it.
TEST(ProgressSurvives, APurchaseWaitsPaidForThroughARestart) {
    MakoTest::TempDir dir;
    dir.write("settings.json", R"({"player_stats": "{\"credits\": 1000, \"tutorial\": 0}"})");
    // The title's shop button once the menu acts, then the first product's price plate once the
    // shop has opened.
    const std::string taps = dir.write("taps.txt", "150 85 95\n260 800 256\n");
    const ShellTest::ScopedEnv folder("RUNA_DATA_DIR", dir.path().c_str());
    const ShellTest::ScopedEnv sound("ALSOFT_DRIVERS", "null");
    const auto launchGame = [&] {
        std::string output;
        const int status = ShellTest::runCollectingOutput(
            {MAKO_RUNA, "--headless", "--fast", "--seed", "1", "--language", "en", "--size",
             "960x540", "--frames", "280", "--taps", taps},
            output);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status << "\n"
                                                                   << output;
        return output;
    };

    const std::string first = launchGame();
    EXPECT_NE(first.find("[ShopManager] puchased 1 -"), std::string::npos) << first;
    const ShopRecord bought = shopRecord(dir.path());
    EXPECT_EQ(bought.credits, 1000 - kFirstPrice);
    ASSERT_FALSE(bought.purchased.empty());
    EXPECT_EQ(bought.purchased[0], 1);

    const std::string second = launchGame();
    EXPECT_EQ(second.find("[ShopManager] puchased"), std::string::npos) << second;
    const ShopRecord kept = shopRecord(dir.path());
    EXPECT_EQ(kept.credits, 1000 - kFirstPrice);
    EXPECT_EQ(kept.purchased, bought.purchased);
}

// What the record on disk says of one mission and of the runs' totals, read as the next launch
// reads them.
struct MissionRecord {
    bool achieved = false;
    std::int32_t totalFruits = -1;
    std::int32_t bestRio = -1;
};

MissionRecord missionRecord(const std::string& folder, const std::string& mission, int target) {
    FilePlatform files("", folder);
    Mako::setPlatform(&files);
    Runa::MissionManager::clear();
    Runa::MissionManager::parse(R"([{"id":")" + mission + R"(","desc":"","target":)" +
                                std::to_string(target) + R"(,"count":0}])");
    PlayerStats::clear();
    PlayerStats::init();
    PlayerStats::loadLocal();
    MissionRecord found;
    found.achieved = Runa::MissionManager::isAchieved(mission);
    found.totalFruits = PlayerStats::getTotalFruits();
    found.bestRio = PlayerStats::getScore(PlayerStats::kScoreRio);
    PlayerStats::clear();
    Runa::MissionManager::clear();
    Mako::setPlatform(nullptr);
    return found;
}

// A store whose record opens every city, has the jump hints seen, and counts `count` toward
// `mission`.
std::string settingsWithMissionCount(const std::string& mission, int count) {
    cJSON* progress = cJSON_CreateArray();
    cJSON* element = cJSON_CreateObject();
    cJSON_AddStringToObject(element, "id", mission.c_str());
    cJSON_AddNumberToObject(element, "count", count);
    cJSON_AddItemToArray(progress, element);
    char* progressText = cJSON_Print(progress);
    cJSON* record = cJSON_CreateObject();
    cJSON_AddNumberToObject(record, "unlockLevel", 3);
    cJSON_AddNumberToObject(record, "tutorial", 0);
    cJSON_AddStringToObject(record, "achievements", progressText);
    char* recordText = cJSON_Print(record);
    cJSON* store = cJSON_CreateObject();
    cJSON_AddStringToObject(store, PlayerStats::kStoreKey, recordText);
    char* storeText = cJSON_Print(store);
    const std::string settings = storeText;
    for (char* text : {progressText, recordText, storeText}) {
        cJSON_free(text);
    }
    for (cJSON* tree : {progress, record, store}) {
        cJSON_Delete(tree);
    }
    return settings;
}

// The game quit in the middle of a run, by its last frame or by SIGTERM (as Ctrl-C and a closed
// window end it, through the same way out): the mission achieved in the run, one kiosk short when
// it started, is on disk for the next launch; the unfinished run's seeds and score are not.
TEST(ProgressSurvives, AMissionAchievedInARunLeftUnfinishedStaysAchieved) {
    // The scripted player's road into Rio de Janeiro with seed 7: the title's play, the city's
    // play, a pause and its resume, then the jumps; its first kiosk comes before frame 1000, its
    // game over after frame 4000.
    constexpr const char* kRoad =
        "102 423 412\n126 427 475\n172 887 56\n192 518 435\n"
        "327 480 400\n439 480 400\n878 480 400\n";
    constexpr const char* kMission = "checkpoints_rio_1";
    constexpr int kTarget = 5;
    const std::string achieved = std::string("[MissionManager] achieved: ") + kMission;
    struct Case {
        const char* end;
        const char* frames;
        bool stopOnAchieved;
    };
    const Case cases[] = {
        {"its last frame", "1000", false},
        {"SIGTERM", "3000", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.end);
        MakoTest::TempDir dir;
        dir.write("settings.json", settingsWithMissionCount(kMission, kTarget - 1));
        const std::string taps = dir.write("taps.txt", kRoad);
        const ShellTest::ScopedEnv folder("RUNA_DATA_DIR", dir.path().c_str());
        const ShellTest::ScopedEnv sound("ALSOFT_DRIVERS", "null");
        ASSERT_FALSE(missionRecord(dir.path(), kMission, kTarget).achieved);

        std::string output;
        const int status = ShellTest::runCollectingOutput(
            {MAKO_RUNA, "--headless", "--fast", "--seed", "7", "--language", "en", "--size",
             "960x540", "--frames", c.frames, "--taps", taps},
            output, c.stopOnAchieved ? achieved : "");
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status << "\n"
                                                                   << output;
        ASSERT_NE(output.find(achieved), std::string::npos) << output;
        ASSERT_EQ(output.find("gameOver"), std::string::npos) << "the run was to end unfinished";

        const MissionRecord next = missionRecord(dir.path(), kMission, kTarget);
        EXPECT_TRUE(next.achieved) << dir.read("settings.json");
        EXPECT_EQ(next.totalFruits, 0);
        EXPECT_EQ(next.bestRio, 0);
    }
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
