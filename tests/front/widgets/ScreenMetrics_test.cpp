// The screen measures from the renderer's size, and the language folder from the platform's code.
#include "game/front/widgets/ScreenMetrics.h"

#include <string>

#include <gtest/gtest.h>

#include "engine/scene/Sprite.h"

namespace screen_metrics_test {
namespace {

class ScreenMeasures : public testing::Test {
  protected:
    // The tablet flag stays set once a 4:3 size has been seen, so it is reset here along with the
    // default 960x540 metrics.
    void TearDown() override {
        Runa::isTabletAspect = false;
        Runa::setScreenMetrics(960, 540);
    }
};

TEST(LanguageFolder, OnlyPortugueseAndSpanishHaveFoldersOfTheirOwn) {
    const std::pair<const char*, const char*> cases[] = {
        {"pt", "pt"}, {"es", "es"}, {"en", "ww"}, {"PT", "ww"}, {"", "ww"}, {"pt-BR", "ww"}};
    for (const auto& [code, folder] : cases) {
        EXPECT_EQ(Runa::languageFolderFor(code), folder) << code;
    }
}

TEST_F(ScreenMeasures, FollowTheRendererSize) {
    struct Case {
        int width, height;
        float scale, designWidth, aspect;
        bool tablet;
    };
    // Scale is height/540, design width is width divided by scale, and aspect is design width/960.
    // For example, 1136x640 gives 958.5 and 0.99844. Only an aspect in a narrow band around 0.75
    // marks a tablet: 0.73969 and 0.76050 both fall outside it.
    const Case cases[] = {
        {960, 540, 1.0f, 960.0f, 1.0f, false},
        {1024, 768, 768.0f / 540.0f, 720.0f, 0.75f, true},
        {1136, 640, 640.0f / 540.0f, 958.5f, 0.99844f, false},
        {1920, 1080, 2.0f, 960.0f, 1.0f, false},
        // Just outside the 4:3 band on either side.
        {1315, 1000, 1000.0f / 540.0f, 710.1f, 0.73969f, false},
        {1352, 1000, 1000.0f / 540.0f, 730.08f, 0.76050f, false},
    };
    for (const Case& c : cases) {
        Runa::isTabletAspect = false;
        Runa::setScreenMetrics(c.width, c.height);
        EXPECT_FLOAT_EQ(Runa::screenScale, c.scale) << c.width << "x" << c.height;
        EXPECT_NEAR(Runa::screenWidth, c.designWidth, 0.01) << c.width << "x" << c.height;
        EXPECT_FLOAT_EQ(Runa::screenHeight, 540.0f) << c.width << "x" << c.height;
        EXPECT_NEAR(Runa::aspectFactor, c.aspect, 1e-4) << c.width << "x" << c.height;
        EXPECT_EQ(Runa::isTabletAspect, c.tablet) << c.width << "x" << c.height;
    }
}

// The second call returns to the default width but leaves the flag set, which is why each fixture
// resets it by hand.
TEST_F(ScreenMeasures, TheTabletFlagIsNeverCleared) {
    Runa::setScreenMetrics(1024, 768);
    Runa::setScreenMetrics(960, 540);
    EXPECT_TRUE(Runa::isTabletAspect);
    EXPECT_FLOAT_EQ(Runa::screenWidth, 960.0f);
}

// Each design size is grown by 1.2 and centred on the origin, so x is -1152/2 and y is -648/2.
TEST_F(ScreenMeasures, ACoveringPictureOverhangsEveryEdgeByATenth) {
    Mako::Sprite node;
    Runa::coverScreen(node);
    EXPECT_FLOAT_EQ(node.frameBox.w, 1152.0f);
    EXPECT_FLOAT_EQ(node.frameBox.h, 648.0f);
    EXPECT_FLOAT_EQ(node.frameBox.x, -576.0f);
    EXPECT_FLOAT_EQ(node.frameBox.y, -324.0f);
}

}  // namespace
}  // namespace screen_metrics_test
