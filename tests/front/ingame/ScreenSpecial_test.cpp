// The special's cut-in on test movies: what stands on the band for each city and for the bottle
// glider, the tent kept between shows, and the closing.
#include "game/front/ingame/ScreenSpecial.h"

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/anim/SkeletonData.h"
#include "engine/anim/SkeletonMovie.h"
#include "engine/scene/Sprite.h"
#include "game/front/widgets/ScreenBackdrop.h"
#include "game/world/entity/SkeletonMovieCatalog.h"
#include "tests/support/RunScreenKit.h"

namespace screen_special_test {
namespace {

using Runa::ScreenSpecial;

class CutIn : public testing::Test {
  protected:
    void SetUp() override {
        // Stops the test at once when the kit failed to load, rather than checking a screen built
        // without its movies.
        ASSERT_TRUE(kit->ok());
        stage.addChild(cutIn->root());
    }
    // Clears the run state after each test, so nothing the cut-in set reaches the next one.
    void TearDown() override { RunaInGameTest::clearRunState(); }

    // One game frame: an update, then a drawing of the whole stage.
    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            cutIn->update();
            kit->render(stage);
        }
    }
    // Slot 1 of the band is where the character or the tent hangs.
    const Mako::Sprite* standSlot() const { return cutIn->movie().slotNodes[1]; }

    // Members are built in declaration order, so the kit has loaded its movies before the
    // ScreenSpecial below is constructed.
    std::unique_ptr<MakoTest::ScreenKit> kit = RunaInGameTest::makeRunKit();
    Mako::Sprite stage;
    std::unique_ptr<ScreenSpecial> cutIn = std::make_unique<ScreenSpecial>();
};

TEST_F(CutIn, EachCityAndTheBottleShowTheirOwnCharacter) {
    struct Case {
        int city;
        bool bottle;
        // Null: no character on the band.
        const char* skeleton;
        const char* animation;
        bool tent;
        // The characters stand on their feet; the helicopter's origin is its middle.
        float y = 130.0f;
    };
    // Cities 1, 3 and 4 each have their own figure, and city 2 has only a tent. With the bottle,
    // every city shows character1 playing bottle. Cities 0 and 5 put nothing on the band.
    const Case cases[] = {
        {1, false, "character1", "gliding", false},
        {2, false, nullptr, nullptr, true},
        {3, false, "helicopter", "idle", false, 30.0f},
        {4, false, "character10", "running", false},
        {1, true, "character1", "bottle", false},
        {2, true, "character1", "bottle", false},
        {3, true, "character1", "bottle", false},
        {4, true, "character1", "bottle", false},
        {5, false, nullptr, nullptr, false},
        {0, false, nullptr, nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "city " << c.city << " bottle " << c.bottle);
        // One screen serves every case, so each show must also take away what the case before it
        // hung on the band.
        cutIn->show(c.city, c.bottle);
        EXPECT_TRUE(cutIn->root()->visible);
        EXPECT_EQ(cutIn->movie().currentAnimation->name, "show");
        const Mako::SkeletonMovie& character = cutIn->character();
        if (c.skeleton != nullptr) {
            EXPECT_EQ(character.root->parent(), standSlot());
            EXPECT_EQ(character.data, Runa::SkeletonMovieCatalog::get(c.skeleton));
            EXPECT_EQ(character.currentAnimation->name, c.animation);
            EXPECT_FLOAT_EQ(character.root->x, -30.0f);
            EXPECT_FLOAT_EQ(character.root->y, c.y);
            EXPECT_FLOAT_EQ(character.root->scaleX, 1.25f);
        } else {
            EXPECT_EQ(character.root->parent(), nullptr);
        }
        // A tent that was never made is null, which counts here as no tent on the band.
        EXPECT_EQ(cutIn->tent() != nullptr && cutIn->tent()->parent() == standSlot(), c.tent);
        // The band above the dimming, which fades in to half.
        EXPECT_EQ(cutIn->root()->children().back(), cutIn->movie().root);
        // Twelve frames are enough for the dimming to reach half opacity.
        frames(12);
        EXPECT_NEAR(cutIn->dim().sprite()->color.getAlpha(), 0.5f, 1e-5f);
    }
}

TEST_F(CutIn, TheTentIsMadeOnceAndLeavesForTheBottle) {
    // A first special in São Paulo: the character has no skeleton yet, and updating it is safe.
    cutIn->show(2, false);
    frames(3);
    const Mako::Sprite* tent = cutIn->tent();
    ASSERT_NE(tent, nullptr);
    EXPECT_EQ(cutIn->character().data, nullptr);
    // Showing São Paulo again reuses the same tent, still on the stand slot.
    cutIn->show(2, false);
    EXPECT_EQ(cutIn->tent(), tent);
    EXPECT_EQ(tent->parent(), standSlot());
    // The bottle takes the tent off the band and puts the character in its place; a later show
    // without the bottle swaps them back.
    cutIn->show(2, true);
    EXPECT_EQ(tent->parent(), nullptr);
    EXPECT_EQ(cutIn->character().root->parent(), standSlot());
    cutIn->show(2, false);
    EXPECT_EQ(cutIn->character().root->parent(), nullptr);
    EXPECT_EQ(tent->parent(), standSlot());
}

TEST_F(CutIn, HidingPlaysOutBeforeTheCutInGoes) {
    cutIn->show(1, false);
    frames(12);
    cutIn->hide();
    EXPECT_EQ(cutIn->movie().currentAnimation->name, "hide");
    int updates = 0;
    // Bounded at 30 updates, so a cut-in that never hides fails the test instead of looping
    // forever.
    while (cutIn->root()->visible && updates < 30) {
        frames(1);
        ++updates;
    }
    EXPECT_FALSE(cutIn->root()->visible);
    EXPECT_GT(updates, 1) << "visible until its closing animation ends";
    // The dimming is gone in ten frames.
    cutIn->show(3, false);
    frames(12);
    cutIn->hide();
    // Nine frames after hide the dimming still shows; the tenth takes it away.
    frames(9);
    EXPECT_TRUE(cutIn->dim().sprite()->visible);
    frames(1);
    EXPECT_FALSE(cutIn->dim().sprite()->visible);
}

TEST_F(CutIn, AShowWhileHidingStartsOver) {
    cutIn->show(4, false);
    frames(12);
    cutIn->hide();
    frames(2);
    // Showing again two frames into the closing restarts the show animation and the dimming's
    // fade-in, and the cut-in is still up 30 frames later.
    cutIn->show(4, true);
    EXPECT_EQ(cutIn->movie().currentAnimation->name, "show");
    EXPECT_TRUE(cutIn->dim().fadingIn());
    frames(30);
    EXPECT_TRUE(cutIn->root()->visible);
}

}  // namespace
}  // namespace screen_special_test
