// A party of the shipped characters drawn by the engine, headless on Mesa, as a run shows it:
// every member stands on the street at the bottom of its box, the small look of the shop item 8
// at half height on the same street. The pictures are written to the tests' output folder for a
// person to look at (party.png, party_small.png).
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/SkeletonData.h"
#include "engine/anim/SkeletonMovie.h"
#include "engine/render/Renderer.h"
#include "game/world/cast/Hero.h"
#include "game/world/entity/SkeletonMovieCatalog.h"
#include "game/world/progress/PlayerStats.h"
#include "tests/data/LoadedBundle.h"
#include "tests/support/RunningParty.h"
#include "tests/support/TestImage.h"

// Named apart: the tests of this folder compile as one unit.
namespace party_look {
namespace {

constexpr int kWidth = 960;
constexpr int kHeight = 540;
constexpr float kFrontScreenX = 880.0f;
// Close enough that the leader and a fan of each of the nine other characters fit the picture.
constexpr float kSpacing = 85.0f;
const MakoTest::Pixel kSkyPixel{155, 230, 240, 255};

// The characters whose movies are drawn in the bundle, each once, the leader's first.
std::vector<int> drawnCharacters() {
    std::vector<int> drawn;
    for (int i = 1; i <= 10; ++i) {
        const Mako::SkeletonData* data =
            Runa::SkeletonMovieCatalog::get("character" + std::to_string(i));
        if (data != nullptr && data->findAnimation("running") != nullptr) {
            drawn.push_back(i);
        }
    }
    return drawn;
}

// The rows [top, bottom] holding anything but sky in the columns [left, right) above the street.
struct Extent {
    int top = -1;
    int bottom = -1;
};
Extent extentAbove(const MakoTest::TestImage& image, int left, int right, int street) {
    Extent extent;
    for (int y = 0; y < street; ++y) {
        for (int x = std::max(left, 0); x < std::min(right, image.width); ++x) {
            if (!(image.at(x, y) == kSkyPixel)) {
                extent.top = extent.top < 0 ? y : extent.top;
                extent.bottom = y;
                break;
            }
        }
    }
    return extent;
}

class PartyLook : public testing::TestWithParam<int> {
  protected:
    void TearDown() override {
        Runa::SkeletonMovieCatalog::clear();
        Runa::PlayerStats::clear();
    }
};

TEST_P(PartyLook, EveryMemberStandsOnTheStreet) {
    const int item = GetParam();
    MakoTest::LoadedBundle& bundle = MakoTest::LoadedBundle::shared("ww", kWidth, kHeight);
    ASSERT_TRUE(bundle.ok()) << bundle.log();
    Runa::SkeletonMovieCatalog::clear();
    Runa::SkeletonMovieCatalog::registerAll();
    Runa::PlayerStats::setTutorialDone();
    Runa::PlayerStats::setEquippedItem(item);
    const std::vector<int> drawn = drawnCharacters();
    ASSERT_FALSE(drawn.empty());
    ASSERT_EQ(drawn.front(), 1);

    // The leader and one fan of every drawn character, then of the leader again up to seven fans.
    std::vector<int> fans(drawn.begin() + 1, drawn.end());
    while (fans.size() < 7) {
        fans.push_back(drawn[fans.size() % drawn.size()]);
    }
    auto run =
        std::make_unique<MakoTest::RunningParty>(fans, kSpacing, kWidth, kHeight, kFrontScreenX);
    for (int frame = 0; frame < 30; ++frame) {
        run->frame();
    }
    Mako::Renderer renderer;
    bundle.gl().startRenderer(renderer);
    run->root().render(renderer);
    renderer.flush();
    const MakoTest::TestImage picture = bundle.gl().readPixels();
    MakoTest::writePng(picture, std::string(MAKO_TEST_OUTPUT_DIR) +
                                    (item == 8 ? "/party_small.png" : "/party.png"));

    // Three heads tall standing (146 units), half that with the small look.
    const int street = static_cast<int>(MakoTest::RunningParty::kStreetY);
    const int height = item == 8 ? 73 : 146;
    const float frontX = Runa::currentHero()->entity()->box.x;
    const std::vector<Runa::Hero*>& members = run->party().members();
    ASSERT_EQ(members.size(), fans.size() + 1);
    for (const Runa::Hero* member : members) {
        const Runa::Entity& body = *member->entity();
        SCOPED_TRACE("character " + std::to_string(member->character));
        ASSERT_TRUE(member->grounded);
        const int left = static_cast<int>(kFrontScreenX + body.box.x - frontX);
        const Extent extent = extentAbove(picture, left - 15, left + 55, street);
        EXPECT_NEAR(extent.bottom, street - 1, 4);
        EXPECT_NEAR(extent.bottom - extent.top, height, height / 6);
    }
    run.reset();
}

INSTANTIATE_TEST_SUITE_P(Items, PartyLook, testing::Values(0, 8));

}  // namespace
}  // namespace party_look
