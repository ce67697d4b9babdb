// A run's statistics: the party's size and the missions it raises, seeds and their bands, specials,
// the score and its thresholds per city, the rain's extra runner, and the per-city bests stored.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "game/world/progress/MissionManager.h"
#include "game/world/stage/RunStats.h"
#include "tests/support/MemoryPlatform.h"
#include "tests/support/ProgressTestSupport.h"

// Named apart: the tests of this folder compile as one unit.
namespace run_stats {
namespace {

namespace MissionManager = Runa::MissionManager;
using Runa::RunStats;

// Every mission the run statistics raise, with targets no test reaches, so that each mission's
// count is the number of times it was raised.
const std::vector<std::string> kRaised = {"checkpoints_rio_1",
                                          "party_size_1",
                                          "party_size_2",
                                          "dutch",
                                          "french",
                                          "argentinian",
                                          "italian",
                                          "japanese",
                                          "spanish",
                                          "fans_all_cities",
                                          "fans_all_cities_2",
                                          "seeds_1",
                                          "seeds_2",
                                          "seeds_3",
                                          "seeds_4",
                                          "seeds_5",
                                          "seeds_6",
                                          "seeds_7",
                                          "coins_special_rio",
                                          "special_rio",
                                          "special_sp",
                                          "special_brasilia",
                                          "special_brasilia_2",
                                          "special_manaus",
                                          "combo_specials",
                                          "score_1",
                                          "score_no_fan",
                                          "score_rio",
                                          "score_sp",
                                          "score_brasilia",
                                          "score_manaus"};

// Every test starts with each mission in kRaised registered at a target of 100000, no progress,
// and the fixture's stats set to city 1, the only city where "checkpoints_rio_1" is raised.
class RunStatistics : public testing::Test {
  protected:
    void SetUp() override {
        std::vector<std::pair<std::string, int>> missions;
        // A target of 100000 is never reached here, so a mission's count is simply how often the
        // code under test raised it.
        for (const std::string& id : kRaised) {
            missions.emplace_back(id, 100000);
        }
        MissionManager::parse(RunaTest::missionList(missions));
        stats.city = 1;
    }
    // Clearing the missions lets the next test's SetUp parse the list again from nothing.
    void TearDown() override { MissionManager::clear(); }

    // How often each mission was raised since the last call (only those raised).
    static std::map<std::string, int> raised() {
        std::map<std::string, int> counts;
        // Missions with a count of zero are left out, so comparing the result with an empty map
        // means nothing was raised.
        for (Runa::Mission* m : MissionManager::missions()) {
            if (m->count > 0) {
                counts[m->id] = m->count;
            }
        }
        // Resetting after reading makes each call report only what happened since the previous
        // call, so a test can check one step at a time.
        MissionManager::resetAll();
        return counts;
    }

    // The per-city test writes platform.values and reads log.take() to see what RunStats stored
    // and logged.
    RunaTest::MemoryPlatform platform;
    RunaTest::LogCapture log;
    RunStats stats;
};

// Sizes run 2..16 at indices 0..14, so index 8 is size 10 and index 13 is size 15; the way down
// runs 15..9 at indices 15..21, so index 15 is 15 and index 20 is 10. Each threshold is raised
// again when the size comes back down onto it.
TEST_F(RunStatistics, ThePartySizeRaisesItsMissionsAtTenAndFifteen) {
    struct Step {
        int delta;
        int size;
        std::map<std::string, int> raised;
    };
    // From the leader alone up to 16 and back down to 9.
    std::vector<Step> steps;
    for (int size = 2; size <= 16; ++size) {
        steps.push_back({+1, size, {}});
    }
    steps[8].raised = {{"party_size_1", 1}};   // 10
    steps[13].raised = {{"party_size_2", 1}};  // 15
    for (int size = 15; size >= 9; --size) {
        steps.push_back({-1, size, {}});
    }
    steps[15].raised = {{"party_size_2", 1}};  // back to 15
    steps[20].raised = {{"party_size_1", 1}};  // back to 10
    for (std::size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "step " << i);
        // The second argument is the character: 1 for each joining fan, -1 for each leaving one.
        stats.addFans(steps[i].delta, steps[i].delta > 0 ? 1 : -1);
        EXPECT_EQ(stats.partySize, steps[i].size);
        EXPECT_EQ(raised(), steps[i].raised);
    }
    // Only the 15 joins count as fans gained; the 7 leaves do not subtract, and the city's best
    // keeps the peak of 16.
    EXPECT_EQ(stats.fansGained, 15);
    EXPECT_EQ(stats.bestParty[1], 16);
}

// A leave at size zero must not go negative, credit a character or change the gained count.
TEST_F(RunStatistics, APartyOfNoneStaysAtZeroAndCountsNoCharacter) {
    stats.partySize = 0;
    const std::map<int, int> before = stats.fansByCharacter;
    stats.addFans(-1, -1);
    EXPECT_EQ(stats.partySize, 0);
    EXPECT_EQ(stats.fansByCharacter, before);
    EXPECT_EQ(stats.fansGained, 0);
}

TEST_F(RunStatistics, NationalitiesCountOverTheWholeSessionAndRaiseOnce) {
    struct Case {
        int character;
        int needed;
        const char* mission;  // null: the character raises nothing
    };
    const Case cases[] = {{3, 15, "dutch"},   {4, 20, "french"},   {5, 15, "argentinian"},
                          {7, 20, "italian"}, {8, 10, "japanese"}, {9, 15, "spanish"},
                          {0, 30, nullptr},   {1, 30, nullptr},    {2, 30, nullptr},
                          {6, 30, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.character);
        // A fresh RunStats per character keeps the nationality counts apart, while raised() still
        // sees the missions shared through MissionManager.
        RunStats session;
        session.city = 2;
        // Going to needed + 1 checks that the mission is raised exactly at the needed count and
        // not again after it.
        for (int n = 1; n <= c.needed + 1; ++n) {
            session.addFans(+1, c.character);
            // A run ends between two fans: the count carries over.
            session.reset();
            const std::map<std::string, int> got = raised();
            const bool expected = c.mission != nullptr && n == c.needed;
            // For characters without a mission the key "-" is looked up, which is never raised, so
            // the expectation is always zero.
            EXPECT_EQ(got.count(c.mission != nullptr ? c.mission : "-"), expected ? 1u : 0u) << n;
        }
    }
}

// The first mission needs every city's best at 10 or more, the second every best at 20 or more; a
// single 9 or 19 in city 4 is enough to withhold it.
TEST_F(RunStatistics, EveryCityNeedsItsBestPartyForTheAllCitiesMissions) {
    struct Case {
        std::vector<int> bests;
        std::map<std::string, int> raised;
    };
    const Case cases[] = {
        {{10, 10, 10, 9}, {}},
        {{10, 10, 10, 10}, {{"fans_all_cities", 1}}},
        {{25, 30, 20, 19}, {{"fans_all_cities", 1}}},
        {{25, 30, 20, 20}, {{"fans_all_cities", 1}, {"fans_all_cities_2", 1}}},
    };
    for (const Case& c : cases) {
        for (int city = 1; city <= 4; ++city) {
            stats.bestParty[city] = c.bests[city - 1];
        }
        // Starting each case at size 1 takes the party only to 2, below every stored best, so no
        // party-size mission joins the raised set.
        stats.partySize = 1;
        stats.addFans(+1, 1);
        EXPECT_EQ(raised(), c.raised) << c.bests[3];
    }
}

TEST_F(RunStatistics, SeedsRaiseTheirBandOrExactThreshold) {
    struct Case {
        int before;
        int add;
        int specialKind;
        const char* mission;  // null for none
    };
    // The cases show exact thresholds at 100 and 200 (a step of 10 from 95 to 105 raises nothing),
    // "coins_special_rio" only at exactly 50 with specialKind 1, and later missions by band: 500
    // and 660 raise "seeds_3", 700 "seeds_4", 800 "seeds_5", 900 "seeds_6", and 1000 and 2001 both
    // raise "seeds_7".
    const Case cases[] = {
        {99, 1, 0, "seeds_1"},
        {95, 10, 0, nullptr},  // a tent skips 100
        {199, 1, 0, "seeds_2"},
        {45, 10, 1, nullptr},  // and 50
        {49, 1, 1, "coins_special_rio"},
        {49, 1, 0, nullptr},
        {49, 1, 5, nullptr},
        {498, 1, 0, nullptr},
        {499, 1, 0, "seeds_3"},
        {650, 10, 0, "seeds_3"},
        {699, 1, 0, "seeds_4"},
        {799, 1, 0, "seeds_5"},
        {899, 1, 0, "seeds_6"},
        {999, 1, 0, "seeds_7"},
        {2000, 1, 0, "seeds_7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.before << " + " << c.add);
        stats.seeds = c.before;
        stats.specialKind = c.specialKind;
        stats.addSeeds(c.add);
        EXPECT_EQ(stats.seeds, c.before + c.add);
        std::map<std::string, int> expected;
        if (c.mission != nullptr) {
            expected[c.mission] = 1;
        }
        EXPECT_EQ(raised(), expected);
    }
}

TEST_F(RunStatistics, TheScoreAndItsThresholdsPerCity) {
    struct Case {
        int city;
        int seeds;
        int fans;
        int score;
        std::map<std::string, int> raised;
    };
    // The score is seeds plus ten per fan, e.g. 14000 + 100 × 10 = 15000. "score_1" is raised from
    // 500, "score_no_fan" only with no fans (once at 1001, twice from 1600), and each city's own
    // mission from 15000, except city 4 (Manaus), which needs 20000.
    const Case cases[] = {
        {1, 499, 0, 499, {}},
        {1, 500, 0, 500, {{"score_1", 1}}},
        {1, 1000, 0, 1000, {{"score_1", 1}}},
        {1, 1001, 0, 1001, {{"score_1", 1}, {"score_no_fan", 1}}},
        {1, 1600, 0, 1600, {{"score_1", 1}, {"score_no_fan", 2}}},
        {1, 1600, 1, 1610, {{"score_1", 1}}},
        {1, 14999, 0, 14999, {{"score_1", 1}, {"score_no_fan", 2}}},
        // Fans do not stop the city's mission: only its raise of "score_no_fan" needs none.
        {1, 14000, 100, 15000, {{"score_1", 1}, {"score_rio", 1}}},
        {2, 14990, 1, 15000, {{"score_1", 1}, {"score_sp", 1}}},
        {3, 15000, 0, 15000, {{"score_1", 1}, {"score_no_fan", 2}, {"score_brasilia", 1}}},
        {4, 20000, 3, 20030, {{"score_1", 1}, {"score_manaus", 1}}},
        {4, 14989, 1, 14999, {{"score_1", 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "city " << c.city << " score " << c.score);
        stats.city = c.city;
        stats.seeds = c.seeds;
        stats.fansGained = c.fans;
        EXPECT_EQ(stats.checkScore(), c.score);
        EXPECT_EQ(raised(), c.raised);
    }
    // The game over and its screen each ask: every call raises the missions again.
    stats.city = 1;
    stats.seeds = 600;
    stats.fansGained = 0;
    // Calling twice with 600 seeds raises "score_1" twice, so repeated checks are not collapsed.
    stats.checkScore();
    stats.checkScore();
    EXPECT_EQ(raised(), (std::map<std::string, int>{{"score_1", 2}}));
}

TEST_F(RunStatistics, TheFirstOwnSpecialOfARunRaisesTheCityMission) {
    struct Case {
        int city;
        std::vector<int> specials;  // 1 bottle glider, 0 the city's own
        std::map<std::string, int> raised;
    };
    // Only a run whose first special is the city's own raises the city mission, and
    // "special_brasilia" brings "special_brasilia_2" with it; a run of three specials (0, 1, 0)
    // and one of four bottles each raise "combo_specials" once.
    const Case cases[] = {
        {1, {0}, {{"special_rio", 1}}},
        {2, {0, 0}, {{"special_sp", 1}}},
        {3, {0}, {{"special_brasilia", 1}, {"special_brasilia_2", 1}}},
        {4, {0}, {{"special_manaus", 1}}},
        // A bottle first takes the run's first special.
        {1, {1, 0}, {}},
        {4, {0, 1, 0}, {{"special_manaus", 1}, {"combo_specials", 1}}},
        {2, {1, 1, 1, 1}, {{"combo_specials", 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "city " << c.city << ", " << c.specials.size());
        // The reset before each case clears specialsUsed, so "first special of the run" starts
        // anew for every case.
        stats.reset();
        stats.city = c.city;
        for (const int bottle : c.specials) {
            stats.useSpecial(bottle);
        }
        // Bottles and the city's own specials count alike in specialsUsed.
        EXPECT_EQ(stats.specialsUsed, static_cast<int>(c.specials.size()));
        EXPECT_EQ(raised(), c.raised);
    }
}

TEST_F(RunStatistics, KiosksCountTowardTheRioMissionOnlyInRio) {
    // One kiosk in each of the four cities raises "checkpoints_rio_1" just once, for city 1.
    for (int city = 1; city <= 4; ++city) {
        stats.city = city;
        stats.addCheckpoint(1);
    }
    EXPECT_EQ(raised(), (std::map<std::string, int>{{"checkpoints_rio_1", 1}}));
}

// The count follows the members the party counts: the rain's extra runner joins uncounted, and
// its leaving must not shrink the count below the party, run after run of rain.
TEST_F(RunStatistics, TheRainsExtraRunnerNeverShrinksTheCount) {
    // City 4, so the best party of the run is checked under bestParty[4].
    stats.city = 4;
    struct Step {
        const char* what;
        int joined;     // counted members joining
        bool rainJoin;  // the extra runner joins (nothing counted)
        int left;       // counted members leaving
        bool rainLeft;  // the extra runner leaves
        int size;
    };
    const Step steps[] = {
        {"two fans join", 2, false, 0, false, 3},
        {"the rain brings its runner", 0, true, 0, false, 3},
        {"the rain ends and its runner leaves", 0, false, 0, true, 3},
        {"a second rain, its runner falls, a fan falls", 0, true, 1, true, 2},
        {"a third rain; the runner and both fans fall", 0, true, 2, true, 0},
    };
    // counted starts at 1 for the leader; every call passes the counted size after the change.
    // Tracing the steps: 3, then 3 and 3 while the rain comes and goes, then memberLeft(3), (2),
    // (2) ends at 2, and the last rain ends at 0.
    int counted = 1;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        for (int i = 0; i < s.joined; ++i) {
            stats.fanJoined(0, ++counted);
        }
        if (s.rainJoin) {
            // The extra runner's arrival is reported as memberLeft with the counted size
            // unchanged, which must leave partySize where it is.
            stats.memberLeft(counted);
        }
        for (int i = 0; i < s.left; ++i) {
            stats.memberLeft(--counted);
        }
        if (s.rainLeft) {
            stats.memberLeft(counted);
        }
        EXPECT_EQ(stats.partySize, s.size);
    }
    EXPECT_EQ(stats.fansGained, 2);
    EXPECT_EQ(stats.bestParty[4], 3);
}

TEST_F(RunStatistics, PerCityBestsAreStoredAndAMissingOneReadsZero) {
    // A stored value that does not read as a number ("junk") loads as 0, as does the key
    // "fans_manaus", which is absent.
    platform.values = {{"fans_rio", "12"}, {"fans_sp", "3"}, {"fans_brasilia", "junk"}};
    stats.loadFansPerCity();
    EXPECT_EQ(stats.bestParty, (std::map<int, int>{{1, 12}, {2, 3}, {3, 0}, {4, 0}}));
    EXPECT_NE(log.take().find("[RunStats] load fans per city: 12, 3, 0, 0"), std::string::npos);
    stats.city = 2;
    stats.partySize = 7;
    // Growing city 2's party from 7 to 8 beats its stored 3, so the save writes 8 for "fans_sp"
    // and writes all four keys, the zeros included.
    stats.addFans(+1, 0);
    stats.saveFansPerCity();
    EXPECT_EQ(
        platform.values,
        (std::map<std::string, std::string>{
            {"fans_rio", "12"}, {"fans_sp", "8"}, {"fans_brasilia", "0"}, {"fans_manaus", "0"}}));
    EXPECT_NE(log.take().find("[RunStats] save fans per city: 12, 8, 0, 0"), std::string::npos);
}

TEST_F(RunStatistics, AResetStartsARunAndKeepsWhatLastsLonger) {
    stats.city = 3;
    stats.addSeeds(40);
    stats.addFans(+1, 3);
    stats.useSpecial(0);
    stats.specialKind = 3;
    // reset clears the run's seeds, fans gained, specials and special kind and puts the party back
    // to the leader alone, but keeps the city, the session's nationality counts and the per-city
    // best of 2.
    stats.reset();
    EXPECT_EQ(stats.city, 3);
    EXPECT_EQ(stats.seeds, 0);
    EXPECT_EQ(stats.partySize, 1);
    EXPECT_EQ(stats.fansGained, 0);
    EXPECT_EQ(stats.specialsUsed, 0);
    EXPECT_EQ(stats.specialKind, 0);
    EXPECT_EQ(stats.fansByCharacter[3], 1);
    EXPECT_EQ(stats.bestParty[3], 2);
}

}  // namespace
}  // namespace run_stats
