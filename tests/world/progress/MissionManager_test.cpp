// The missions: counting to a target, the current group of three, pages, the "achievementDone"
// notification, the progress text and bad lists.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/world/progress/MissionManager.h"
#include "tests/support/ProgressTestSupport.h"

// Named apart: the tests of this folder compile as one unit.
namespace mission_manager {
namespace {

using Runa::Mission;
namespace MissionManager = Runa::MissionManager;
using RunaTest::missionList;
using RunaTest::numberedMissions;

// Each test parses its own list into the manager's shared state, and TearDown clears it again so
// no list or count carries over into the next test; log collects the manager's lines, and a test
// calls take to drop lines it does not check.
class Missions : public testing::Test {
  protected:
    void TearDown() override { MissionManager::clear(); }

    // Achieves the first n missions of the list.
    static void achieveFirst(int n) {
        // Relies on missions() keeping the parsed order, so index i is the i-th mission of the
        // list; n must not exceed the list's size.
        for (int i = 0; i < n; ++i) {
            MissionManager::achieve(MissionManager::missions()[i]->id);
        }
    }

    // The index of each mission in the current group, in group order, for comparison with a case's
    // expected group.
    static std::vector<int> currentIndexes() {
        std::vector<int> indexes;
        for (const Mission* m : MissionManager::currentMissions()) {
            indexes.push_back(m->index);
        }
        return indexes;
    }

    // Every mission's count in list order, so a whole list's progress compares as one vector.
    static std::vector<int> counts() {
        std::vector<int> c;
        for (const Mission* m : MissionManager::missions()) {
            c.push_back(m->count);
        }
        return c;
    }

    RunaTest::LogCapture log;
};

TEST_F(Missions, CountsToTheTargetThenAchievesOnceAndStops) {
    MissionManager::parse(missionList({{"hit_castle", 3}}));
    RunaTest::NotificationRecorder heard;
    // Drops the lines that parse wrote, so only the lines of the increases below are checked.
    log.take();

    EXPECT_FALSE(MissionManager::increase("hit_castle"));
    EXPECT_FALSE(MissionManager::increase("hit_castle"));
    // Only the increase that reaches the target returns true; the two before it return false.
    EXPECT_TRUE(MissionManager::increase("hit_castle"));
    const std::string lines = log.take();
    // The three increases and the achievement must appear as one block, in this order, somewhere
    // in the captured text.
    EXPECT_NE(lines.find("[MissionManager] increasing hit_castle - count: 1 - level 0:0\n"
                         "[MissionManager] increasing hit_castle - count: 2 - level 0:0\n"
                         "[MissionManager] increasing hit_castle - count: 3 - level 0:0\n"
                         "[MissionManager] achieved: hit_castle\n"),
              std::string::npos)
        << lines;
    ASSERT_EQ(heard.count(MissionManager::kAchievementDone), 1);
    EXPECT_EQ(heard.heard[0].text, "hit_castle");
    EXPECT_TRUE(MissionManager::get("hit_castle")->achieved);

    // Once achieved, the mission neither counts nor logs nor notifies again, and its count stays
    // at its target of 3.
    EXPECT_FALSE(MissionManager::increase("hit_castle"));
    EXPECT_EQ(log.take(), "");
    EXPECT_EQ(heard.count(MissionManager::kAchievementDone), 1);
    EXPECT_EQ(MissionManager::get("hit_castle")->count, 3);
}

// The pop-up and the pause screen read the level while "achievementDone" is delivered: they must
// already see the mission done and the next group current, inside increase.
TEST_F(Missions, ListenersOfAchievementDoneSeeTheNewLevel) {
    MissionManager::parse(numberedMissions(6, 1));
    // With a target of 1 per mission, m0 and m1 are done, so m2 is the last open mission of group
    // 0 and increasing it moves the current level from 0 to 1.
    achieveFirst(2);
    RunaTest::NotificationRecorder heard;
    int levelSeen = -1;
    bool achievedSeen = false;
    bool insideIncrease = false;
    // The listener reads the level while the notification is being delivered; insideIncrease shows
    // that delivery happens inside increase and not afterwards.
    heard.onHeard = [&](const Mako::Notification& n) {
        EXPECT_TRUE(insideIncrease);
        levelSeen = MissionManager::currentLevel();
        achievedSeen = MissionManager::isAchieved(*n.text);
    };
    insideIncrease = true;
    EXPECT_TRUE(MissionManager::increase("m2"));
    insideIncrease = false;
    EXPECT_EQ(levelSeen, 1);
    EXPECT_TRUE(achievedSeen);
}

// Missions fall into groups of three. For example, with 7 missions and the first 6 done, the
// groups are {0,1,2}, {3,4,5} and {6}, and the first group with an open mission is group 2,
// holding only mission 6.
TEST_F(Missions, LevelIsTheFirstGroupWithAnUnfinishedMission) {
    struct Case {
        int missions;
        int achieved;  // the first n missions
        int level;
        std::vector<int> current;
    };
    const Case cases[] = {
        {6, 0, 0, {0, 1, 2}},
        {6, 2, 0, {0, 1, 2}},
        {6, 3, 1, {3, 4, 5}},
        {7, 6, 2, {6}},
        // Every mission done: the level stays where the last one left it.
        {7, 7, 2, {6}},
        {6, 6, 1, {3, 4, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.missions << " missions, " << c.achieved << " done");
        MissionManager::clear();
        // The target of 2 does not matter here, because achieveFirst finishes each mission whole.
        MissionManager::parse(numberedMissions(c.missions, 2));
        achieveFirst(c.achieved);
        EXPECT_EQ(MissionManager::currentLevel(), c.level);
        EXPECT_EQ(currentIndexes(), c.current);
    }
}

// The cases match level = index / 3 and page = index / 20. For example, 39 gives level 13 and page
// 1, and 54 gives level 18 and page 2.
TEST_F(Missions, EveryMissionKnowsItsGroupAndPage) {
    MissionManager::parse(numberedMissions(55, 1));
    struct Case {
        int index;
        int level;
        int page;
    };
    for (const Case c : {Case{0, 0, 0}, Case{2, 0, 0}, Case{3, 1, 0}, Case{19, 6, 0},
                         Case{20, 6, 1}, Case{39, 13, 1}, Case{40, 13, 2}, Case{54, 18, 2}}) {
        const Mission* m = MissionManager::missions()[c.index];
        EXPECT_EQ(m->index, c.index);
        EXPECT_EQ(m->level, c.level) << c.index;
        EXPECT_EQ(m->page, c.page) << c.index;
    }
}

// A progress element finds its mission by id, or by its position when it has no id. Elements with
// a missing, non-integer or negative count are skipped. update returns false only when the text
// does not parse as an array or has trailing bytes, and in that case no count changes.
TEST_F(Missions, ProgressIsRestoredById) {
    const std::string list = missionList({{"a", 5}, {"b", 5}, {"c", 5}, {"d", 2}});
    struct Case {
        const char* what;
        std::string progress;
        std::vector<int> counts;
        bool read;
    };
    const Case cases[] = {
        {"the text save writes",
         R"([{"id":"a","count":1},{"id":"b","count":2},
                                     {"id":"c","count":3},{"id":"d","count":2}])",
         {1, 2, 3, 2},
         true},
        {"another order",
         R"([{"id":"d","count":1},{"id":"c","count":4},{"id":"a","count":2}])",
         {2, 0, 4, 1},
         true},
        {"an id the list no longer has",
         R"([{"id":"gone","count":4},{"id":"b","count":3}])",
         {0, 3, 0, 0},
         true},
        {"an element without an id goes by position",
         R"([{"count":4},{"id":"d","count":1}])",
         {4, 0, 0, 1},
         true},
        {"more elements than missions",
         R"([{"count":1},{"count":1},{"count":1},{"count":1},
                                            {"count":1},{"count":1},{"count":1}])",
         {1, 1, 1, 1},
         true},
        {"an element without a count",
         R"([{"id":"a"},{"id":"b","count":"4"},{"id":"c","count":2}])",
         {0, 0, 2, 0},
         true},
        {"an id that is not a string", R"([{"id":7,"count":3}])", {0, 0, 0, 0}, true},
        {"no progress yet", "", {0, 0, 0, 0}, true},
        {"a text that does not parse", R"([{"id":"a","count":3})", {0, 0, 0, 0}, false},
        {"an object, not an array", R"({"id":"a","count":3})", {0, 0, 0, 0}, false},
        // A count below 0 is a damaged element: skipped, its mission keeps its count.
        {"a negative count",
         R"([{"id":"a","count":-1},{"id":"b","count":2},{"count":-3},)"
         R"({"id":"d","count":-2147483648}])",
         {0, 2, 0, 0},
         true},
        // Bytes after the array make the whole text damaged; white space around it does not.
        {"followed by a letter", R"([{"id":"a","count":3}]x)", {0, 0, 0, 0}, false},
        {"followed by a comment", R"([{"id":"a","count":3}]/**/)", {0, 0, 0, 0}, false},
        {"closed twice", R"([{"id":"a","count":3}]])", {0, 0, 0, 0}, false},
        {"white space around", "\r\n [{\"id\":\"a\",\"count\":3}] \n", {3, 0, 0, 0}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MissionManager::clear();
        MissionManager::parse(list);
        // An empty text returns true and leaves every count at 0.
        EXPECT_EQ(MissionManager::update(c.progress), c.read);
        EXPECT_EQ(counts(), c.counts);
        // After any update, achieved must agree with count >= target for every mission, including
        // missions the update left untouched.
        for (const Mission* m : MissionManager::missions()) {
            EXPECT_EQ(m->achieved, m->count >= m->target) << m->id;
        }
    }
}

TEST_F(Missions, SavedProgressReadsBackAndRaisesTheLevel) {
    // Seven missions with a target of 2 each. m0 to m2 are done (count 2) and m4 has 1, so group 0
    // is finished and group 1 is current.
    MissionManager::parse(numberedMissions(7, 2));
    achieveFirst(3);
    MissionManager::increase("m4");
    const std::string saved = MissionManager::save();
    // The save is tab-indented and starts with m0's element, so the text is written in list order.
    EXPECT_EQ(saved.rfind("[{\n\t\t\"id\":\t\"m0\",\n\t\t\"count\":\t2\n\t}, {", 0), 0u) << saved;

    // resetAll zeroes the counts and drops the level back to 0; update then restores the counts
    // and raises the level to 1 again.
    MissionManager::resetAll();
    EXPECT_EQ(MissionManager::currentLevel(), 0);
    EXPECT_TRUE(MissionManager::update(saved));
    EXPECT_EQ(counts(), (std::vector<int>{2, 2, 2, 0, 1, 0, 0}));
    EXPECT_EQ(MissionManager::currentLevel(), 1);
}

TEST_F(Missions, ARestoredCountAboveItsTargetCountsAsAchieved) {
    MissionManager::parse(missionList({{"a", 3}}));
    // The stored count of 9 is above the target of 3, and restoring it marks the mission achieved.
    MissionManager::update(R"([{"id":"a","count":9}])");
    EXPECT_TRUE(MissionManager::isAchieved("a"));
    EXPECT_TRUE(MissionManager::get("a")->achieved);
}

TEST_F(Missions, ResetIfNotAchievedKeepsADoneMission) {
    // party_women_1 stays at 1 of 3 and is reset to 0. party_men_1 reaches its target of 2, so it
    // keeps its count.
    MissionManager::parse(missionList({{"party_women_1", 3}, {"party_men_1", 2}, {"x", 1}}));
    MissionManager::increase("party_women_1");
    MissionManager::increase("party_men_1");
    MissionManager::increase("party_men_1");
    MissionManager::resetIfNotAchieved("party_women_1");
    MissionManager::resetIfNotAchieved("party_men_1");
    EXPECT_EQ(counts(), (std::vector<int>{0, 2, 0}));
}

TEST_F(Missions, UnknownIdsAreLoggedAndChangeNothing) {
    MissionManager::parse(missionList({{"a", 1}}));
    RunaTest::NotificationRecorder heard;
    log.take();
    EXPECT_EQ(MissionManager::get("nope"), nullptr);
    MissionManager::achieve("nope");
    EXPECT_FALSE(MissionManager::isAchieved("nope"));
    MissionManager::resetIfNotAchieved("nope");
    const std::string lines = log.take();
    // Each of these four calls logs its own operation name together with the missing id.
    for (const char* operation : {"get", "achieve", "isAchieved", "resetIfNotAchieved"}) {
        EXPECT_NE(
            lines.find(std::string("[MissionManager] ") + operation + ": no mission \"nope\""),
            std::string::npos)
            << lines;
    }
    // No notification goes out for an unknown id.
    EXPECT_TRUE(heard.heard.empty());
    // Raising an id the list lacks stays silent: the run raises ids freely.
    EXPECT_FALSE(MissionManager::increase("nope"));
    EXPECT_EQ(log.take(), "");
    EXPECT_EQ(counts(), (std::vector<int>{0}));
}

TEST_F(Missions, BadElementsAreSkippedAndTheRestNumberedInOrder) {
    // Seven elements are skipped: the string, the one with no id, the empty id, the string target,
    // the negative count, target 0 and the negative target. A desc that is not a string keeps the
    // mission and leaves its desc empty.
    MissionManager::parse(R"([{"id":"a","desc":"first","target":1},
                              "not an object",
                              {"desc":"no id","target":1},
                              {"id":"","target":1},
                              {"id":"b","target":"3"},
                              {"id":"c","target":2,"count":1},
                              {"id":"d","target":1,"desc":5},
                              {"id":"negative_count","target":1,"count":-1},
                              {"id":"target_0","target":0},
                              {"id":"negative_target","target":-2,"count":0}])");
    const std::string lines = log.take();
    EXPECT_EQ(RunaTest::occurrences(lines, "is not a mission; skipped"), 7) << lines;
    ASSERT_EQ(MissionManager::missions().size(), 3u);
    const Mission* c = MissionManager::get("c");
    // The missions kept are numbered after skipping, so c, the second one kept, gets index 1 and
    // keeps the count of 1 from the list.
    EXPECT_EQ(c->index, 1);
    EXPECT_EQ(c->count, 1);
    EXPECT_EQ(MissionManager::get("a")->desc, "first");
    EXPECT_EQ(MissionManager::get("d")->desc, "");
    EXPECT_EQ(MissionManager::get("d")->index, 2);
    // Whatever the list said, achieving each of its ids leaves no count below 0.
    for (const char* id : {"a", "c", "d", "negative_count", "target_0", "negative_target"}) {
        MissionManager::achieve(id);
    }
    for (const Mission* m : MissionManager::missions()) {
        EXPECT_GE(m->count, 0) << m->id;
    }
}

TEST_F(Missions, AListThatIsNotAnArrayKeepsTheListItReplaces) {
    MissionManager::parse(missionList({{"a", 1}, {"b", 1}}));
    // An object, a cut-short array and null each keep the two missions parsed before.
    for (const char* bad : {"{\"id\":\"a\"}", "[{\"id\":\"a\"", "null"}) {
        MissionManager::parse(bad);
        EXPECT_EQ(MissionManager::missions().size(), 2u) << bad;
    }
    // An empty text also keeps the previous list rather than emptying it.
    MissionManager::parse("");
    EXPECT_EQ(MissionManager::missions().size(), 2u);
}

TEST_F(Missions, ADuplicatedIdIsCountedOnItsLaterEntry) {
    // Both entries for "a" are kept, so the list has three missions, and a warning names the
    // repeated id.
    MissionManager::parse(missionList({{"a", 1}, {"b", 1}, {"a", 2}}));
    EXPECT_NE(log.take().find("mission \"a\" is listed twice"), std::string::npos);
    ASSERT_EQ(MissionManager::missions().size(), 3u);
    // The increase for "a" lands on the later entry, at index 2; the first entry stays at 0.
    MissionManager::increase("a");
    EXPECT_EQ(counts(), (std::vector<int>{0, 0, 1}));
}

}  // namespace
}  // namespace mission_manager
