// The party drawn by the engine itself, headless on Mesa: the ten characters running and in every
// animation, and the effect movies placed on the leader as a run places them. Each picture is
// compared with its golden under docs/engine-previews/ (MAKO_UPDATE_GOLDEN=1 draws them again);
// the layouts follow docs/previews/characters.png and effects.png, so the two can be compared.
#include <gtest/gtest.h>

#include <array>
#include <iterator>
#include <optional>
#include <string>

#include "engine/core/StringUtils.h"
#include "tests/data/LoadedBundle.h"
#include "tests/data/PreviewScene.h"
#include "tests/support/PixelChecks.h"

// Named apart: the tests of this folder compile as one unit.
namespace cast_previews {
namespace {

using MakoTest::kGoldenFolder;
using MakoTest::kGoldenTolerance;
using MakoTest::PreviewScene;

constexpr int kCharacters = 10;
constexpr float kCellWidth = 120;
constexpr float kCellHeight = 236;
// The rows in the order a run shows them, then the specials' rides: every animation the catalogue
// gives a character.
const char* const kAnimations[] = {"running", "ascending", "doublejump", "descending",
                                   "idle",    "dead",      "gliding",    "bottle"};
constexpr float kPartyRowHeight = kCellHeight + 30;
constexpr int kPartyWidth = static_cast<int>(kCellWidth) * kCharacters + 40;
constexpr int kPartyHeight =
    static_cast<int>(kPartyRowHeight + kCellHeight * std::size(kAnimations)) + 20;
// The moment of the run cycle the first row shows, mid-stride.
constexpr float kStride = 6;

std::string characterFile(int index) {
    return Mako::formatString("skeleton/character%02d_skeleton.json", index);
}

// The pixels of a box that differ from the sky: something was drawn there.
int drawnPixels(const MakoTest::TestImage& image, int x0, int y0, int x1, int y1) {
    int drawn = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const MakoTest::Pixel p = image.at(x, y);
            drawn += (p.r << 16 | p.g << 8 | p.b) != static_cast<int>(MakoTest::kSky) ? 1 : 0;
        }
    }
    return drawn;
}

TEST(CastPreviews, TheTenCharactersInEveryAnimation) {
    MakoTest::LoadedBundle& bundle =
        MakoTest::LoadedBundle::shared("ww", kPartyWidth, kPartyHeight);
    ASSERT_TRUE(bundle.ok()) << bundle.log();
    std::array<const Mako::SkeletonData*, kCharacters> party{};
    for (int i = 0; i < kCharacters; ++i) {
        const auto found = bundle.skeletons().find(characterFile(i + 1));
        ASSERT_NE(found, bundle.skeletons().end()) << characterFile(i + 1);
        party[i] = found->second.data.get();
        for (const char* name : kAnimations) {
            ASSERT_NE(party[i]->findAnimation(name), nullptr)
                << characterFile(i + 1) << " " << name;
        }
    }
    PreviewScene scene(kPartyWidth, kPartyHeight);
    const float runningGround = 10 + kCellHeight - 20;
    scene.ground(runningGround, kPartyWidth);
    scene.label("small", "the party running", 16, 28);
    for (int i = 0; i < kCharacters; ++i) {
        const float x = 20 + kCellWidth * (i + 0.5f);
        scene.movie(*party[i], "running", kStride, x, runningGround);
        scene.label("small", Mako::toString(i + 1), x, runningGround + 30,
                    Mako::TextAlignment::Centre);
    }
    for (std::size_t row = 0; row < std::size(kAnimations); ++row) {
        const char* name = kAnimations[row];
        const float top = 10 + kPartyRowHeight + kCellHeight * static_cast<float>(row);
        const float ground = top + kCellHeight - 20;
        scene.ground(ground, kPartyWidth);
        for (int i = 0; i < kCharacters; ++i) {
            const int duration = party[i]->findAnimation(name)->duration;
            scene.movie(*party[i], name, static_cast<float>(duration * i) / kCharacters,
                        20 + kCellWidth * (i + 0.5f), ground);
        }
        scene.label(
            "small",
            Mako::formatString("%s  %d frames", name, party[0]->findAnimation(name)->duration), 16,
            top + 18);
    }
    const MakoTest::TestImage image = scene.draw(bundle.gl());
    // Each character of the running row stands in its own cell, drawn from its own pictures.
    for (int i = 0; i < kCharacters; ++i) {
        const int x0 = 20 + static_cast<int>(kCellWidth) * i;
        EXPECT_GT(drawnPixels(image, x0 + 20, 50, x0 + 100, static_cast<int>(runningGround) - 4),
                  1500)
            << "character " << i + 1;
    }
    EXPECT_TRUE(MakoTest::matchesGolden(image, kGoldenFolder + "characters.png", kGoldenTolerance));
}

// One row of the effects picture: an animation at evenly spaced moments, its origin at (cell
// centre + dx, row top + y), drawn at a scale; with the leader posed at an offset from the origin,
// behind the effect or in front of it, where the run puts the two.
struct EffectRow {
    const char* file;
    const char* title;
    const char* animation;
    float y;
    int columns;
    float scale;
    float dx;
    struct Leader {
        const char* animation;
        float dx, dy;
        bool inFront;
    };
    std::optional<Leader> leader;
};

constexpr const char* kTransformation = "skeleton/transformation_skeleton.json";
constexpr const char* kSpecialFx = "skeleton/specialfx_skeleton.json";
constexpr const char* kItemEffect = "skeleton/effectsCharacter_skeleton.json";
constexpr const char* kHelicopter = "skeleton/helicopter_skeleton.json";

// The celebration stands on the fan's feet at 1.3; the badges start over the head; the item
// effects float 50 ahead of the runner's middle and 40 below its top, behind it; the helicopter
// hangs on the middle of the runner's box.
const EffectRow kEffectRows[] = {
    {kTransformation, "transformation", "idle", 200, 10, 1.3f, 0, std::nullopt},
    {kTransformation, "transformation", "explode", 200, 10, 1.3f, 0, {{"idle", 0, 0, false}}},
    {kSpecialFx, "specialfx", "plus", 100, 10, 1, 0, {{"running", 0, 122, false}}},
    {kSpecialFx, "specialfx", "minus", 100, 10, 1, 0, {{"dead", 0, 122, false}}},
    {kItemEffect, "itemEffect", "invincible", 80, 6, 1, 30, {{"running", -50, 102, true}}},
    {kItemEffect, "itemEffect", "pullCoin", 80, 6, 1, 30, {{"running", -50, 102, true}}},
    {kItemEffect, "itemEffect", "pullCharacters", 80, 6, 1, 30, {{"running", -50, 102, true}}},
    {kHelicopter, "helicopter", "idle", 120, 6, 1, 0, std::nullopt},
};
constexpr int kEffectsWidth = 1240;
constexpr float kEffectRowHeight = 230;
constexpr int kEffectsHeight = static_cast<int>(kEffectRowHeight * std::size(kEffectRows)) + 20;

TEST(CastPreviews, TheEffectMoviesOnTheLeader) {
    MakoTest::LoadedBundle& bundle =
        MakoTest::LoadedBundle::shared("ww", kEffectsWidth, kEffectsHeight);
    ASSERT_TRUE(bundle.ok()) << bundle.log();
    const Mako::SkeletonData& leader = *bundle.skeletons().at(characterFile(1)).data;
    PreviewScene scene(kEffectsWidth, kEffectsHeight);
    for (std::size_t row = 0; row < std::size(kEffectRows); ++row) {
        const EffectRow& r = kEffectRows[row];
        const auto found = bundle.skeletons().find(r.file);
        ASSERT_NE(found, bundle.skeletons().end()) << r.file;
        const Mako::SkeletonData& movie = *found->second.data;
        const Mako::SkeletonAnimation* animation = movie.findAnimation(r.animation);
        ASSERT_NE(animation, nullptr) << r.file << " " << r.animation;
        const float top = 10 + kEffectRowHeight * static_cast<float>(row);
        const int cell = (kEffectsWidth - 40) / r.columns;
        for (int column = 0; column < r.columns; ++column) {
            const float x = static_cast<float>(20 + column * cell + cell / 2) + r.dx;
            const float y = top + r.y;
            const float time = static_cast<float>(animation->duration * column) / r.columns;
            if (r.leader && !r.leader->inFront) {
                scene.movie(leader, r.leader->animation, 0, x + r.leader->dx, y + r.leader->dy);
            }
            scene.movie(movie, r.animation, time, x, y, r.scale);
            if (r.leader && r.leader->inFront) {
                scene.movie(leader, r.leader->animation, 0, x + r.leader->dx, y + r.leader->dy);
            }
        }
        scene.label(
            "small",
            Mako::formatString("%s %s  %d frames", r.title, r.animation, animation->duration), 16,
            top + 18);
    }
    EXPECT_TRUE(MakoTest::matchesGolden(scene.draw(bundle.gl()), kGoldenFolder + "effects.png",
                                        kGoldenTolerance));
}

}  // namespace
}  // namespace cast_previews
