// The cities as the engine draws them, headless on Mesa, from the shipped bundle loaded as a
// player who has opened every city: a short run in each city played by the scripted player with
// the random and clock seams pinned (from its first frame, the city's special started part of
// the way), and every level chunk of every city on one contact sheet. The pictures go to the
// tests' output folder, and with MAKO_UPDATE_GOLDEN=1 to docs/cities/, for a person to look at.
// The checks: every city can make a run, the run draws more than sky, and the stage's things stay
// bounded while its ground streams. Test thread only.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Sprite.h"
#include "game/world/cast/HeroParty.h"
#include "game/world/city/LevelTable.h"
#include "game/world/entity/SkeletonMovieCatalog.h"
#include "game/world/level/StageChunk.h"
#include "game/world/progress/MissionManager.h"
#include "game/world/progress/PlayerStats.h"
#include "game/world/stage/RunStats.h"
#include "game/world/stage/Stage.h"
#include "tests/data/LoadedBundle.h"
#include "tests/support/Autopilot.h"
#include "tests/support/StageDriver.h"
#include "tests/support/StageWorld.h"
#include "tests/support/TestImage.h"

namespace stage_runs_test {

namespace {

constexpr int kWidth = 960;
constexpr int kHeight = 540;
const MakoTest::Pixel kSkyPixel{155, 230, 240, 255};
constexpr std::uint32_t kSkyColor = 0x9be6f0;

struct CityRun {
    int id;
    const char* key;
};
const CityRun kCities[] = {{1, "rio"}, {2, "sp"}, {3, "brasilia"}, {4, "manaus"}};

// The frames drawn, from the run's first; the city's special starts after the fourth.
const int kShots[] = {1, 30, 150, 420, 600, 900};
constexpr int kShotColumns = 3;
constexpr int kSpecialAt = 480;

// The share of the picture that is not the plain sky.
double notSky(const MakoTest::TestImage& image) {
    int count = 0;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            count += image.at(x, y) == kSkyPixel ? 0 : 1;
        }
    }
    return static_cast<double>(count) / (image.width * image.height);
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

MakoTest::TestImage blank(int width, int height) {
    MakoTest::TestImage image;
    image.width = width;
    image.height = height;
    image.rgba.assign(static_cast<std::size_t>(width) * height * 4, 255);
    return image;
}

// Copies `src` (its left `w` x top `h`, every `step`th pixel) into `dst` at (x, y).
void paste(MakoTest::TestImage& dst, const MakoTest::TestImage& src, int x, int y, int w, int h,
           int step) {
    for (int sy = 0; sy + step <= h; sy += step) {
        for (int sx = 0; sx + step <= w; sx += step) {
            const int dx = x + sx / step;
            const int dy = y + sy / step;
            if (dx >= dst.width || dy >= dst.height) {
                continue;
            }
            const auto* from = &src.rgba[(static_cast<std::size_t>(sy) * src.width + sx) * 4];
            auto* to = &dst.rgba[(static_cast<std::size_t>(dy) * dst.width + dx) * 4];
            std::copy(from, from + 4, to);
        }
    }
}

// Where a picture goes: the output folder, and docs/cities/ when the goldens are redrawn.
void publish(const MakoTest::TestImage& image, const std::string& name) {
    MakoTest::writePng(image, std::string(MAKO_TEST_OUTPUT_DIR) + "/" + name);
    const char* update = std::getenv("MAKO_UPDATE_GOLDEN");
    if (update != nullptr && std::string(update) == "1") {
        MakoTest::writePng(image, std::string(MAKO_SOURCE_DIR) + "/docs/cities/" + name);
    }
}

class StageRuns : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        bundle = &MakoTest::LoadedBundle::shared("ww", kWidth, kHeight,
                                                 MakoTest::LoadedBundle::Groups::All);
        Runa::SkeletonMovieCatalog::clear();
        Runa::SkeletonMovieCatalog::registerAll();
        Runa::MissionManager::load();
        Runa::buildLevelTable();
    }
    static void TearDownTestSuite() {
        Runa::SkeletonMovieCatalog::clear();
        Runa::MissionManager::clear();
        Runa::PlayerStats::clear();
        bundle = nullptr;
    }
    void SetUp() override {
        ASSERT_TRUE(bundle->ok()) << bundle->log();
        Runa::PlayerStats::clear();
        Runa::PlayerStats::setTutorialDone();
        Runa::runSpeed = 6.0f;
    }

    // Draws `node` into the target over the sky and reads it back.
    static MakoTest::TestImage draw(Mako::Sprite& node) {
        Mako::Renderer renderer;
        bundle->gl().startRenderer(renderer);
        node.render(renderer);
        renderer.flush();
        return bundle->gl().readPixels();
    }

    static MakoTest::LoadedBundle* bundle;  // the kept bundle
};
MakoTest::LoadedBundle* StageRuns::bundle = nullptr;

TEST_F(StageRuns, EachCityRunsAndIsDrawn) {
    for (const CityRun& city : kCities) {
        SCOPED_TRACE(city.key);
        MakoTest::PinnedSeams seams(static_cast<std::uint32_t>(city.id));
        Runa::RunStats stats;
        const Runa::LevelDef* def = Runa::findLevelDef(city.id);
        ASSERT_NE(def, nullptr);
        MakoTest::StageDriver driver(*def, stats);
        driver.seams = &seams;
        driver.bottle = false;
        Runa::Stage& stage = driver.stage();
        ASSERT_TRUE(stage.playable());
        // Every chunk the city names loaded: none was refused or missing.
        const std::pair<Runa::ChunkRole, const std::vector<std::string>*> lists[] = {
            {Runa::ChunkRole::Easy, &def->easy}, {Runa::ChunkRole::Medium, &def->medium},
            {Runa::ChunkRole::Hard, &def->hard}, {Runa::ChunkRole::Special, &def->special},
            {Runa::ChunkRole::Can, &def->can},   {Runa::ChunkRole::Bottle, &def->bottle},
        };
        for (const auto& [role, names] : lists) {
            EXPECT_EQ(stage.sequencer().pool(role).chunks.size(), names->size());
        }
        driver.start();
        MakoTest::Autopilot player(driver);
        const std::size_t things = stage.entityCount();
        std::size_t mostThings = things;
        // Six screens of the run, at half size, three by two.
        MakoTest::TestImage sheet = blank(kShotColumns * kWidth / 2, kHeight);
        int frame = 0;
        int shotIndex = 0;
        for (int shot : kShots) {
            while (frame < shot) {
                if (frame == kSpecialAt && stage.running()) {
                    stage.startSpecial(0);
                }
                player.frame();
                ++frame;
                mostThings = std::max(mostThings, stage.entityCount());
            }
            const MakoTest::TestImage picture = draw(*stage.root());
            EXPECT_GT(notSky(picture), 0.3) << shot;
            paste(sheet, picture, (shotIndex % kShotColumns) * kWidth / 2,
                  (shotIndex / kShotColumns) * kHeight / 2, kWidth, kHeight, 2);
            ++shotIndex;
        }
        publish(sheet, std::string("run_") + city.key + ".png");
        std::printf(
            "[StageRuns] %s: %d frames, %s, %zu members, %d seeds, things %zu (at most %zu)\n",
            city.key, frame, stage.running() ? "running" : "over", stage.party().members().size(),
            stats.seeds, things, mostThings);
        // Only rain seeds come and go; every other thing was made with the stage.
        EXPECT_LE(mostThings, things + 60);
    }
}

// Every chunk of every city drawn whole by the engine at an eighth of its size, one city a column,
// the chunks in the order of the city's level table (easy, medium, hard, special, can, bottle).
// Drawn only with MAKO_UPDATE_GOLDEN=1 (into docs/cities/chunks.png). With RUNA_CHUNK=<name> (and
// RUNA_CHUNK_FILE=<level file>), only that chunk, at half size, into chunk_<name>.png of the output
// folder.
TEST_F(StageRuns, EveryChunkOnOneSheet) {
    const char* only = std::getenv("RUNA_CHUNK");
    const char* file = std::getenv("RUNA_CHUNK_FILE");
    const bool single = only != nullptr && *only != '\0';
    const char* update = std::getenv("MAKO_UPDATE_GOLDEN");
    // The whole sheet takes minutes under the sanitizers and only makes a picture for people: it
    // is drawn when asked for. The runs above already draw every city's street.
    if (!single && (update == nullptr || std::string(update) != "1")) {
        GTEST_SKIP() << "the sheet of every chunk is drawn with MAKO_UPDATE_GOLDEN=1";
    }
    const int step = single ? 2 : 8;
    constexpr int kTop = 150;     // world y at the picture's top: a double jump's height
    constexpr int kBottom = 880;  // the street's foot
    const int rowHeight = (kBottom - kTop) / step + 4;
    constexpr int kColumnWidth = 8192 / 8 + 8;  // the longest chunks, the bottle glider's
    MakoTest::TestImage sheet =
        blank(single ? 8192 / step : 4 * kColumnWidth, single ? rowHeight : 21 * rowHeight);
    int drawn = 0;
    for (const CityRun& city : kCities) {
        const Runa::LevelDef* def = Runa::findLevelDef(city.id);
        ASSERT_NE(def, nullptr);
        int row = 0;
        for (const auto* list :
             {&def->easy, &def->medium, &def->hard, &def->special, &def->can, &def->bottle}) {
            for (const std::string& name : *list) {
                if (single && name != only) {
                    ++row;
                    continue;
                }
                MakoTest::PinnedSeams seams(1);
                // Owned by root; the chunk goes first, taking its sprites out of the layers.
                Mako::Sprite root;
                auto* sky = new Mako::Sprite;
                sky->frameBox = {0.0f, 0.0f, static_cast<float>(kWidth),
                                 static_cast<float>(kHeight)};
                sky->fillColor.setRGB(kSkyColor);
                root.addChild(sky);
                auto* world = new Mako::Sprite;
                root.addChild(world);
                Mako::Sprite* layers[4];
                for (Mako::Sprite*& layer : layers) {
                    layer = new Mako::Sprite;
                    world->addChild(layer);
                }
                Runa::StageChunk chunk(layers[0], layers[1], layers[2], layers[3]);
                const std::string* shipped = Mako::Resources::getText(name);
                ASSERT_NE(shipped, nullptr) << name;
                const std::string text =
                    single && file != nullptr && *file != '\0' ? readFile(file) : *shipped;
                ASSERT_TRUE(chunk.load(text)) << name;
                chunk.reset();
                chunk.setPosition(0.0f, 0.0f);
                chunk.activate();
                // The chunk in strips the width of the target, drawn at full size and shrunk.
                const int width = chunk.width;
                for (int x0 = 0; x0 < width; x0 += kWidth) {
                    for (int y0 = kTop; y0 < kBottom; y0 += kHeight) {
                        world->x = static_cast<float>(-x0);
                        world->y = static_cast<float>(-y0);
                        const MakoTest::TestImage strip = draw(root);
                        const int left = single ? 0 : (city.id - 1) * kColumnWidth;
                        const int top = single ? 0 : row * rowHeight;
                        paste(sheet, strip, left + x0 / step, top + (y0 - kTop) / step,
                              std::min(kWidth, width - x0), std::min(kHeight, kBottom - y0), step);
                    }
                }
                chunk.deactivate();
                ++drawn;
                ++row;
                if (single) {
                    MakoTest::TestImage alone = blank(width / step, rowHeight);
                    paste(alone, sheet, 0, 0, width / step, rowHeight, 1);
                    MakoTest::writePng(
                        alone, std::string(MAKO_TEST_OUTPUT_DIR) + "/chunk_" + name + ".png");
                }
            }
        }
    }
    if (single) {
        EXPECT_EQ(drawn, 1) << "no chunk named " << only;
        return;
    }
    EXPECT_EQ(drawn, 81);
    publish(sheet, "chunks.png");
}

}  // namespace

}  // namespace stage_runs_test
