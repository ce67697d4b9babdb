// Each city's backdrop drawn by the engine itself, headless on Mesa: the city's layers built from
// the loaded bundle, moved and placed frame by frame as a run moves them, drawn on a 16:9 screen
// behind a stand-in street with the leader running, at six camera positions that show every
// section and landmark in turn. Each city's row of half-size screens is compared with its golden,
// docs/engine-previews/cities-<city>.png (MAKO_UPDATE_GOLDEN=1 draws them again); the layout and
// the camera positions follow docs/previews/cities.png, so the two can be compared side by side.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

#include "engine/anim/SkeletonMovie.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Sprite.h"
#include "game/world/scenery/Scenario.h"
#include "tests/data/LoadedBundle.h"
#include "tests/data/PreviewScene.h"
#include "tests/support/BackdropRun.h"
#include "tests/support/PixelChecks.h"

// Named apart: the tests of this folder compile as one unit.
namespace city_previews {
namespace {

constexpr int kScreenWidth = 960;
constexpr int kScreenHeight = 540;
// The stage's sky behind every city.
constexpr std::uint32_t kStageSky = 0x9be6f0;
// The stand-in street: its top edge where the game's street lies with the camera at rest.
constexpr float kStreetTop = 475;
constexpr std::uint32_t kStreet = 0xc9beac;
constexpr std::uint32_t kKerb = 0xa09486;
// The row of screens: each at half size, with a white gap around.
constexpr int kGap = 8;
constexpr int kShots = 6;
constexpr int kShotWidth = kScreenWidth / 2;
constexpr int kShotHeight = kScreenHeight / 2;

struct CityStops {
    int id;
    const char* key;
    std::array<float, kShots> cameras;
};
// Every section and landmark in turn.
const CityStops kCities[] = {
    {1, "rio", {1500, 3810, 4500, 11111, 13810, 16500}},
    {2, "sp", {3000, 6667, 8889, 11400, 15200, 20500}},
    {3, "brasilia", {5460, 7500, 9500, 12708, 15000, 21218}},
    {4, "manaus", {1338, 3636, 7103, 9167, 12270, 15000}},
};

Mako::Sprite* filled(float x, float y, float w, float h, std::uint32_t rgb) {
    auto* node = new Mako::Sprite;
    node->x = x;
    node->y = y;
    node->frameBox = {0, 0, w, h};
    node->fillColor.setRGB(rgb);
    return node;
}

// The screen of a run as the stage builds it: the sky, then under the world node (its origin at
// the screen's bottom centre) the backdrop layers that move no faster than the street, the street
// with the leader, and the layers that pass in front of it. Members go in reverse order: the
// scenario and the movie take their roots out of the scene before the scene goes.
class CityScreen {
  public:
    CityScreen(int city, const Mako::SkeletonData& leader) {
        root_.addChild(filled(0, 0, kScreenWidth, kScreenHeight, kStageSky));
        auto* anchor = new Mako::Sprite;
        anchor->x = kScreenWidth * 0.5f;
        anchor->y = kScreenHeight;
        root_.addChild(anchor);
        auto* world = new Mako::Sprite;
        anchor->addChild(world);

        Runa::LevelDef def;
        def.id = city;
        scenario_ = std::make_unique<Runa::Scenario>(def, static_cast<float>(kScreenWidth));
        for (const auto& layer : scenario_->layers()) {
            if (layer->parallaxFactor <= 1.0f) {
                world->addChild(layer->root());
            }
        }
        // The street and the leader stay put on the screen: screen x 0 is world x -480.
        const float top = kStreetTop - kScreenHeight;
        auto* street = filled(-kScreenWidth * 0.5f, top, kScreenWidth, -top, kStreet);
        world->addChild(street);
        world->addChild(filled(-kScreenWidth * 0.5f, top, kScreenWidth, 9, kKerb));
        world->addChild(filled(-kScreenWidth * 0.5f, top - 1, kScreenWidth, 3, MakoTest::kInk));
        leader_ = std::make_unique<Mako::SkeletonMovie>();
        leader_->setData(&leader);
        leader_->root->x = -300;
        leader_->root->y = top;
        leader_->play("running");
        leader_->time = 6;
        leader_->currentFrame = 6;
        leader_->update();
        world->addChild(leader_->root);
        for (const auto& layer : scenario_->layers()) {
            if (layer->parallaxFactor > 1.0f) {
                world->addChild(layer->root());
            }
        }
        scenario_->reset();
    }

    Runa::Scenario& scenario() { return *scenario_; }

    MakoTest::TestImage draw(MakoTest::HeadlessGl& gl) {
        Mako::Renderer renderer;
        gl.startRenderer(renderer);
        root_.render(renderer);
        renderer.flush();
        return gl.readPixels();
    }

  private:
    Mako::Sprite root_;
    std::unique_ptr<Mako::SkeletonMovie> leader_;
    std::unique_ptr<Runa::Scenario> scenario_;
};

// The screen at half size (each pixel the mean of four) into the row at shot `index`.
void pasteHalfSize(const MakoTest::TestImage& screen, MakoTest::TestImage& row, int index) {
    const int left = kGap + index * (kShotWidth + kGap);
    for (int y = 0; y < kShotHeight; ++y) {
        for (int x = 0; x < kShotWidth; ++x) {
            for (int channel = 0; channel < 4; ++channel) {
                int sum = 0;
                for (int dy = 0; dy < 2; ++dy) {
                    for (int dx = 0; dx < 2; ++dx) {
                        const std::size_t at =
                            (static_cast<std::size_t>(2 * y + dy) * screen.width + 2 * x + dx) * 4;
                        sum += screen.rgba[at + channel];
                    }
                }
                const std::size_t to =
                    (static_cast<std::size_t>(kGap + y) * row.width + left + x) * 4;
                row.rgba[to + channel] = static_cast<std::uint8_t>((sum + 2) / 4);
            }
        }
    }
}

TEST(CityPreviews, EachCitysBackdropThroughItsSectionsAndLandmarks) {
    MakoTest::LoadedBundle& bundle = MakoTest::LoadedBundle::shared(
        "ww", kScreenWidth, kScreenHeight, MakoTest::LoadedBundle::Groups::All);
    ASSERT_TRUE(bundle.ok()) << bundle.log();
    const Mako::SkeletonData& leader =
        *bundle.skeletons().at("skeleton/character01_skeleton.json").data;
    for (const CityStops& city : kCities) {
        SCOPED_TRACE(city.key);
        testing::internal::CaptureStdout();
        CityScreen screen(city.id, leader);
        const std::string built = testing::internal::GetCapturedStdout();
        // Every picture the backdrop asks for is in the city's sheets or the shared one.
        EXPECT_EQ(built.find("no frame named"), std::string::npos) << built;

        MakoTest::TestImage row;
        row.width = kGap + kShots * (kShotWidth + kGap);
        row.height = kShotHeight + 2 * kGap;
        row.rgba.assign(static_cast<std::size_t>(row.width) * row.height * 4, 255);
        RunaTest::BackdropRun run(screen.scenario());
        for (int i = 0; i < kShots; ++i) {
            run.runTo(city.cameras[i]);
            pasteHalfSize(screen.draw(bundle.gl()), row, i);
        }
        EXPECT_TRUE(MakoTest::matchesGolden(row,
                                            MakoTest::kGoldenFolder + "cities-" + city.key + ".png",
                                            MakoTest::kGoldenTolerance));
    }
}

}  // namespace
}  // namespace city_previews
