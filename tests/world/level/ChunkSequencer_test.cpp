// The order in which a city's chunks are laid: the kept first chunk, the tiers and their turn from
// the 24th chunk on, the can chunks' growing gaps, the held-back easy chunk and the shop item 6,
// special chunks, a chunk never laid twice at once, and cities whose chunks cannot make a run.
#include "game/world/level/ChunkSequencer.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Sprite.h"
#include "game/world/progress/PlayerStats.h"
#include "tests/support/StageWorld.h"

namespace chunk_sequencer_test {

namespace {

using MakoTest::TextFile;
using Runa::ChunkRole;
using Runa::ChunkSequencer;
using Runa::StageChunk;

testing::Environment* const world = MakoTest::worldEnvironment();

Runa::LevelDef city(int easy = 6, int medium = 3, int hard = 3, int special = 2, int can = 1,
                    int bottle = 2) {
    return MakoTest::numberedCity(1, easy, medium, hard, special, can, bottle);
}

// Every chunk of `def` a short empty street, but those `texts` gives.
std::vector<TextFile> bundleOf(
    const Runa::LevelDef& def,
    const std::map<std::string, std::optional<std::string>>& texts = {}) {
    return MakoTest::chunkFiles(def, texts, MakoTest::streetChunk(300, 600));
}

class ChunkSequencerTest : public MakoTest::WorldTest {
  protected:
    // Loads the pools of `def` from its bundle.
    bool build(const Runa::LevelDef& def,
               const std::map<std::string, std::optional<std::string>>& texts = {}) {
        const MakoTest::TextBundle bundle(bundleOf(def, texts));
        return sequencer.build(def, &back, &platform, &object, &front);
    }

    // Places the next chunk and, as the run does, retires every older one; the name placed.
    std::string next() {
        const std::size_t before = sequencer.active().size();
        sequencer.placeNext();
        if (sequencer.active().size() == before) {
            return "";
        }
        StageChunk* placed = sequencer.active().back();
        while (sequencer.active().front() != placed) {
            sequencer.remove(sequencer.active().front());
        }
        return placed->name;
    }

    // The role of a chunk name: what comes before the "_".
    static std::string roleOf(const std::string& name) { return name.substr(0, name.find('_')); }

    Mako::Sprite back, platform, object, front;
    ChunkSequencer sequencer;
};

TEST_F(ChunkSequencerTest, TiersRiseEveryEightChunksAndTurnEveryChunkFromTheTwentyFourth) {
    ASSERT_TRUE(build(city()));
    sequencer.reset();
    std::vector<std::string> roles;
    for (int i = 0; i < 56; ++i) {
        roles.push_back(roleOf(next()));
    }
    std::vector<std::string> want;
    const char* turn[] = {"easy", "medium", "hard"};
    for (int c = 0; c < 56; ++c) {
        if (c == 5 || c == 15 || c == 30 || c == 50) {
            want.push_back("can");
        } else if (c < 24) {
            want.push_back(turn[c / 8]);
        } else {
            want.push_back(turn[c % 3]);
        }
    }
    EXPECT_EQ(roles, want);
    EXPECT_EQ(sequencer.chunksPlaced(), 56);
    EXPECT_EQ(sequencer.cansPlaced(), 4);
    EXPECT_EQ(sequencer.nextCanAt(), 75);
}

TEST_F(ChunkSequencerTest, TheFirstEasyChunkAlwaysComesFirstAndTheHeldBackOneNever) {
    ASSERT_TRUE(build(city(8)));
    std::map<std::string, int> seenSecond;
    for (std::uint32_t seed = 1; seed <= 12; ++seed) {
        seams.reset();  // the old seams unpin everything as they go, so they go first
        seams = std::make_unique<MakoTest::PinnedSeams>(seed);
        sequencer.reset();
        std::vector<std::string> firstFive;
        for (int i = 0; i < 5; ++i) {
            firstFive.push_back(next());
        }
        EXPECT_EQ(firstFive.front(), "easy_0") << seed;
        ++seenSecond[firstFive[1]];
        for (int i = 0; i < 200; ++i) {
            EXPECT_NE(next(), "easy_4") << seed;
        }
    }
    // The rest of the easy chunks are shuffled: more than one of them comes second.
    EXPECT_GT(seenSecond.size(), 1u);
    EXPECT_EQ(seenSecond.count("easy_0"), 0u);
}

TEST_F(ChunkSequencerTest, TheShopItemSixBringsTheHeldBackChunkAtEveryOddCount) {
    ASSERT_TRUE(build(city()));
    Runa::PlayerStats::setEquippedItem(ChunkSequencer::kHeldBackItem);
    sequencer.reset();
    EXPECT_EQ(sequencer.sequencerItem(), 6);
    const auto& easy = sequencer.pool(ChunkRole::Easy).chunks;
    std::vector<std::string> placed;
    for (int c = 0; c < 8; ++c) {
        placed.push_back(next());
    }
    // 1, 3 and 7 are the held-back chunk; 5 is the can's turn.
    for (int c : {1, 3, 7}) {
        EXPECT_EQ(placed[c], "easy_4") << c;
    }
    EXPECT_EQ(placed[5], "can_0");
    // After it, the easy placements go on from the chunk behind it in the pool.
    std::size_t at = 0;
    while (easy[at]->name != "easy_4") {
        ++at;
    }
    EXPECT_EQ(placed[2], easy[(at + 1) % easy.size()]->name);
    EXPECT_EQ(placed[4], placed[2]);
}

TEST_F(ChunkSequencerTest, CanChunksComeAtGrowingGaps) {
    ASSERT_TRUE(build(city()));
    sequencer.reset();
    std::vector<int> cans;
    for (int c = 0; c < 106; ++c) {
        if (roleOf(next()) == "can") {
            cans.push_back(c);
        }
        const StageChunk& last = *sequencer.active().back();
        EXPECT_EQ(last.kind, roleOf(last.name) == "can" ? 1 : 0);
    }
    EXPECT_EQ(cans, (std::vector<int>{5, 15, 30, 50, 75, 105}));
}

TEST_F(ChunkSequencerTest, SpecialChunksDoNotCountAsPlacements) {
    ASSERT_TRUE(build(city()));
    sequencer.reset();
    for (int c = 0; c < 3; ++c) {
        next();
    }
    const int length = sequencer.totalLength();
    sequencer.placeSpecial(0);
    sequencer.placeSpecial(1);
    EXPECT_EQ(sequencer.chunksPlaced(), 3);
    EXPECT_EQ(sequencer.nextCanAt(), 5);
    ASSERT_EQ(sequencer.active().size(), 3u);
    EXPECT_EQ(roleOf(sequencer.active()[1]->name), "special");
    EXPECT_EQ(roleOf(sequencer.active()[2]->name), "bottle");
    EXPECT_EQ(sequencer.active()[1]->kind, 2);
    EXPECT_EQ(sequencer.active()[2]->kind, 2);
    EXPECT_FLOAT_EQ(sequencer.active()[2]->x, static_cast<float>(length + 300));
    EXPECT_EQ(roleOf(next()), "easy");
    EXPECT_EQ(roleOf(next()), "easy");
    EXPECT_EQ(roleOf(next()), "can");
}

TEST_F(ChunkSequencerTest, AChunkStillOnTheGroundIsNotLaidAgain) {
    // One special chunk, asked for twice in a row (the shop item 3): laid once, no hole.
    ASSERT_TRUE(build(city(6, 3, 3, 1)));
    sequencer.reset();
    sequencer.placeNext();
    sequencer.placeSpecial(0);
    sequencer.placeSpecial(0);
    ASSERT_EQ(sequencer.active().size(), 2u);
    EXPECT_EQ(sequencer.totalLength(), 600);
    EXPECT_FLOAT_EQ(sequencer.active()[1]->x, 300.0f);
    EXPECT_EQ(sequencer.skippedPlacements(), 1);
    // Once it has left the ground it is laid again.
    sequencer.remove(sequencer.active()[1]);
    sequencer.placeSpecial(0);
    EXPECT_FLOAT_EQ(sequencer.active().back()->x, 600.0f);

    // The one can chunk, its turn come while the last one is still on the ground: the can waits
    // (nothing is counted) until it has left.
    sequencer.reset();
    StageChunk* can = nullptr;
    for (int c = 0; c < 15; ++c) {
        sequencer.placeNext();
        StageChunk* placed = sequencer.active().back();
        can = placed->kind == 1 ? placed : can;
        for (StageChunk* old : std::vector<StageChunk*>(sequencer.active())) {
            if (old != placed && old != can) {
                sequencer.remove(old);
            }
        }
    }
    ASSERT_EQ(sequencer.chunksPlaced(), 15);
    ASSERT_NE(can, nullptr);
    sequencer.placeNext();
    EXPECT_EQ(sequencer.chunksPlaced(), 15);
    EXPECT_EQ(sequencer.cansPlaced(), 1);
    sequencer.remove(can);
    sequencer.placeNext();
    EXPECT_EQ(sequencer.chunksPlaced(), 16);
    EXPECT_EQ(sequencer.active().back()->name, "can_0");
    EXPECT_EQ(sequencer.nextCanAt(), 30);
}

TEST_F(ChunkSequencerTest, FillingPlacesAtMostOneChunkAndOnlyWhereTheGroundEnds) {
    ASSERT_TRUE(build(city()));
    sequencer.reset();
    sequencer.fillTo(0);
    EXPECT_TRUE(sequencer.active().empty());
    sequencer.fillTo(5000);
    EXPECT_EQ(sequencer.active().size(), 1u);
    sequencer.fillTo(300);
    EXPECT_EQ(sequencer.active().size(), 1u);
    sequencer.fillTo(301);
    EXPECT_EQ(sequencer.active().size(), 2u);
    EXPECT_EQ(sequencer.totalLength(), 600);
}

TEST_F(ChunkSequencerTest, PoolsOfOneOrTwoChunksAreNeverShuffled) {
    ASSERT_TRUE(build(city(6, 3, 3, 2, 1, 2)));
    for (std::uint32_t seed = 1; seed <= 8; ++seed) {
        seams.reset();  // the old seams unpin everything as they go, so they go first
        seams = std::make_unique<MakoTest::PinnedSeams>(seed);
        sequencer.reset();
        for (ChunkRole role : {ChunkRole::Special, ChunkRole::Bottle, ChunkRole::Can}) {
            const auto& chunks = sequencer.pool(role).chunks;
            for (std::size_t i = 0; i < chunks.size(); ++i) {
                EXPECT_EQ(chunks[i]->index, static_cast<int>(i)) << seed;
            }
        }
    }
}

TEST_F(ChunkSequencerTest, ResetTakesTheWholeGroundBackAndLaysItAnew) {
    ASSERT_TRUE(build(city()));
    sequencer.reset();
    for (int c = 0; c < 4; ++c) {
        sequencer.placeNext();
    }
    StageChunk* first = sequencer.active().front();
    sequencer.current = first;
    ASSERT_FALSE(back.children().empty());
    sequencer.reset();
    EXPECT_TRUE(sequencer.active().empty());
    EXPECT_TRUE(back.children().empty());
    EXPECT_EQ(sequencer.current, nullptr);
    EXPECT_EQ(sequencer.totalLength(), 0);
    sequencer.placeNext();
    EXPECT_EQ(sequencer.active().front(), first);
    EXPECT_FLOAT_EQ(first->x, 0.0f);
}

// Cities whose files cannot all be read: the chunks that load still play, and a city that cannot
// make a run is refused.
TEST_F(ChunkSequencerTest, MissingOrBrokenChunksAreLeftOut) {
    struct Case {
        const char* label;
        Runa::LevelDef def;
        std::map<std::string, std::optional<std::string>> texts;
        bool ready;
    };
    const Case cases[] = {
        {"a broken medium chunk", city(), {{"medium_1", "{"}}, true},
        {"a missing hard chunk", city(), {{"hard_0", std::nullopt}}, true},
        {"an empty hard chunk", city(), {{"hard_0", ""}}, true},
        {"the only can chunk missing", city(), {{"can_0", std::nullopt}}, false},
        {"every bottle chunk broken", city(), {{"bottle_0", "[]"}, {"bottle_1", "{}"}}, false},
        {"an empty list", city(6, 3, 3, 0), {}, false},
        {"four easy chunks", city(4), {}, false},
        {"one of five easy chunks missing", city(5), {{"easy_2", std::nullopt}}, false},
    };
    for (const Case& c : cases) {
        ChunkSequencer fresh;
        const MakoTest::TextBundle bundle(bundleOf(c.def, c.texts));
        EXPECT_EQ(fresh.build(c.def, &back, &platform, &object, &front), c.ready) << c.label;
        EXPECT_EQ(fresh.ready(), c.ready) << c.label;
    }

    // The chunks left keep their places in the list: the index the held-back rule reads.
    ASSERT_TRUE(build(city(7), {{"easy_1", std::nullopt}, {"medium_1", "{"}}));
    EXPECT_EQ(sequencer.pool(ChunkRole::Easy).chunks.size(), 6u);
    EXPECT_EQ(sequencer.pool(ChunkRole::Medium).chunks.size(), 2u);
    EXPECT_EQ(sequencer.pool(ChunkRole::Easy).chunks[1]->index, 2);
    sequencer.reset();
    for (int c = 0; c < 40; ++c) {
        EXPECT_NE(next(), "");
    }
}

// Loaded a few chunks a call, the pools come out as a whole build makes them, and the city is
// refused or not alike; a chunk without text costs a call nothing.
TEST_F(ChunkSequencerTest, LoadingAFewChunksACallMakesTheSamePools) {
    struct Case {
        const char* label;
        Runa::LevelDef def;
        std::map<std::string, std::optional<std::string>> texts;
        int withText;
    };
    const Case cases[] = {
        {"every chunk there", city(), {}, 17},
        {"two missing, one broken",
         city(),
         {{"easy_0", std::nullopt}, {"hard_2", std::nullopt}, {"can_0", "{"}},
         15},
        {"no hard chunk", city(6, 3, 0), {}, 14},
    };
    const ChunkRole roles[] = {ChunkRole::Easy,    ChunkRole::Medium, ChunkRole::Hard,
                               ChunkRole::Special, ChunkRole::Can,    ChunkRole::Bottle};
    for (const Case& c : cases) {
        const MakoTest::TextBundle bundle(bundleOf(c.def, c.texts));
        ChunkSequencer whole;
        const bool ready = whole.build(c.def, &back, &platform, &object, &front);
        ChunkSequencer stepwise;
        stepwise.begin(c.def, &back, &platform, &object, &front);
        int loaded = 0;
        for (int call = 0; !stepwise.loaded() && call < 100; ++call) {
            const int now = stepwise.loadSome(2);
            EXPECT_LE(now, 2) << c.label;
            loaded += now;
        }
        EXPECT_EQ(loaded, c.withText) << c.label;
        EXPECT_EQ(stepwise.ready(), ready) << c.label;
        for (ChunkRole role : roles) {
            std::vector<std::string> expected, got;
            for (const auto& chunk : whole.pool(role).chunks) {
                expected.push_back(chunk->name);
            }
            for (const auto& chunk : stepwise.pool(role).chunks) {
                got.push_back(chunk->name);
            }
            EXPECT_EQ(got, expected) << c.label;
        }
    }
}

TEST_F(ChunkSequencerTest, ARefusedCityPlacesNothing) {
    ASSERT_FALSE(build(city(6, 3, 0)));
    sequencer.reset();
    for (int c = 0; c < 30; ++c) {
        sequencer.placeNext();
    }
    sequencer.placeSpecial(0);
    sequencer.placeCanChunk();
    EXPECT_EQ(sequencer.chunksPlaced(), 0);
    EXPECT_TRUE(sequencer.active().empty());
}

TEST_F(ChunkSequencerTest, ShopItemSixWithoutItsChunkGoesOnWithTheNextEasyOne) {
    ASSERT_TRUE(build(city(6), {{"easy_4", std::nullopt}}));
    Runa::PlayerStats::setEquippedItem(ChunkSequencer::kHeldBackItem);
    sequencer.reset();
    for (int c = 0; c < 8; ++c) {
        EXPECT_NE(next(), "") << c;
    }
}

}  // namespace

}  // namespace chunk_sequencer_test
