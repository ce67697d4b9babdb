// The cities as the engine draws them, headless on Mesa, from the shipped bundle loaded as a
// player who has opened every city: a short run in each city played by the scripted player with
// the random and clock seams pinned (from its first frame, the city's special started part of
// the way), and every level chunk of every city on one contact sheet. The pictures go to the
// tests' output folder, and with MAKO_UPDATE_GOLDEN=1 to docs/cities/, for a person to look at.
// The checks: every city can make a run, the run draws more than sky, the stage's things stay
// bounded while its ground streams, and what passes in front of the street leaves the lane
// clear but for moments. Test thread only.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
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
#include "game/world/cast/Hero.h"
#include "game/world/cast/HeroParty.h"
#include "game/world/city/LevelTable.h"
#include "game/world/entity/Entity.h"
#include "game/world/entity/SkeletonMovieCatalog.h"
#include "game/world/level/StageChunk.h"
#include "game/world/progress/MissionManager.h"
#include "game/world/progress/PlayerStats.h"
#include "game/world/scenery/Scenario.h"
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

// The share of the rectangle (x0, y0) to (x1, y1) of the picture, cut to the picture, that is not
// the plain sky; 0 when nothing of it is on the picture.
double notSky(const MakoTest::TestImage& image, float x0, float y0, float x1, float y1) {
    const int left = std::max(0, static_cast<int>(x0));
    const int top = std::max(0, static_cast<int>(y0));
    const int right = std::min(image.width, static_cast<int>(x1));
    const int bottom = std::min(image.height, static_cast<int>(y1));
    if (right <= left || bottom <= top) {
        return 0.0;
    }
    int count = 0;
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            count += image.at(x, y) == kSkyPixel ? 0 : 1;
        }
    }
    return static_cast<double>(count) / ((right - left) * (bottom - top));
}

double notSky(const MakoTest::TestImage& image) {
    return notSky(image, 0.0f, 0.0f, static_cast<float>(image.width),
                  static_cast<float>(image.height));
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

// Every level chunk of the city, in the order of its level table (easy, medium, hard, special,
// can, bottle).
std::vector<std::string> chunkNames(const Runa::LevelDef& def) {
    std::vector<std::string> names;
    for (const auto* list :
         {&def.easy, &def.medium, &def.hard, &def.special, &def.can, &def.bottle}) {
        names.insert(names.end(), list->begin(), list->end());
    }
    return names;
}

// One level chunk alone over the stage's sky, in layers laid as the stage lays them, placed at
// world 0 and shown; moving the world node shows another part of it. The chunk goes first,
// taking its sprites out of the layers.
class ChunkScene {
  public:
    ChunkScene() {
        auto* sky = new Mako::Sprite;
        sky->frameBox = {0.0f, 0.0f, static_cast<float>(kWidth), static_cast<float>(kHeight)};
        sky->fillColor.setRGB(kSkyColor);
        root_.addChild(sky);
        world_ = new Mako::Sprite;
        root_.addChild(world_);
        Mako::Sprite* layers[4];
        for (Mako::Sprite*& layer : layers) {
            layer = new Mako::Sprite;
            world_->addChild(layer);
        }
        chunk_ = std::make_unique<Runa::StageChunk>(layers[0], layers[1], layers[2], layers[3]);
    }
    ~ChunkScene() { chunk_->deactivate(); }
    ChunkScene(const ChunkScene&) = delete;
    ChunkScene& operator=(const ChunkScene&) = delete;

    // Loads the chunk's text, places it at world 0 and shows it; false when it does not load.
    bool load(const std::string& text) {
        if (!chunk_->load(text)) {
            return false;
        }
        chunk_->reset();
        chunk_->setPosition(0.0f, 0.0f);
        chunk_->activate();
        return true;
    }

    Mako::Sprite& root() { return root_; }
    Mako::Sprite& world() { return *world_; }
    Runa::StageChunk& chunk() { return *chunk_; }

  private:
    Mako::Sprite root_;
    Mako::Sprite* world_;  // owned by root_
    std::unique_ptr<Runa::StageChunk> chunk_;
};

// A city's run played with the random and clock seams pinned to the city's id, the specials
// always the city's own.
struct PinnedRun {
    explicit PinnedRun(const Runa::LevelDef& def)
        : seams(static_cast<std::uint32_t>(def.id)), driver(def, stats) {
        driver.seams = &seams;
        driver.bottle = false;
    }
    MakoTest::PinnedSeams seams;
    Runa::RunStats stats;  // outlives the driver
    MakoTest::StageDriver driver;
};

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

    // Draws the stage's sky and, of the nodes under its world node, only `shown`.
    static MakoTest::TestImage drawOnly(const Runa::Stage& stage,
                                        const std::vector<Mako::Sprite*>& shown) {
        std::vector<std::pair<Mako::Sprite*, bool>> visible;
        for (Mako::Sprite* node : stage.worldNode()->children()) {
            visible.emplace_back(node, node->visible);
            node->visible =
                node->visible && std::find(shown.begin(), shown.end(), node) != shown.end();
        }
        MakoTest::TestImage picture = draw(*stage.root());
        for (const auto& [node, was] : visible) {
            node->visible = was;
        }
        return picture;
    }

    static MakoTest::LoadedBundle* bundle;  // the kept bundle
};
MakoTest::LoadedBundle* StageRuns::bundle = nullptr;

TEST_F(StageRuns, EachCityRunsAndIsDrawn) {
    for (const CityRun& city : kCities) {
        SCOPED_TRACE(city.key);
        const Runa::LevelDef* def = Runa::findLevelDef(city.id);
        ASSERT_NE(def, nullptr);
        PinnedRun run(*def);
        MakoTest::StageDriver& driver = run.driver;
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
            run.stats.seeds, things, mostThings);
        // Only rain seeds come and go; every other thing was made with the stage.
        EXPECT_LE(mostThings, things + 60);
    }
}

// The layers of the stage's backdrop that pass in front of the street.
std::vector<Mako::Sprite*> frontLayers(const Runa::Stage& stage) {
    std::vector<Mako::Sprite*> front;
    for (const auto& layer : stage.scenario().layers()) {
        if (layer->parallaxFactor > 1.0f) {
            front.push_back(layer->root());
        }
    }
    return front;
}

// Where the leader's box is on the screen.
Mako::Rect leaderOnScreen(const Runa::Stage& stage, const Runa::Hero& leader) {
    const Mako::Rect& box = leader.entity()->box;
    const Mako::Sprite& layer = *stage.characterLayer();
    return {stage.anchorNode()->x + stage.worldNode()->x + layer.x + box.x,
            stage.anchorNode()->y + stage.worldNode()->y + layer.y + box.y, box.w, box.h};
}

// Some shown copy of the layers has a part right of screen x `left` (copies stand on their
// bottom middle).
bool anyCopyRightOf(const Runa::Stage& stage, const std::vector<Mako::Sprite*>& layers,
                    float left) {
    for (const Mako::Sprite* root : layers) {
        for (const Mako::Sprite* copy : root->children()) {
            const float middle = stage.anchorNode()->x + stage.worldNode()->x + root->x + copy->x;
            const float half = copy->frameBox.w * std::abs(copy->scaleX) * 0.5f;
            if (root->visible && copy->visible && middle + half > left && middle - half < kWidth) {
                return true;
            }
        }
    }
    return false;
}

// How many frames in a row something has been so, the most so far, and the first frame it was
// (0 for never).
struct Streak {
    int frames = 0;
    int longest = 0;
    int first = 0;
    void add(int frame, bool so, int step) {
        frames = so ? frames + step : 0;
        longest = std::max(longest, frames);
        first = first == 0 && so ? frame : first;
    }
};

// The backdrop's layers that pass in front of the street (Rio de Janeiro's palms, Brasília's
// trees) hide the leader, or the lane ahead of it at its height, only for moments: from a run's
// first frame on, through the city's special, whose camera rises with the party and so brings
// those layers down over the lane, never more than a fifth of either for more than a quarter of
// a second in a row, and nothing of them over the leader in the run's first second. Looked at
// every third frame, and drawn only when one of those layers has a copy across the lane.
TEST_F(StageRuns, TheForegroundNeverHidesTheLaneForLong) {
    constexpr double kHidden = 0.2;
    constexpr int kEvery = 3;
    constexpr int kMostHiddenFrames = 15;
    constexpr int kClearStart = 60;
    for (const CityRun& city : kCities) {
        SCOPED_TRACE(city.key);
        const Runa::LevelDef* def = Runa::findLevelDef(city.id);
        ASSERT_NE(def, nullptr);
        PinnedRun run(*def);
        MakoTest::StageDriver& driver = run.driver;
        Runa::Stage& stage = driver.stage();
        const std::vector<Mako::Sprite*> front = frontLayers(stage);
        driver.start();
        MakoTest::Autopilot player(driver);
        Streak leaderHidden;
        Streak laneHidden;
        for (int frame = 0; frame < kShots[std::size(kShots) - 1] && stage.running(); ++frame) {
            if (frame == kSpecialAt) {
                stage.startSpecial(0);
            }
            player.frame();
            // The picture of frame + 1: the first is drawn after the run's first update.
            const Runa::Hero* leader = Runa::currentHero();
            if ((frame + 1) % kEvery != 0 || leader == nullptr) {
                continue;
            }
            const Mako::Rect box = leaderOnScreen(stage, *leader);
            const int shown = frame + 1;
            if (!anyCopyRightOf(stage, front, box.x)) {
                leaderHidden.add(shown, false, kEvery);
                laneHidden.add(shown, false, kEvery);
                continue;
            }
            const MakoTest::TestImage picture = drawOnly(stage, front);
            leaderHidden.add(
                shown, notSky(picture, box.x, box.y, box.right(), box.bottom()) > kHidden, kEvery);
            laneHidden.add(shown, notSky(picture, box.x, box.y, kWidth, box.bottom()) > kHidden,
                           kEvery);
        }
        std::printf(
            "[StageRuns] %s: the foreground hid the leader first at frame %d (0: never), %d frames "
            "in a row at most, the lane ahead %d\n",
            city.key, leaderHidden.first, leaderHidden.longest, laneHidden.longest);
        EXPECT_TRUE(leaderHidden.first == 0 || leaderHidden.first > kClearStart)
            << leaderHidden.first;
        EXPECT_LE(leaderHidden.longest, kMostHiddenFrames);
        EXPECT_LE(laneHidden.longest, kMostHiddenFrames);
    }
}

// What does not hurt never stands where what hurts stands: the street's dressing (the pictures of
// a chunk that rise above the walking line without being a thing of the run) stands behind the
// street, its foot hidden by the street drawn in front of it, so that none of it shows on the
// walking line or on the street's face under it. Each piece of every chunk of every city, drawn
// with and without it around the walking line.
TEST_F(StageRuns, TheStreetsDressingStandsBehindTheStreet) {
    constexpr float kWalkingLine = 685.0f;  // world y, the same in every city
    // The rows from the walking line down: the street's face. (Above it, Brasília's lawn shows
    // what stands behind it between its blades of grass.)
    constexpr int kBelow = 24;
    int dressing = 0;
    for (const CityRun& city : kCities) {
        const Runa::LevelDef* def = Runa::findLevelDef(city.id);
        ASSERT_NE(def, nullptr);
        for (const std::string& name : chunkNames(*def)) {
            MakoTest::PinnedSeams seams(1);
            ChunkScene scene;
            const std::string* text = Mako::Resources::getText(name);
            ASSERT_NE(text, nullptr) << name;
            ASSERT_TRUE(scene.load(*text)) << name;
            for (std::size_t i = 0; i < scene.chunk().entityCount(); ++i) {
                const Runa::Entity& thing = *scene.chunk().entity(i);
                Mako::Sprite& sprite = *thing.sprite();
                // The water of a gap lies under the walking line.
                if (!thing.hasTag(Runa::EntityTag::Decoration) ||
                    sprite.y + sprite.frameBox.y >= kWalkingLine) {
                    continue;
                }
                ++dressing;
                // The piece in the middle of the screen, the walking line across its middle.
                scene.world().x =
                    kWidth * 0.5f - (sprite.x + sprite.frameBox.x + sprite.frameBox.w * 0.5f);
                scene.world().y = kHeight * 0.5f - kWalkingLine;
                const MakoTest::TestImage with = draw(scene.root());
                sprite.visible = false;
                const MakoTest::TestImage without = draw(scene.root());
                sprite.visible = true;
                int shown = 0;
                for (int y = kHeight / 2; y < kHeight / 2 + kBelow; ++y) {
                    for (int x = 0; x < kWidth; ++x) {
                        shown += with.at(x, y) == without.at(x, y) ? 0 : 1;
                    }
                }
                EXPECT_EQ(shown, 0) << name << ": " << thing.name << " at " << thing.box.x
                                    << " shows on the street";
            }
        }
    }
    // Every city dresses its street.
    EXPECT_GT(dressing, 0);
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
        int row = -1;
        for (const std::string& name : chunkNames(*def)) {
            ++row;
            if (single && name != only) {
                continue;
            }
            MakoTest::PinnedSeams seams(1);
            ChunkScene scene;
            const std::string* shipped = Mako::Resources::getText(name);
            ASSERT_NE(shipped, nullptr) << name;
            const std::string text =
                single && file != nullptr && *file != '\0' ? readFile(file) : *shipped;
            ASSERT_TRUE(scene.load(text)) << name;
            // The chunk in strips the width of the target, drawn at full size and shrunk.
            const int width = scene.chunk().width;
            for (int x0 = 0; x0 < width; x0 += kWidth) {
                for (int y0 = kTop; y0 < kBottom; y0 += kHeight) {
                    scene.world().x = static_cast<float>(-x0);
                    scene.world().y = static_cast<float>(-y0);
                    const MakoTest::TestImage strip = draw(scene.root());
                    const int left = single ? 0 : (city.id - 1) * kColumnWidth;
                    const int top = single ? 0 : row * rowHeight;
                    paste(sheet, strip, left + x0 / step, top + (y0 - kTop) / step,
                          std::min(kWidth, width - x0), std::min(kHeight, kBottom - y0), step);
                }
            }
            ++drawn;
            if (single) {
                MakoTest::TestImage alone = blank(width / step, rowHeight);
                paste(alone, sheet, 0, 0, width / step, rowHeight, 1);
                MakoTest::writePng(alone,
                                   std::string(MAKO_TEST_OUTPUT_DIR) + "/chunk_" + name + ".png");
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
