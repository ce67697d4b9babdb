// The loading overlay's layout on wide and 4:3 screens, its spinner, and what its end leaves.
#include "game/front/widgets/LoadingScreen.h"

#include <gtest/gtest.h>

#include "engine/scene/Sprite.h"
#include "game/front/widgets/ScreenMetrics.h"
#include "tests/support/SpriteSheetText.h"

namespace loading_screen_test {
namespace {

using MakoTest::SheetFrame;

class LoadingOverlay : public testing::Test {
  protected:
    // Screen metrics and the tablet flag are globals shared by every test, and setScreenMetrics
    // never clears the flag, so both are put back by hand to the 960x540 default.
    void TearDown() override {
        Runa::isTabletAspect = false;
        Runa::setScreenMetrics(960, 540);
    }
    // The three pictures, each a different size, as the "preload" sheet has them.
    MakoTest::RegisteredSheet sheet{{{"black.png", {0, 0, 4, 4}, {0, 0, 4, 4}, 4, 4},
                                     {"msg.png", {4, 0, 200, 40}, {0, 0, 200, 40}, 200, 40},
                                     {"spinner.png", {0, 40, 64, 64}, {0, 0, 64, 64}, 64, 64}},
                                    256,
                                    128};
};

TEST_F(LoadingOverlay, VeilsTheWholeScreenWithTheSpinnerInTheTopRightCorner) {
    struct Case {
        int width, height;
        float veilWidth, partScale, spinnerScale, spinnerX;
    };
    // The veil is 1.2 times the design width, and the spinner sits at half the design width less
    // 50. At 960 that gives 1152 and 430. At 1024x768 the scale is 768/540, so the design width is
    // 720, giving 864 and 310.
    const Case cases[] = {
        {960, 540, 1152.0f, 1.0f, 0.75f, 430.0f},
        {1024, 768, 864.0f, 0.5f, 0.5f, 310.0f},
    };
    for (const Case& c : cases) {
        Runa::setScreenMetrics(c.width, c.height);
        Runa::LoadingScreen overlay;
        const Mako::Sprite& veil = *overlay.root();
        EXPECT_FLOAT_EQ(veil.frameBox.w, c.veilWidth);
        EXPECT_FLOAT_EQ(veil.frameBox.h, 648.0f);
        EXPECT_FLOAT_EQ(veil.frameBox.x, -c.veilWidth / 2);
        EXPECT_FLOAT_EQ(veil.color.getAlpha(), 0.75f);
        ASSERT_EQ(veil.children().size(), 2u);
        EXPECT_EQ(veil.children()[0], &overlay.message());
        EXPECT_EQ(veil.children()[1], &overlay.spinner());
        // The 200-wide message frame is centred on its own origin, so it starts at -100. The
        // 64-wide spinner frame starts at -32, and the spinner's y of -220 is -(270 - 50).
        EXPECT_FLOAT_EQ(overlay.message().frameBox.x, -100.0f);
        EXPECT_FLOAT_EQ(overlay.message().scaleX, c.partScale);
        // 50 units in from the right and top edges when the veil stands at the screen centre.
        EXPECT_FLOAT_EQ(overlay.spinner().x, c.spinnerX);
        EXPECT_FLOAT_EQ(overlay.spinner().y, -220.0f);
        EXPECT_FLOAT_EQ(overlay.spinner().scaleY, c.spinnerScale);
        EXPECT_FLOAT_EQ(overlay.spinner().frameBox.x, -32.0f);
        // Cleared on each pass because setScreenMetrics sets the flag for 4:3 but never clears it.
        // Without this, a later case would keep the tablet scales.
        Runa::isTabletAspect = false;
    }
}

TEST_F(LoadingOverlay, TheSpinnerTurnsEveryFrameWithoutWrapping) {
    Runa::LoadingScreen overlay;
    for (int i = 0; i < 100; ++i) {
        overlay.spin();
    }
    // Ending at 7.0 after 100 turns means 0.07 a turn. Since 7.0 is past 2π, the angle is never
    // folded back.
    EXPECT_NEAR(overlay.spinner().rotation, 7.0f, 1e-4);
}

TEST_F(LoadingOverlay, LeavesTheTreeItHungIn) {
    Mako::Sprite owner;
    {
        Runa::LoadingScreen overlay;
        owner.addChild(overlay.root());
        ASSERT_EQ(owner.children().size(), 1u);
    }
    // Leaving the scope destroys the overlay, which detaches its root from the sprite it was added
    // to.
    EXPECT_TRUE(owner.children().empty());
}

}  // namespace
}  // namespace loading_screen_test
