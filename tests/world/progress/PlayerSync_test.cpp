// The player record's sync against the live local backend on 127.0.0.1: a new player, a known one,
// the server's fault modes, a logout during a fetch, and answers that belong to someone else.
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <cjson/cJSON.h>
#include <gtest/gtest.h>

#include "engine/resources/Params.h"
#include "game/world/progress/MissionManager.h"
#include "game/world/progress/PlayerStats.h"
#include "services/korapi/Client.h"
#include "services/korapi/Collection.h"
#include "services/social/Facebook.h"
#include "tests/support/BackendServer.h"
#include "tests/support/MemoryPlatform.h"
#include "tests/support/ProgressTestSupport.h"

// Named apart: the tests of this folder compile as one unit.
namespace player_sync {
namespace {

namespace PlayerStats = Runa::PlayerStats;
namespace MissionManager = Runa::MissionManager;
using KORAPI::Document;

constexpr const char* kAppId = "runa-sync-test";
constexpr const char* kAppKey = "sync-test-key-7d41c0e9";
constexpr const char* kToken = "EAAB-session-token-0042";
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

// One server for the whole suite (starting one takes a while); each test uses players of its own.
class Sync : public testing::Test {
  protected:
    static void SetUpTestSuite() { server = new MakoTest::BackendServer(kAppId, kAppKey); }
    static void TearDownTestSuite() {
        delete server;
        server = nullptr;
    }

    void SetUp() override {
        ASSERT_TRUE(server->running());
        ASSERT_TRUE(server->setMode("none"));
        observer = std::make_unique<KORAPI::Client>(server->url(), kAppKey, kAppId);
        MissionManager::parse(RunaTest::missionList({{"seeds_1", 1}, {"hit_castle", 3}}));
        startGame(server->url());
    }
    void TearDown() override {
        PlayerStats::clear();
        MissionManager::clear();
        Mako::Params::clear();
        Facebook::clearUser();
    }

    // A launch whose backend settings point at `url`.
    void startGame(const std::string& url) {
        PlayerStats::clear();
        Mako::Params::clear();
        Mako::Params::merge(R"({"debug":false,"korapi_rel_url":")" + url +
                            R"(","korapi_rel_key":")" + kAppKey + R"(","korapi_rel_id":")" +
                            kAppId + R"(","korapi_dev_url":"http://127.0.0.1:9"})");
        PlayerStats::init();
        PlayerStats::record().client->connectTimeoutMs = 2000;
        PlayerStats::record().client->totalTimeoutMs = 1500;
    }

    static void login(const std::string& fbid) {
        Facebook::userId = fbid;
        Facebook::userName = "Ana";
        Facebook::accessToken = fbid.empty() ? "" : kToken;
    }

    // Runs syncUser to its end; false when it never ended.
    static bool sync() {
        PlayerStats::syncUser();
        return pumpUntil([] { return !PlayerStats::isSyncing(); });
    }

    // Runs one operation of a collection of the test's own client to its end; whether it worked.
    bool finish(KORAPI::Collection& c, void (KORAPI::Collection::*operation)()) {
        c.name = PlayerStats::kPlayersCollection;
        c.client = observer.get();
        bool done = false;
        c.callback = [&done](KORAPI::Collection*) { done = true; };
        (c.*operation)();
        return pumpUntil([&] { return done; }) && c.ok;
    }

    std::vector<Document> documents(const std::string& fbid) {
        KORAPI::Collection c;
        c.addQuery("fbid", "=", fbid);
        EXPECT_TRUE(finish(c, &KORAPI::Collection::fetch));
        return c.results;
    }

    // Puts a player's document on the server, as another device would have; gives its text.
    std::string putDocument(const std::string& json) {
        KORAPI::Collection c;
        c.document.parse(json);
        EXPECT_TRUE(finish(c, &KORAPI::Collection::create));
        const std::vector<Document> found = documents(c.document.getString("fbid"));
        return found.empty() ? "" : found.back().toString();
    }

    std::string stored() { return platform.values[PlayerStats::kStoreKey]; }

    static MakoTest::BackendServer* server;
    std::unique_ptr<KORAPI::Client> observer;
    RunaTest::MemoryPlatform platform;
    RunaTest::LogCapture log;
};

MakoTest::BackendServer* Sync::server = nullptr;

TEST_F(Sync, LoggedOutOnlySavesLocally) {
    PlayerStats::setCredits(40);
    PlayerStats::syncUser();
    EXPECT_FALSE(PlayerStats::isSyncing());
    EXPECT_TRUE(PlayerStats::record().client->requests.empty());
    EXPECT_NE(stored().find("\"credits\":\t40"), std::string::npos);
}

TEST_F(Sync, ANewPlayerGetsOneDocumentWithoutTheToken) {
    login("1101");
    PlayerStats::setScore(PlayerStats::kScoreRio, 250);
    PlayerStats::addFruits(90);
    RunaTest::NotificationRecorder heard;
    ASSERT_TRUE(sync());
    EXPECT_EQ(heard.count(PlayerStats::kUpdated), 1);

    std::vector<Document> found = documents("1101");
    ASSERT_EQ(found.size(), 1u);
    const Document& doc = found[0];
    // The create's answer gave the record the document's id as the sync ended: the ranking finds
    // the player's row from the first sync on.
    ASSERT_FALSE(doc.getString("_id").empty());
    EXPECT_EQ(PlayerStats::record()._id, doc.getString("_id"));
    EXPECT_NE(PlayerStats::rankingJson().find(doc.getString("_id")), std::string::npos);
    EXPECT_EQ(doc.keyAt(0), "fbid");
    EXPECT_EQ(doc.getString("name"), "Ana");
    EXPECT_EQ(doc.getString("scoreRio"), "250");
    EXPECT_EQ(doc.getString("score"), "250");
    EXPECT_EQ(doc.getString("totalFruits"), "90");
    EXPECT_EQ(doc.getString("credits"), "90");
    EXPECT_EQ(doc.getString("debug"), "0");
    EXPECT_EQ(doc.getString("achievements"), MissionManager::save());
    EXPECT_EQ(doc.toString().find("accessToken"), std::string::npos);
    EXPECT_EQ(doc.toString().find(kToken), std::string::npos);
    EXPECT_EQ(stored().find(kToken), std::string::npos);
    EXPECT_EQ(log.take().find(kToken), std::string::npos);

    // The next sync finds it and updates it in place.
    ASSERT_TRUE(sync());
    EXPECT_EQ(PlayerStats::record()._id, doc.getString("_id"));
    EXPECT_EQ(documents("1101").size(), 1u);
    EXPECT_EQ(heard.count(PlayerStats::kUpdated), 2);
}

// A known player: each best and total becomes the larger of the two; the credits stay the
// device's; what the server sends that is not a plain count is ignored.
TEST_F(Sync, AKnownPlayerIsMergedByMaximumAndSentBack) {
    struct Row {
        const char* key;
        const char* remote;  // JSON value in the server's document
        int local;
        int merged;
    };
    const Row rows[] = {
        {"scoreRio", "\"300\"", 200, 300},
        {"scoreSp", "900", 100, 100},  // a JSON number, not text
        {"scoreBrasilia", "\"99999999999\"", 10, 10},
        {"scoreManaus", "\"-5\"", 20, 20},
        {"totalFruits", "\"12abc\"", 40, 40},
        {"totalFans", "\"5\"", 9, 9},
        {"credits", "\"9999\"", 70, 70},
    };
    std::string remote = R"({"fbid":"1201","name":"Ana")";
    for (const Row& row : rows) {
        remote += std::string(",\"") + row.key + "\":" + row.remote;
    }
    putDocument(remote + "}");
    PlayerStats::setScore(PlayerStats::kScoreRio, 200);
    PlayerStats::setScore(PlayerStats::kScoreSaoPaulo, 100);
    PlayerStats::setScore(PlayerStats::kScoreBrasilia, 10);
    PlayerStats::setScore(PlayerStats::kScoreManaus, 20);
    PlayerStats::addFruits(40);
    PlayerStats::addCredits(30);
    PlayerStats::addFans(9);
    login("1201");
    RunaTest::NotificationRecorder heard;
    ASSERT_TRUE(sync());
    EXPECT_EQ(heard.count(PlayerStats::kUpdated), 1);

    const std::vector<Document> found = documents("1201");
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(PlayerStats::record()._id, found[0].getString("_id"));
    cJSON* saved = cJSON_Parse(stored().c_str());
    for (const Row& row : rows) {
        SCOPED_TRACE(row.key);
        for (const Runa::RecordNumber& number : Runa::kRecordNumbers) {
            if (std::string(number.key) == row.key) {
                EXPECT_EQ(PlayerStats::record().*number.field, row.merged);
            }
        }
        EXPECT_EQ(cJSON_GetObjectItem(saved, row.key)->valueint, row.merged);
        EXPECT_EQ(found[0].getString(row.key), std::to_string(row.merged));
    }
    cJSON_Delete(saved);
    EXPECT_EQ(found[0].getString("score"), "430");
    EXPECT_EQ(found[0].toString().find("accessToken"), std::string::npos);
}

// A fetch that fails is not "no such player": nothing is merged, created or updated, the next
// sync may start, and nothing claims that the player's stats were updated.
TEST_F(Sync, EveryFaultLeavesTheRecordAndTheServerAsTheyWere) {
    const std::string before = putDocument(R"({"fbid":"1301","scoreRio":"800","totalFans":"50"})");
    PlayerStats::setScore(PlayerStats::kScoreRio, 100);
    login("1301");
    RunaTest::NotificationRecorder heard;
    for (const char* mode : {"error500", "json_error", "garbage", "drop", "slow", "unreachable"}) {
        SCOPED_TRACE(mode);
        if (std::string(mode) == "unreachable") {
            startGame("http://127.0.0.1:" + std::to_string(MakoTest::BackendServer::closedPort()));
            PlayerStats::setScore(PlayerStats::kScoreRio, 100);
        } else {
            ASSERT_TRUE(server->setMode(mode, 3.0));
        }
        const int updatesBefore = heard.count(PlayerStats::kUpdated);
        PlayerStats::syncUser();
        const std::string savedBySync = stored();
        ASSERT_TRUE(pumpUntil([] { return !PlayerStats::isSyncing(); }));
        EXPECT_EQ(stored(), savedBySync);
        EXPECT_EQ(PlayerStats::getScore(PlayerStats::kScoreRio), 100);
        EXPECT_EQ(PlayerStats::record()._id, "");
        EXPECT_EQ(heard.count(PlayerStats::kUpdated), updatesBefore);
        ASSERT_TRUE(server->setMode("none"));
        const std::vector<Document> found = documents("1301");
        ASSERT_EQ(found.size(), 1u);
        EXPECT_EQ(found[0].toString(), before);
    }
}

TEST_F(Sync, FailingFetchesNeverMakeASecondDocument) {
    login("1401");
    for (const char* mode : {"error500", "garbage", "drop", "json_error", "error500"}) {
        ASSERT_TRUE(server->setMode(mode));
        ASSERT_TRUE(sync()) << mode;
    }
    ASSERT_TRUE(server->setMode("none"));
    EXPECT_TRUE(documents("1401").empty());
    ASSERT_TRUE(sync());
    ASSERT_TRUE(sync());
    ASSERT_TRUE(sync());
    EXPECT_EQ(documents("1401").size(), 1u);
}

// A fetch answered with anything but one whole JSON array of documents has failed, whatever the
// status said: nothing is merged, no document is created, and the next sync starts afresh.
TEST_F(Sync, AnAnswerThatIsNotAListOfDocumentsCreatesNothing) {
    const std::string answers[] = {
        "[0]",
        "[null]",
        "[\"a\"]",
        "[[]]",
        "[{\"_id\":\"abc123\",\"fbid\":\"1601\"}, 1]",
        "[123.456e-789]",
        "[100000000000000000000]",
        std::string(500, '[') + std::string(500, ']'),
        "[]x",
        "[\"x\"]]",
        "[\"\"],",
        "[]{}",
    };
    PlayerStats::setScore(PlayerStats::kScoreRio, 100);
    login("1601");
    RunaTest::NotificationRecorder heard;
    for (const std::string& answer : answers) {
        SCOPED_TRACE(answer.substr(0, 40));
        ASSERT_TRUE(server->setMode(MakoTest::BackendServer::answerMode(answer)));
        ASSERT_TRUE(sync());
        EXPECT_EQ(PlayerStats::getScore(PlayerStats::kScoreRio), 100);
        EXPECT_EQ(PlayerStats::record()._id, "");
        EXPECT_EQ(heard.count(PlayerStats::kUpdated), 0);
        ASSERT_TRUE(server->setMode("none"));
        EXPECT_TRUE(documents("1601").empty());
    }
    ASSERT_TRUE(sync());
    EXPECT_EQ(documents("1601").size(), 1u);
}

// The player logs out, or another player logs in, while the fetch is on its way: its answer
// belongs to the player who asked, so nothing is merged or written anywhere.
TEST_F(Sync, APlayerChangeDuringTheFetchWritesNothing) {
    struct Case {
        const char* player;
        const char* then;
    };
    for (const Case c : {Case{"1501", ""}, Case{"1502", "1503"}}) {
        SCOPED_TRACE(std::string(c.player) + " then \"" + c.then + "\"");
        startGame(server->url());
        const std::string before =
            putDocument(std::string(R"({"fbid":")") + c.player + R"(","scoreRio":"800"})");
        login(c.player);
        ASSERT_TRUE(server->setMode("slow", 0.5));
        PlayerStats::syncUser();
        ASSERT_TRUE(PlayerStats::isSyncing());
        login(c.then);
        PlayerStats::syncUser();
        // Saved locally; no second fetch while the first is under way.
        EXPECT_EQ(PlayerStats::record().client->requests.size(), 1u);
        ASSERT_TRUE(pumpUntil([] { return !PlayerStats::isSyncing(); }));
        EXPECT_EQ(PlayerStats::getScore(PlayerStats::kScoreRio), 0);
        EXPECT_EQ(PlayerStats::record()._id, "");
        ASSERT_TRUE(server->setMode("none"));
        const std::vector<Document> found = documents(c.player);
        ASSERT_EQ(found.size(), 1u);
        EXPECT_EQ(found[0].toString(), before);
        EXPECT_TRUE(documents(c.then).empty());
    }
}

// The id in a create's answer is kept only for the player the document was made for, who is still
// the one logged in, and only when it is usable.
TEST_F(Sync, ACreatedDocumentsIdIsKeptOnlyForThePlayerItWasMadeFor) {
    struct Case {
        const char* label;
        const char* answer;
        const char* playerAtTheAnswer;
        const char* kept;
    };
    const Case cases[] = {
        {"the player's document", R"({"_id":"abc123","fbid":"1001"})", "1001", "abc123"},
        {"logged out meanwhile", R"({"_id":"abc123","fbid":"1001"})", "", ""},
        {"another player meanwhile", R"({"_id":"abc123","fbid":"1001"})", "1002", ""},
        {"another player's document", R"({"_id":"abc123","fbid":"666"})", "1001", ""},
        {"no id", R"({"fbid":"1001"})", "1001", ""},
        {"an id that is no path segment", R"({"_id":"..","fbid":"1001"})", "1001", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The game's own requests go nowhere; the answers are handed to the completions directly.
        startGame("http://127.0.0.1:" + std::to_string(MakoTest::BackendServer::closedPort()));
        login("1001");
        PlayerStats::syncUser();
        KORAPI::Collection noneFound;
        noneFound.ok = true;
        PlayerStats::onFetchComplete(&noneFound);
        ASSERT_TRUE(PlayerStats::isSyncing()) << "creating";
        login(c.playerAtTheAnswer);
        PlayerStats::syncUser();
        KORAPI::Collection created;
        created.ok = true;
        Document answer;
        answer.parse(c.answer);
        created.results.push_back(answer);
        PlayerStats::onCreateComplete(&created);
        EXPECT_FALSE(PlayerStats::isSyncing());
        EXPECT_EQ(PlayerStats::record()._id, c.kept);
        ASSERT_TRUE(pumpUntil([] { return PlayerStats::record().client->requests.empty(); }));
        EXPECT_EQ(PlayerStats::record()._id, c.kept);
    }
}

// Answers the sync must not act on: a document of another player, or one without a usable id.
TEST_F(Sync, AnAnswerForSomeoneElseOrWithoutAnIdIsDropped) {
    const char* answers[] = {
        R"({"_id":"abc123","fbid":"666","scoreRio":"900"})",
        R"({"fbid":"1001","scoreRio":"900"})",
        R"({"_id":"","fbid":"1001","scoreRio":"900"})",
        R"({"_id":"..","fbid":"1001","scoreRio":"900"})",
    };
    for (const char* answer : answers) {
        SCOPED_TRACE(answer);
        // The game's own fetch goes nowhere; the answer is handed to the completion directly.
        startGame("http://127.0.0.1:" + std::to_string(MakoTest::BackendServer::closedPort()));
        login("1001");
        PlayerStats::syncUser();
        ASSERT_TRUE(PlayerStats::isSyncing());
        KORAPI::Collection fake;
        fake.ok = true;
        Document result;
        result.parse(answer);
        fake.results.push_back(result);
        PlayerStats::onFetchComplete(&fake);
        EXPECT_FALSE(PlayerStats::isSyncing());
        EXPECT_EQ(PlayerStats::record()._id, "");
        EXPECT_EQ(PlayerStats::getScore(PlayerStats::kScoreRio), 0);
        // Only the fetch was ever asked for: no update, no create.
        EXPECT_EQ(PlayerStats::record().client->requests.size(), 1u);
        ASSERT_TRUE(pumpUntil([] { return PlayerStats::record().client->requests.empty(); }));
        EXPECT_FALSE(PlayerStats::isSyncing());
    }
}

}  // namespace
}  // namespace player_sync
