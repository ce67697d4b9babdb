// The player's record: the local save and what reads it back, the tutorial flag, a stored record
// the game cannot read, the unlock rule, scores and the leaderboard's view.
#include <climits>
#include <string>
#include <vector>

#include <cjson/cJSON.h>
#include <gtest/gtest.h>

#include "engine/resources/Params.h"
#include "engine/resources/Resources.h"
#include "game/world/progress/MissionManager.h"
#include "game/world/progress/PlayerStats.h"
#include "services/social/Facebook.h"
#include "tests/support/MemoryPlatform.h"
#include "tests/support/ProgressTestSupport.h"

// Named apart: the tests of this folder compile as one unit.
namespace player_stats {
namespace {

namespace PlayerStats = Runa::PlayerStats;
namespace MissionManager = Runa::MissionManager;
using Runa::PlayerRecord;

// The stored text's members, in the order the record writes them.
const std::vector<std::string> kStoredOrder = {
    "score",     "scoreRio", "scoreSp",      "scoreBrasilia", "scoreManaus", "totalFruits",
    "totalFans", "credits",  "achievements", "items",         "tutorial",    "unlockLevel"};

class LocalRecord : public testing::Test {
  protected:
    void SetUp() override {
        MissionManager::parse(RunaTest::missionList({{"seeds_1", 1}, {"hit_castle", 3}, {"x", 2}}));
        PlayerStats::init();
    }
    void TearDown() override {
        PlayerStats::clear();
        MissionManager::clear();
        Mako::Resources::reset();
        Facebook::friends.clear();
    }

    // A fresh launch over the same store: the record as start-up leaves it.
    void relaunch() {
        PlayerStats::clear();
        MissionManager::resetAll();
        PlayerStats::init();
        PlayerStats::loadLocal();
    }

    std::string stored() { return platform.values[PlayerStats::kStoreKey]; }

    // The names of a JSON object's members, in order.
    static std::vector<std::string> memberNames(const std::string& text) {
        std::vector<std::string> names;
        cJSON* root = cJSON_Parse(text.c_str());
        for (const cJSON* m = root != nullptr ? root->child : nullptr; m != nullptr; m = m->next) {
            names.emplace_back(m->string);
        }
        cJSON_Delete(root);
        return names;
    }

    // A record with a value in every stored field.
    static void fillRecord() {
        PlayerStats::setScore(PlayerStats::kScoreRio, 310);
        PlayerStats::setScore(PlayerStats::kScoreSaoPaulo, 420);
        PlayerStats::setScore(PlayerStats::kScoreBrasilia, 530);
        PlayerStats::setScore(PlayerStats::kScoreManaus, 640);
        PlayerStats::addFruits(4321);
        PlayerStats::addFans(77);
        PlayerStats::addCredits(-300);
        PlayerStats::setTutorialDone();
        MissionManager::increase("seeds_1");
        MissionManager::increase("hit_castle");
    }

    RunaTest::MemoryPlatform platform;
    RunaTest::LogCapture log;
};

TEST_F(LocalRecord, EveryStoredFieldSurvivesARelaunch) {
    fillRecord();
    PlayerStats::saveLocal();
    const std::string text = stored();
    EXPECT_EQ(memberNames(text), kStoredOrder) << text;
    EXPECT_EQ(text.rfind("{\n\t\"score\":\t1900,\n\t\"scoreRio\":\t310,\n", 0), 0u) << text;

    relaunch();
    const PlayerRecord& r = PlayerStats::record();
    EXPECT_EQ(r.scoreRio, 310);
    EXPECT_EQ(r.scoreSp, 420);
    EXPECT_EQ(r.scoreBrasilia, 530);
    EXPECT_EQ(r.scoreManaus, 640);
    EXPECT_EQ(PlayerStats::getScore(PlayerStats::kScoreSum), 1900);
    EXPECT_EQ(r.totalFruits, 4321);
    EXPECT_EQ(r.totalFans, 77);
    EXPECT_EQ(r.credits, 4021);
    EXPECT_EQ(r.unlockLevel, 2);
    EXPECT_TRUE(PlayerStats::isTutorialDone());
    EXPECT_TRUE(MissionManager::isAchieved("seeds_1"));
    EXPECT_EQ(MissionManager::get("hit_castle")->count, 1);
    PlayerStats::saveLocal();
    EXPECT_EQ(stored(), text) << "a second save of the same record differs";
}

TEST_F(LocalRecord, TheIdentityIsNotStored) {
    Facebook::userId = "1001";
    Facebook::userName = "Ana";
    Facebook::accessToken = "secret-token";
    PlayerStats::syncUser();  // copies the identity, saves, fetches nothing (no backend here)
    Facebook::userId.clear();
    Facebook::userName.clear();
    Facebook::accessToken.clear();
    EXPECT_EQ(memberNames(stored()), kStoredOrder);
    for (const char* absent : {"1001", "Ana", "secret-token"}) {
        EXPECT_EQ(stored().find(absent), std::string::npos) << absent;
    }
}

TEST_F(LocalRecord, AbsentOrMistypedMembersLeaveTheirFields) {
    PlayerStats::setCredits(55);
    PlayerStats::addFans(3);
    platform.values[PlayerStats::kStoreKey] =
        R"({"credits":"9000","totalFans":[1],"scoreRio":120,"items":7,"unlockLevel":1.9})";
    PlayerStats::loadLocal();
    EXPECT_EQ(PlayerStats::getCredits(), 55);
    EXPECT_EQ(PlayerStats::getTotalFans(), 3);
    EXPECT_EQ(PlayerStats::getScore(PlayerStats::kScoreRio), 120);
    EXPECT_EQ(PlayerStats::getUnlockLevel(), 1);
    EXPECT_EQ(PlayerStats::record().items, "");
    EXPECT_TRUE(platform.values.count(PlayerStats::kBackupKey) == 0);
    // The next save writes an empty "items" string.
    PlayerStats::saveLocal();
    EXPECT_NE(stored().find("\"items\":\t\"\""), std::string::npos);
}

// The record stores 1 while the tutorial is still to do and 0 once it is done.
TEST_F(LocalRecord, TheTutorialIsDoneOnlyWhenStoredAsZero) {
    struct Case {
        const char* stored;
        bool doneBefore;
        bool doneAfter;
    };
    const Case cases[] = {
        {R"({"tutorial":0})", false, true},      {R"({"tutorial":1})", false, false},
        {R"({"tutorial":1})", true, false},      {R"({"score":0})", false, false},
        {R"({"score":0})", true, true},          {R"({"tutorial":"0"})", false, false},
        {R"({"tutorial":false})", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.stored << " over done=" << c.doneBefore);
        PlayerStats::clear();
        PlayerStats::init();
        if (c.doneBefore) {
            PlayerStats::setTutorialDone();
        }
        platform.values[PlayerStats::kStoreKey] = c.stored;
        PlayerStats::loadLocal();
        EXPECT_EQ(PlayerStats::isTutorialDone(), c.doneAfter);
        EXPECT_EQ(PlayerStats::needsTutorial(), !c.doneAfter);
    }
}

// A first save before the tutorial is done must not skip the tutorial on the next launch.
TEST_F(LocalRecord, ASaveBeforeTheTutorialKeepsItNeeded) {
    PlayerStats::saveLocal();
    relaunch();
    EXPECT_TRUE(PlayerStats::needsTutorial());
    PlayerStats::setTutorialDone();
    PlayerStats::saveLocal();
    relaunch();
    EXPECT_FALSE(PlayerStats::needsTutorial());
}

TEST_F(LocalRecord, ARecordThatCannotBeReadIsBackedUpBeforeAnythingIsSavedOverIt) {
    const char* cases[] = {
        R"({"score": 12, "credits": 3)",  // cut short
        R"([1, 2, 3])",
        R"("player")",
        "\x01\x02 not json",
        // A whole record followed by bytes that are not part of it.
        "{}x",
        R"({"a":1}/**/)",
        "{}}",
        R"({"credits":900,"scoreRio":40}, {"credits":1})",
    };
    for (const char* bad : cases) {
        SCOPED_TRACE(bad);
        platform.values.clear();
        PlayerStats::clear();
        MissionManager::resetAll();
        PlayerStats::init();
        platform.values[PlayerStats::kStoreKey] = bad;
        log.take();
        PlayerStats::loadLocal();
        EXPECT_NE(log.take().find("was copied to \"player_stats_backup\""), std::string::npos);
        EXPECT_EQ(platform.values[PlayerStats::kBackupKey], bad);
        EXPECT_EQ(PlayerStats::getCredits(), 0);
        EXPECT_EQ(PlayerStats::getScore(PlayerStats::kScoreSum), 0);
        EXPECT_TRUE(PlayerStats::needsTutorial());
        // The game goes on, and its next save keeps the backup.
        PlayerStats::addFruits(10);
        PlayerStats::saveLocal();
        EXPECT_EQ(platform.values[PlayerStats::kBackupKey], bad);
        relaunch();
        EXPECT_EQ(PlayerStats::getCredits(), 10);
    }
}

// Mission progress the game cannot read costs the missions only: every other member is read,
// the missions start over, and the stored record is kept aside as it was.
TEST_F(LocalRecord, ADamagedMissionTextResetsOnlyTheMissions) {
    const char* progress[] = {
        R"([{\"id\":)",                            // cut short
        R"({\"id\":\"seeds_1\"})",                 // not an array
        R"([{\"id\":\"seeds_1\",\"count\":1}]x)",  // bytes after the array
        R"([]/**/)",
    };
    for (const char* damaged : progress) {
        SCOPED_TRACE(damaged);
        const std::string bad =
            std::string(R"({"scoreRio":900,"totalFruits":7000,"totalFans":33,"credits":5000,)") +
            R"("achievements":")" + damaged + R"(","items":"kept","tutorial":0,"unlockLevel":2})";
        platform.values.clear();
        relaunch();
        MissionManager::increase("hit_castle");
        platform.values[PlayerStats::kStoreKey] = bad;
        log.take();
        PlayerStats::loadLocal();
        EXPECT_NE(log.take().find("was copied to \"player_stats_backup\"; the missions start over"),
                  std::string::npos);
        EXPECT_EQ(platform.values[PlayerStats::kBackupKey], bad);
        const PlayerRecord& r = PlayerStats::record();
        EXPECT_EQ(r.credits, 5000);
        EXPECT_EQ(r.unlockLevel, 2);
        EXPECT_EQ(r.scoreRio, 900);
        EXPECT_EQ(r.totalFruits, 7000);
        EXPECT_EQ(r.totalFans, 33);
        EXPECT_EQ(r.items, "kept");
        EXPECT_TRUE(PlayerStats::isTutorialDone());
        for (const Runa::Mission* m : MissionManager::missions()) {
            EXPECT_EQ(m->count, 0) << m->id;
        }
        // The next save keeps the numbers and the backup; the launch after reads them back.
        PlayerStats::saveLocal();
        EXPECT_EQ(platform.values[PlayerStats::kBackupKey], bad);
        relaunch();
        EXPECT_EQ(PlayerStats::getCredits(), 5000);
        EXPECT_EQ(PlayerStats::getUnlockLevel(), 2);
        EXPECT_EQ(PlayerStats::getScore(PlayerStats::kScoreRio), 900);
        EXPECT_EQ(platform.values[PlayerStats::kBackupKey], bad);
    }
}

// No counter of the record can be below 0: a stored one that is reads as a damaged member and
// leaves its field as it was, like a member of the wrong type.
TEST_F(LocalRecord, ANegativeCounterLeavesItsField) {
    const char* counters[] = {"score",       "scoreRio",  "scoreSp", "scoreBrasilia", "scoreManaus",
                              "totalFruits", "totalFans", "credits", "unlockLevel"};
    const std::string whole =
        R"({"scoreRio":11,"scoreSp":12,"scoreBrasilia":13,"scoreManaus":14,"totalFruits":15,)"
        R"("totalFans":16,"credits":17,"unlockLevel":1})";
    for (const char* counter : counters) {
        SCOPED_TRACE(counter);
        platform.values.clear();
        platform.values[PlayerStats::kStoreKey] = whole;
        relaunch();
        const PlayerRecord before = PlayerStats::record();
        for (const char* negative : {"-1", "-2147483648", "-1e30"}) {
            platform.values[PlayerStats::kStoreKey] =
                std::string("{\"") + counter + "\":" + negative + "}";
            log.take();
            PlayerStats::loadLocal();
            EXPECT_NE(log.take().find(std::string("\"") + counter + "\" is below 0"),
                      std::string::npos)
                << negative;
            for (const Runa::RecordNumber& number : Runa::kRecordNumbers) {
                EXPECT_EQ(PlayerStats::record().*number.field, before.*number.field)
                    << number.key << " after " << negative;
            }
            EXPECT_EQ(PlayerStats::getUnlockLevel(), before.unlockLevel) << negative;
        }
        EXPECT_EQ(platform.values.count(PlayerStats::kBackupKey), 0u);
    }
}

TEST_F(LocalRecord, CreditsUnlockCitiesAndSpendingNeverLocksThemAgain) {
    PlayerStats::setCredits(1999);
    PlayerStats::addFruits(1);
    EXPECT_EQ(PlayerStats::getUnlockLevel(), 1);
    PlayerStats::addCredits(-500);
    EXPECT_EQ(PlayerStats::getCredits(), 1500);
    EXPECT_EQ(PlayerStats::getUnlockLevel(), 1);
    PlayerStats::addCredits(4500);
    EXPECT_EQ(PlayerStats::getUnlockLevel(), 3);
    EXPECT_EQ(PlayerStats::getTotalFruits(), 1);
}

TEST_F(LocalRecord, TotalsStopAtTheLargestNumberInsteadOfWrapping) {
    PlayerStats::setTotalFruits(INT_MAX - 5);
    PlayerStats::setCredits(INT_MAX - 5);
    PlayerStats::addFruits(100);
    PlayerStats::addFans(INT_MAX);
    PlayerStats::addFans(1);
    EXPECT_EQ(PlayerStats::getTotalFruits(), INT_MAX);
    EXPECT_EQ(PlayerStats::getCredits(), INT_MAX);
    EXPECT_EQ(PlayerStats::getTotalFans(), INT_MAX);
}

TEST_F(LocalRecord, AScoreIsKeptOnlyWhenItBeatsTheBest) {
    struct Case {
        int kind;
        int value;
        bool kept;
        int best;
        int sum;
    };
    // The city bests start at Rio 100, São Paulo 500, Brasília 0, Manaus 0.
    const Case cases[] = {
        {PlayerStats::kScoreSaoPaulo, 500, false, 500, 600},
        {PlayerStats::kScoreSaoPaulo, 501, true, 501, 601},
        {PlayerStats::kScoreManaus, 1, true, 1, 601},
        {PlayerStats::kScoreRio, 99, false, 100, 600},
        // Kind 0 only tells whether the value beats the sum; the sum is the cities'.
        {PlayerStats::kScoreSum, 700, true, 600, 600},
        {PlayerStats::kScoreSum, 600, false, 600, 600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " value " << c.value);
        PlayerStats::clear();
        PlayerStats::setScore(PlayerStats::kScoreRio, 100);
        PlayerStats::setScore(PlayerStats::kScoreSaoPaulo, 500);
        EXPECT_EQ(PlayerStats::setScore(c.kind, c.value), c.kept);
        EXPECT_EQ(PlayerStats::getScore(c.kind), c.best);
        EXPECT_EQ(PlayerStats::getScore(PlayerStats::kScoreSum), c.sum);
    }
}

TEST_F(LocalRecord, AnUnknownScoreKindStoresNothing) {
    log.take();
    EXPECT_FALSE(PlayerStats::setScore(7, 50));
    EXPECT_EQ(PlayerStats::getScore(7), 999);
    EXPECT_EQ(RunaTest::occurrences(log.take(), "no score kind 7"), 2);
    EXPECT_EQ(PlayerStats::getScore(PlayerStats::kScoreSum), 0);
}

TEST_F(LocalRecord, TheLeaderboardSeesScoresWithoutWhiteSpace) {
    EXPECT_EQ(PlayerStats::rankingJson(),
              R"({"_id":"","fbid":"","name":"","friends":"","score":0,"scoreRio":0,"scoreSp":0,)"
              R"("scoreBrasilia":0,"scoreManaus":0})");
    PlayerStats::setScore(PlayerStats::kScoreRio, 12);
    PlayerStats::setScore(PlayerStats::kScoreManaus, 30);
    Facebook::userId = "1001";
    Facebook::userName = "Jo\xC3\xA3o \"J\"";
    PlayerStats::syncUser();
    Facebook::userId.clear();
    Facebook::userName.clear();
    EXPECT_EQ(PlayerStats::rankingJson(),
              "{\"_id\":\"\",\"fbid\":\"1001\",\"name\":\"Jo\xC3\xA3o \\\"J\\\"\",\"friends\":\"\","
              "\"score\":42,\"scoreRio\":12,\"scoreSp\":0,\"scoreBrasilia\":0,\"scoreManaus\":30}");
}

// Start-up: the lists load, the record starts empty (but keeps the tutorial and the item in use),
// "playerStatsUpdated" goes out, and a second init changes nothing.
TEST_F(LocalRecord, InitEmptiesTheRecordOnceAndAnnouncesIt) {
    PlayerStats::clear();
    MissionManager::clear();
    RunaTest::loadDefaultGroup(
        platform, {{MissionManager::kListResource, RunaTest::missionList({{"a", 2}})}});
    MissionManager::load();
    MissionManager::increase("a");
    PlayerStats::setTutorialDone();
    PlayerStats::setEquippedItem(3);
    PlayerStats::setCredits(80);
    RunaTest::NotificationRecorder heard;
    PlayerStats::init();
    EXPECT_EQ(heard.count(PlayerStats::kUpdated), 1);
    EXPECT_EQ(PlayerStats::getCredits(), 0);
    EXPECT_EQ(MissionManager::get("a")->count, 0);
    EXPECT_TRUE(PlayerStats::isTutorialDone());
    EXPECT_EQ(PlayerStats::getEquippedItem(), 3);
    EXPECT_FALSE(PlayerStats::isSyncing());
    PlayerStats::setCredits(80);
    PlayerStats::init();
    EXPECT_EQ(PlayerStats::getCredits(), 80);
    EXPECT_EQ(heard.count(PlayerStats::kUpdated), 1);
}

}  // namespace
}  // namespace player_stats
