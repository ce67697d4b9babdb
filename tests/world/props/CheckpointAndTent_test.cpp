// The checkpoint kiosk (its pictures, the members it records, its counter and pop frame by frame)
// and the market tent (hidden until the fair, its burst cadence, its roofs and packs). No GL
// context.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/SkeletonMovie.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/text/BitmapText.h"
#include "game/world/entity/SkeletonMovieCatalog.h"
#include "game/world/props/BehaviorCheckpoint.h"
#include "game/world/props/BehaviorTent.h"
#include "tests/support/SkeletonFiles.h"
#include "tests/world/props/PropFixtures.h"

// Named apart: the tests of this folder compile as one unit.
namespace checkpoint_and_tent {
namespace {

using PropTest::animationOf;
using PropTest::frame;
using PropTest::makeProp;
using Runa::BehaviorCheckpoint;
using Runa::BehaviorTent;
using Runa::Entity;
using Runa::EntityEvent;

// Fixture for checkpoint tests: each test builds its own kiosk prop, and the clock stays pinned to
// whatever value the test sets.
class CheckpointTest : public PropTest::PropSuite {
  protected:
    // Every kiosk gets the same 150 by 200 box at (400, 300) with prop type 4; only the picture
    // file changes, and the expected picture position depends on that file.
    std::unique_ptr<Entity> makeKiosk(const std::string& name) {
        return makeProp(4, name, {400, 300, 150, 200}, 10, 0,
                        std::make_unique<BehaviorCheckpoint>());
    }
    // The static_cast needs the entity's behaviour to be a BehaviorCheckpoint, which holds only
    // for entities made by makeKiosk.
    static BehaviorCheckpoint& checkpointOf(Entity& kiosk) {
        return *static_cast<BehaviorCheckpoint*>(kiosk.behavior());
    }

    // The checkpoint's balloon bob reads the frame clock, so pinning the clock makes the balloon
    // height the same on every frame.
    PropTest::PinnedClock clock;
};

// One kiosk picture file and the position its picture should take inside the kiosk entity.
struct KioskCase {
    const char* name;
    float x;  // where the kiosk picture stands: its bottom centre
    float y;
};

class KioskPicture : public CheckpointTest, public testing::WithParamInterface<KioskCase> {};

// Picture, balloon and counter layout depend only on construction, so no frame is run.
TEST_P(KioskPicture, StandsOnTheEntityWithTheBalloonAndCounterOverIt) {
    const KioskCase& c = GetParam();
    auto kiosk = makeKiosk(c.name);
    BehaviorCheckpoint& checkpoint = checkpointOf(*kiosk);
    Mako::Sprite* picture = checkpoint.kiosk();
    EXPECT_FLOAT_EQ(picture->x, c.x);
    EXPECT_FLOAT_EQ(picture->y, c.y);
    // The frame box sits left by half its width and up by its full height, so the sprite's x, y
    // name the picture's bottom centre.
    EXPECT_FLOAT_EQ(picture->frameBox.x, -picture->frameBox.w / 2.0f);
    EXPECT_FLOAT_EQ(picture->frameBox.y, -picture->frameBox.h);

    Mako::Sprite* balloon = checkpoint.balloon();
    // The picture comes before the balloon among the children, so the balloon draws over the
    // picture.
    ASSERT_EQ(kiosk->sprite()->children(), (std::vector<Mako::Sprite*>{picture, balloon}));
    EXPECT_FLOAT_EQ(balloon->x, 130.0f) << "30 short of the box's right end";
    EXPECT_FLOAT_EQ(balloon->frameBox.x, -30.0f);
    Mako::BitmapText* counter = checkpoint.counterText();
    // The counter hangs under the balloon, so it moves and scales with the balloon's bob and pop.
    EXPECT_EQ(counter->root()->parent(), balloon);
    EXPECT_FLOAT_EQ(counter->root()->x, 24.0f);
    EXPECT_FLOAT_EQ(counter->root()->y, -8.0f);
    EXPECT_EQ(counter->alignment(), Mako::TextAlignment::Centre);
    EXPECT_EQ(counter->text(), "0");
    // A fresh counter reads "0": one glyph.
    EXPECT_EQ(counter->glyphNodes().size(), 1u) << "drawn in the small font";
}

INSTANTIATE_TEST_SUITE_P(Kiosks, KioskPicture,
                         testing::Values(KioskCase{"kiosk_sp.png", 60.0f, 200.0f},
                                         // This picture stands 12 lower.
                                         KioskCase{"kyosk.png", 50.0f, 192.0f}),
                         [](const testing::TestParamInfo<KioskCase>& param) {
                             // gtest test names may not contain '.', so the file extension is cut
                             // off: "kiosk_sp.png" becomes "kiosk_sp" and "kyosk.png" becomes
                             // "kyosk".
                             std::string name = param.param.name;
                             return name.substr(0, name.find('.'));
                         });

// addFan refuses a null pointer, a member already recorded, and any member once five are held;
// fanCount reports only the accepted ones.
TEST_F(CheckpointTest, RecordsFiveDifferentMembersAndRefusesASixthAndARepeat) {
    auto kiosk = makeKiosk("kiosk_sp.png");
    BehaviorCheckpoint& checkpoint = checkpointOf(*kiosk);
    // Six separate default entities; only their addresses matter to the checkpoint.
    Entity members[6];
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(checkpoint.addFan(&members[i])) << "member " << i;
        // The repeat is tried right after each first add, so each member is refused while still
        // the most recent one.
        EXPECT_FALSE(checkpoint.addFan(&members[i])) << "member " << i << " again";
    }
    // The sixth entity has not been seen before, so the refusal comes from the cap of five alone.
    EXPECT_FALSE(checkpoint.addFan(&members[5])) << "a sixth";
    EXPECT_FALSE(checkpoint.addFan(nullptr));
    EXPECT_EQ(checkpoint.fanCount(), 5);

    // Placed again, it counts anew.
    checkpoint.visited = true;
    // reset clears both the recorded members and the visited flag, so the sixth entity is accepted
    // afterwards.
    kiosk->reset();
    EXPECT_EQ(checkpoint.fanCount(), 0);
    EXPECT_FALSE(checkpoint.visited);
    EXPECT_TRUE(checkpoint.addFan(&members[5]));
}

struct CountFrame {
    const char* counter;
    float kioskWide;  // kiosk scale x, y; balloon scale x, y
    float kioskTall;
    float balloonWide;
    float balloonTall;
};

// The shown counter climbs toward the recorded count one step at a time, and each step restarts a
// squash of the kiosk and an opposite stretch of the balloon.
TEST_F(CheckpointTest, CountsUpOneStepEveryFiveFramesWithASquashAndStretchAtEachStep) {
    auto kiosk = makeKiosk("kiosk_sp.png");
    BehaviorCheckpoint& checkpoint = checkpointOf(*kiosk);
    Entity members[3];
    for (Entity& member : members) {
        // Three members are recorded, so the counter has three steps to show; addFan's result is
        // not needed here.
        checkpoint.addFan(&member);
    }
    clock.set(0.5);
    // Two frames squashing at half the way a frame, then easing back by a fifth (the balloon at
    // half those rates, the other way round); the next step comes on the sixth frame.
    // clang-format off
    const CountFrame kFrames[] = {
        {"1", 0.95f, 1.05f, 1.025f, 0.975f},
        {"1", 0.925f, 1.075f, 1.04375f, 0.95625f},
        {"1", 0.94f, 1.06f, 1.039375f, 0.960625f},
        {"1", 0.952f, 1.048f, 1.0354375f, 0.9645625f},
        {"1", 0.9616f, 1.0384f, 1.03189375f, 0.96810625f},
        {"2", 0.9308f, 1.0692f, 1.0489203f, 0.9510797f},
    };
    // clang-format on
    int n = 0;
    // Worked from the table: kiosk x moves half of the way to 0.9 each squash frame (1 to 0.95 to
    // 0.925), then a fifth of the way back to 1 (0.925 to 0.94 to 0.952); the balloon's x moves a
    // quarter of the way to 1.1, then a tenth of the way back, and each y mirrors its x about 1.
    for (const CountFrame& expected : kFrames) {
        ++n;
        frame(*kiosk);
        // Steps land on frames 1, 6 and 11, one every five frames.
        EXPECT_EQ(checkpoint.counterText()->text(), expected.counter) << "frame " << n;
        EXPECT_NEAR(checkpoint.kiosk()->scaleX, expected.kioskWide, 1e-5f) << "frame " << n;
        EXPECT_NEAR(checkpoint.kiosk()->scaleY, expected.kioskTall, 1e-5f) << "frame " << n;
        EXPECT_NEAR(checkpoint.balloon()->scaleX, expected.balloonWide, 1e-5f) << "frame " << n;
        EXPECT_NEAR(checkpoint.balloon()->scaleY, expected.balloonTall, 1e-5f) << "frame " << n;
        // With the clock pinned at 0.5, the balloon's height is the same constant on every frame.
        EXPECT_NEAR(checkpoint.balloon()->y, 10.0f * std::sin(1.5f) + 30.0f, 1e-4f);
    }
    // n runs from 6 to 9 here, so the messages name frames 7 to 10.
    for (; n < 10; ++n) {
        frame(*kiosk);
        EXPECT_EQ(checkpoint.counterText()->text(), "2") << "frame " << n + 1;
    }
    frame(*kiosk);
    EXPECT_EQ(checkpoint.counterText()->text(), "3") << "frame 11";
    // It stops at the members recorded, and the pop settles back to scale 1.
    for (n = 12; n <= 120; ++n) {
        frame(*kiosk);
    }
    EXPECT_EQ(checkpoint.shownFans(), 3);
    EXPECT_EQ(checkpoint.counterText()->text(), "3");
    EXPECT_NEAR(checkpoint.kiosk()->scaleX, 1.0f, 1e-4f);
    EXPECT_NEAR(checkpoint.balloon()->scaleY, 1.0f, 1e-4f);

    // reset brings scales and counter back to their exact starting values, not just close to them.
    kiosk->reset();
    EXPECT_EQ(checkpoint.counterText()->text(), "0");
    EXPECT_EQ(checkpoint.kiosk()->scaleX, 1.0f);
    EXPECT_EQ(checkpoint.balloon()->scaleY, 1.0f);
    EXPECT_EQ(checkpoint.shownFans(), 0);
}

// Fixture for market tents; each tent's roof and pack variant come from a rotation that runs
// across every tent built.
class TentTest : public PropTest::PropSuite {
  protected:
    // Gives a 300 by 200 static tent of type 14 at (2000, 250); layerType picks back (0) or front
    // (2) roofs and draw order.
    static std::unique_ptr<Entity> makeTent(int layerType) {
        auto tent = std::make_unique<Entity>();
        tent->setup("", 14, 2000, 250, 300, 200, 0, 0);
        tent->layerType = layerType;
        tent->setBehavior(std::make_unique<BehaviorTent>());
        tent->isStatic = true;
        // reset runs after the behaviour is attached, so the tent starts in its reset state:
        // inactive, not collidable and hidden.
        tent->reset();
        return tent;
    }
    static BehaviorTent& tentOf(Entity& tent) {
        return *static_cast<BehaviorTent*>(tent.behavior());
    }
    // Counts the pack movies that are playing, which means they are currently bursting.
    static int packsBursting(const BehaviorTent& tent) {
        int n = 0;
        for (const auto& pack : tent.packs()) {
            n += pack->playing ? 1 : 0;
        }
        return n;
    }
};

TEST_F(TentTest, HiddenUntilTheFairStarts) {
    auto tent = makeTent(0);
    EXPECT_FALSE(tent->active);
    EXPECT_FALSE(tent->collidable);
    EXPECT_FALSE(tent->sprite()->visible);
    // Neither a strike nor a collect wakes the tent; it stays inactive.
    tent->sendEvent(EntityEvent::Struck, nullptr);
    tent->sendEvent(EntityEvent::Collect, nullptr);
    EXPECT_FALSE(tent->active);

    // SpecialStart is the event that makes the tent active, collidable and visible at once.
    tent->sendEvent(EntityEvent::SpecialStart, nullptr);
    EXPECT_TRUE(tent->active);
    EXPECT_TRUE(tent->collidable);
    EXPECT_TRUE(tent->sprite()->visible);
}

struct HitStep {
    int hitCount;  // after the hit
    int packsBursting;
};

TEST_F(TentTest, BurstsOnTheFirstContactAndThenEverySixth) {
    auto tent = makeTent(0);
    BehaviorTent& behaviour = tentOf(*tent);
    tent->sendEvent(EntityEvent::SpecialStart, nullptr);
    EXPECT_FALSE(behaviour.hitFlag());
    // Pack variant 1 bursts with "explodePastel" and any other variant with "explodeFruits".
    const std::string burst = behaviour.packVariant() == 1 ? "explodePastel" : "explodeFruits";

    // A runner standing in the tent, reported every frame; the movies stand still meanwhile, so
    // every burst takes a fresh pack, from the frontmost.
    // clang-format off
    const HitStep kHits[] = {
        {1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {0, 1},
        {1, 2}, {2, 2}, {3, 2}, {4, 2}, {5, 2}, {0, 2},
        {1, 3},
    };
    // clang-format on
    int hit = 0;
    // The hit count runs 1 to 5 and then wraps to 0; a burst starts on each hit that brings it to
    // 1, which here means hits 1, 7 and 13.
    for (const HitStep& expected : kHits) {
        ++hit;
        tent->sendEvent(EntityEvent::TentHit, nullptr);
        EXPECT_EQ(behaviour.hitCount(), expected.hitCount) << "hit " << hit;
        EXPECT_EQ(packsBursting(behaviour), expected.packsBursting) << "hit " << hit;
        // The hit flag is set from the first hit on and stays set.
        EXPECT_TRUE(behaviour.hitFlag());
    }
    // The first burst took pack 0, the frontmost.
    EXPECT_EQ(animationOf(behaviour.packs()[0].get()), burst);
    EXPECT_EQ(animationOf(behaviour.splashMovie()), "explodeSplash");
    EXPECT_TRUE(behaviour.splashMovie()->playing);
    // Each burst also plays the splash and switches the tent's motion movie to "broken".
    EXPECT_EQ(animationOf(behaviour.motionMovie()), "broken");

    // A burst with every pack still bursting takes none.
    for (int i = 0; i < 6; ++i) {
        tent->sendEvent(EntityEvent::TentHit, nullptr);
    }
    EXPECT_EQ(behaviour.hitCount(), 1);
    EXPECT_EQ(packsBursting(behaviour), 3);

    // Once the tent's sway ends it sways idly again.
    for (int i = 0; i < 8; ++i) {
        frame(*tent);
    }
    EXPECT_EQ(animationOf(behaviour.motionMovie()), "idle");
    EXPECT_TRUE(behaviour.motionMovie()->playing);

    // reset clears the hit state and hides the tent until the next SpecialStart.
    tent->reset();
    EXPECT_FALSE(behaviour.hitFlag());
    EXPECT_EQ(behaviour.hitCount(), 0);
    EXPECT_FALSE(tent->active);
}

TEST_F(TentTest, RoofsAndPacksRotateOverEveryTentInTheOrderTheyAreMade) {
    // Back tents (layer 0) and front tents (layer 2) draw from separate roof lists of three.
    const std::vector<std::string> back = {"tent02.png", "tent03.png", "tent04.png"};
    const std::vector<std::string> front = {"tent01.png", "tent05.png", "tent06.png"};
    std::vector<std::unique_ptr<Entity>> tents;
    // Four back tents come before two front tents, so the front ones take rotation positions 4 and
    // 5.
    for (int layerType : {0, 0, 0, 0, 2, 2}) {
        tents.push_back(makeTent(layerType));
    }
    // The rotation goes on across every tent the process makes: start where it stands.
    const BehaviorTent& first = tentOf(*tents[0]);
    // If the first roof is not in the back list, find returns end, the index becomes 3, and the
    // ASSERT stops the test.
    const auto start = std::find(back.begin(), back.end(), first.roofImage()) - back.begin();
    ASSERT_LT(start, 3);
    for (std::size_t k = 0; k < tents.size(); ++k) {
        const BehaviorTent& tent = tentOf(*tents[k]);
        const std::vector<std::string>& roofs = tents[k]->layerType == 2 ? front : back;
        // The rotation index counts every tent, whatever its layer: with start 1, tent 4 (front)
        // takes front[(1 + 4) % 3], which is "tent06.png".
        EXPECT_EQ(tent.roofImage(), roofs[(start + k) % 3]) << "tent " << k;
        // The pack variant alternates 0, 1, 0, ... from the first tent's variant.
        EXPECT_EQ(tent.packVariant(), (first.packVariant() + static_cast<int>(k)) % 2)
            << "tent " << k;
        // The roof rides the tent's first slot.
        const Mako::Sprite* slot = tent.motionMovie()->slotNodes.front();
        ASSERT_EQ(slot->children().size(), 1u);
        // The roof sprite's texture x matches the frame lookup for the roof image, so the roof
        // shows that picture.
        EXPECT_FLOAT_EQ(slot->children()[0]->textureRect.x, Mako::findFrame(tent.roofImage())->x);
        const char* pack = tent.packVariant() == 0 ? "tentPackFruits" : "tentPackPastel";
        // Packs use the catalog skeleton that matches the variant: 0 gives "tentPackFruits", 1
        // gives "tentPackPastel".
        EXPECT_EQ(tent.packs()[1]->data, Runa::SkeletonMovieCatalog::get(pack));
    }
}

TEST_F(TentTest, AFrontTentIsDrawnOverItsPacksAndSplashAndABackTentUnderThem) {
    auto backTent = makeTent(0);
    auto frontTent = makeTent(2);
    for (Entity* tent : {backTent.get(), frontTent.get()}) {
        const BehaviorTent& behaviour = tentOf(*tent);
        // Back order: motion movie, then packs, then splash, so packs and splash draw over the
        // tent.
        std::vector<Mako::Sprite*> parts = {behaviour.motionMovie()->root};
        for (const auto& pack : behaviour.packs()) {
            parts.push_back(pack->root);
        }
        parts.push_back(behaviour.splashMovie()->root);
        // A front tent moves its motion movie to the end, so the tent draws over its packs and
        // splash.
        if (tent->layerType == 2) {
            parts.erase(parts.begin());
            parts.push_back(behaviour.motionMovie()->root);
        }
        EXPECT_EQ(tent->sprite()->children(), parts) << "layer type " << tent->layerType;
        const auto& packs = behaviour.packs();
        // Pack and splash positions are the same for both layers; only the draw order differs.
        EXPECT_FLOAT_EQ(packs[0]->root->x, 130.0f);
        EXPECT_FLOAT_EQ(packs[1]->root->y, 110.0f);
        EXPECT_FLOAT_EQ(packs[2]->root->x, 180.0f);
        EXPECT_FLOAT_EQ(behaviour.splashMovie()->root->x, 150.0f);
        EXPECT_FLOAT_EQ(behaviour.splashMovie()->root->y, 100.0f);
    }
}

// A tent movie drawn without any slot still shows its roof: on the movie's root.
TEST(TentWithoutSlots, HangsItsRoofOnTheMoviesRootAndSaysSo) {
    // The catalog is emptied so that "tentMotion" resolves to a skeleton with no slots; it is
    // emptied again at the end so this skeleton does not outlive the test.
    Runa::SkeletonMovieCatalog::clear();
    Runa::SkeletonMovieCatalog::add("tentMotion", MakoTest::skeleton({}, {}));
    // The missing-slot message goes to stdout, so stdout is captured.
    testing::internal::CaptureStdout();
    {
        auto tent = std::make_unique<Entity>();
        tent->setup("", 14, 0, 0, 300, 200, 0, 0);
        tent->setBehavior(std::make_unique<BehaviorTent>());
        const BehaviorTent& behaviour = *static_cast<BehaviorTent*>(tent->behavior());
        ASSERT_TRUE(behaviour.motionMovie()->slotNodes.empty());
        // With no slot, the roof becomes the root's only child.
        EXPECT_EQ(behaviour.motionMovie()->root->children().size(), 1u);
        // Starting, a hit and a frame all still run on a tent whose movie has no slots.
        tent->reset();
        tent->sendEvent(EntityEvent::SpecialStart, nullptr);
        tent->sendEvent(EntityEvent::TentHit, nullptr);
        frame(*tent);
    }
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_NE(log.find("[BehaviorTent] \"tentMotion\" has no slot to carry the roof"),
              std::string::npos)
        << log;
    Runa::SkeletonMovieCatalog::clear();
}

}  // namespace
}  // namespace checkpoint_and_tent
