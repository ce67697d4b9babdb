// The bundle drawn by the engine itself, headless on Mesa: every glyph of the three fonts in text
// labels, and the leader's animations posed by skeleton movies at several frames. Each picture is
// compared with its golden under docs/engine-previews/, which the art direction links; run with
// MAKO_UPDATE_GOLDEN=1 to draw the goldens again after the art changes, then look at them.
// The layouts follow the Python previews in docs/previews/, so the two can be compared side by
// side.
#include <gtest/gtest.h>

#include <iterator>
#include <string>

#include "engine/core/StringUtils.h"
#include "engine/text/Font.h"
#include "tests/data/LoadedBundle.h"
#include "tests/data/PreviewScene.h"
#include "tests/support/PixelChecks.h"

// Named apart: the tests of this folder compile as one unit.
namespace engine_previews {
namespace {

using MakoTest::kGoldenFolder;
using MakoTest::kGoldenTolerance;
using MakoTest::PreviewScene;

constexpr int kFontsWidth = 1040;
constexpr int kFontsHeight = 790;

TEST(EnginePreviews, EveryGlyphOfTheThreeFonts) {
    MakoTest::LoadedBundle& bundle =
        MakoTest::LoadedBundle::shared("ww", kFontsWidth, kFontsHeight);
    ASSERT_TRUE(bundle.ok()) << bundle.log();
    PreviewScene scene(kFontsWidth, kFontsHeight);
    scene.label("small", "number small", 24, 34);
    scene.label("number-small", "0123456789", 24, 86);
    scene.label("number-small", "42   1500", 560, 86);
    scene.label("small", "number large", 24, 150);
    scene.label("number-large", "0123456789", 24, 220);
    scene.label("number-large", "999999", 500, 310, Mako::TextAlignment::Centre);
    scene.label("small", "small", 24, 380);
    // The small font's characters, 22 to a line.
    const Mako::WideString characters = Mako::utf8ToWide(MakoTest::kGameFonts[2].charset);
    for (std::size_t i = 0; i < characters.size(); i += 22) {
        scene.label("small", Mako::wideToUtf8(characters.substr(i, 22)), 24,
                    432.0f + 50.0f * static_cast<float>(i / 22));
    }
    const char* samples[] = {"high score 12500", "Você pode usar um especial por partida",
                             "Rio de Janeiro  São Paulo  Brasília  Manaus"};
    for (int i = 0; i < 3; ++i) {
        scene.label("small", samples[i], 24, 650.0f + 50.0f * static_cast<float>(i));
    }
    EXPECT_TRUE(MakoTest::matchesGolden(scene.draw(bundle.gl()), kGoldenFolder + "fonts.png",
                                        kGoldenTolerance));
}

// The leader's animations in the order a run shows them: running, the jump up and the double jump,
// the fall, then standing and knocked out, then the rides of the specials. Each is drawn at eight
// evenly spaced moments of one cycle, the movie standing on its row's ground.
const char* const kLeaderAnimations[] = {"running", "ascending", "doublejump", "descending",
                                         "idle",    "dead",      "gliding",    "bottle"};
constexpr int kColumns = 8;
constexpr float kCellWidth = 120;
constexpr float kCellHeight = 236;
constexpr int kLeaderWidth = static_cast<int>(kCellWidth) * kColumns + 40;
constexpr int kLeaderHeight = static_cast<int>(kCellHeight) * std::size(kLeaderAnimations) + 20;

TEST(EnginePreviews, TheLeadersAnimationsAtSeveralFrames) {
    MakoTest::LoadedBundle& bundle =
        MakoTest::LoadedBundle::shared("ww", kLeaderWidth, kLeaderHeight);
    ASSERT_TRUE(bundle.ok()) << bundle.log();
    const Mako::SkeletonData& leader =
        *bundle.skeletons().at("skeleton/character01_skeleton.json").data;
    PreviewScene scene(kLeaderWidth, kLeaderHeight);
    for (std::size_t row = 0; row < std::size(kLeaderAnimations); ++row) {
        const char* name = kLeaderAnimations[row];
        const Mako::SkeletonAnimation* animation = leader.findAnimation(name);
        ASSERT_NE(animation, nullptr) << name;
        const float top = 10.0f + static_cast<float>(row) * kCellHeight;
        const float ground = top + kCellHeight - 20.0f;
        scene.ground(ground, kLeaderWidth);
        for (int column = 0; column < kColumns; ++column) {
            const float time = static_cast<float>(animation->duration * column) / kColumns;
            scene.movie(leader, name, time, 20.0f + kCellWidth * (column + 0.5f), ground);
        }
        scene.label("small", Mako::formatString("%s  %d frames", name, animation->duration), 16,
                    top + 18.0f);
    }
    EXPECT_TRUE(MakoTest::matchesGolden(scene.draw(bundle.gl()), kGoldenFolder + "leader.png",
                                        kGoldenTolerance));
}

}  // namespace
}  // namespace engine_previews
