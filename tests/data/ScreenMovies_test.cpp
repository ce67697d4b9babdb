// The screens' movies played by the engine at the game's speeds: every animation the screens play
// exists, and when a play-once animation ends, each slot node the screen code hangs a button,
// label, list, card, character or box on is shown, opaque, unscaled and unturned, so what hangs
// there is drawn and its button can be pressed; slots carrying text are never half faded; the
// logo keeps its pennants' slots through its loop. Test thread only.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/SkeletonMovie.h"
#include "engine/scene/Sprite.h"
#include "tests/data/LoadedBundle.h"

// Named apart: the tests of this folder compile as one unit.
namespace screen_movies {
namespace {

using MakoTest::LoadedBundle;

constexpr float kFast = 4.0f / 3.0f;
constexpr float kSlow = 2.0f / 3.0f;

// One play-once animation at the speed the game plays it, with the slots that must be shown when
// it ends and those that must still be hidden.
struct Ending {
    const char* animation;
    float speed;
    std::vector<int> shown;
    std::vector<int> hidden;
};

struct ScreenMovie {
    const char* file;
    int slots;  // the fewest slot nodes the screen code uses
    std::vector<Ending> endings;
    // Slots that carry text or a list: a label's glyphs hang two nodes below the slot, out of reach
    // of the slot's fade, so these are only ever shown opaque or hidden.
    std::vector<int> labels;
    // A looping animation played at 2/3 speed, and the slots shown at every frame of it.
    const char* loop = nullptr;
    std::vector<int> loopShown = {};
};

const std::vector<ScreenMovie>& screenMovies() {
    static const std::vector<ScreenMovie> movies = {
        // Menu: play 0, missions 2, ranking 6, shop 8; 4 and 7 go with the shop.
        {"skeleton/interface_coverElements_skeleton.json",
         9,
         {{"show", kFast, {0, 2, 4, 6, 7, 8}, {}}, {"hide", kFast, {}, {}}},
         {}},
        // The pennants hang on 1 and 2, through "show" and the "idle" loop that follows it.
        {"skeleton/interface_coverLogo_skeleton.json",
         3,
         {{"show", kFast, {1, 2}, {}}, {"hide", kFast, {}, {}}},
         {},
         "idle",
         {1, 2}},
        {"skeleton/flagLogo_skeleton.json", 1, {}, {}, "idle", {}},
        {"skeleton/interface_coverBackground_skeleton.json",
         1,
         {{"show", kSlow, {}, {}}, {"hide", kSlow, {}, {}}},
         {}},
        // Cards 2, credits 4, back 5, next 6, previous 7, play 9, high score 10.
        {"skeleton/interface_levelselect_skeleton.json",
         11,
         {{"show", kFast, {2, 4, 5, 6, 7, 9, 10}, {}}, {"hide", kFast, {}, {}}},
         {2, 4, 10}},
        // Pause 0, seeds 4, party 5.
        {"skeleton/hud_skeleton.json",
         6,
         {{"show", kFast, {0, 4, 5}, {}}, {"hide", kFast, {}, {4, 5}}},
         {4, 5}},
        // Restart 1, missions 3, resume 4, exit 6, box and mission list 7.
        {"skeleton/pausescreen_skeleton.json",
         8,
         {{"show", kFast, {1, 3, 4, 6, 7}, {}}, {"hide", kFast, {}, {}}},
         {7}},
        // The character or the tent on 1.
        {"skeleton/special_skeleton.json",
         2,
         {{"show", 1.0f, {1}, {}}, {"hide", 1.0f, {}, {1}}},
         {}},
        // Seeds 3, fans 4, score 5, one more each step; exit 6, restart 7, ranking 8 from the
        // first.
        {"skeleton/gameover_skeleton.json",
         9,
         {{"step0", kFast, {3, 6, 7, 8}, {4, 5}},
          {"step1", kFast, {3, 4, 6, 7, 8}, {5}},
          {"step2", kFast, {3, 4, 5, 6, 7, 8}, {}},
          {"stomp", kFast, {3, 4, 5, 6, 7, 8}, {}}},
         {3, 4, 5}},
        // List 0, back 1, reset 2.
        {"skeleton/missions_skeleton.json",
         3,
         {{"show", kSlow, {0, 1, 2}, {}}, {"hide", kSlow, {}, {}}},
         {0}},
        {"skeleton/shop_skeleton.json",
         3,
         {{"show", kSlow, {0, 1, 2}, {}}, {"hide", kSlow, {}, {}}},
         {0}},
    };
    return movies;
}

class Ends : public Mako::ISkeletonMovieListener {
  public:
    void onAnimationComplete(Mako::SkeletonMovie*, const std::string& name) override {
        ended.push_back(name);
    }
    std::vector<std::string> ended;
};

constexpr double kTurn = 6.283185307179586;

// The animations' speeds and loop modes as the bundle parsed them, put back when the screen's
// movie has played: the tests after this one read the same parsed skeletons.
class ParsedSettings {
  public:
    explicit ParsedSettings(Mako::SkeletonData& data) : data_(data) {
        for (const auto& [name, animation] : data.animations) {
            kept_.push_back({name, animation.speed, animation.loopMode});
        }
    }
    ~ParsedSettings() {
        for (const Kept& k : kept_) {
            data_.setAnimationParams(k.name, k.speed, k.loopMode);
        }
    }
    ParsedSettings(const ParsedSettings&) = delete;
    ParsedSettings& operator=(const ParsedSettings&) = delete;

  private:
    struct Kept {
        std::string name;
        float speed;
        int loopMode;
    };
    Mako::SkeletonData& data_;
    std::vector<Kept> kept_;
};

void expectCarries(const Mako::SkeletonMovie& movie, int slot) {
    SCOPED_TRACE("slot " + std::to_string(slot));
    ASSERT_LT(slot, static_cast<int>(movie.slotNodes.size()));
    const Mako::Sprite& node = *movie.slotNodes[slot];
    EXPECT_TRUE(node.visible);
    EXPECT_NE(node.texture, nullptr);
    EXPECT_GE(node.color.getAlpha(), 0.99f);
    EXPECT_NEAR(node.scaleX, 1.0f, 1e-3f);
    EXPECT_NEAR(node.scaleY, 1.0f, 1e-3f);
    EXPECT_NEAR(std::remainder(static_cast<double>(node.rotation), kTurn), 0.0, 1e-3);
}

// Plays one movie as its screen does: the play-once animations one after the other from the
// previous one's last pose, as the game-over screen chains its steps; then the loop, for one turn
// and a bit.
void playAsTheScreenDoes(const LoadedBundle& bundle, const ScreenMovie& screen) {
    SCOPED_TRACE(screen.file);
    auto parsed = bundle.skeletons().find(screen.file);
    ASSERT_NE(parsed, bundle.skeletons().end());
    ASSERT_TRUE(parsed->second.loaded);
    Mako::SkeletonData& skeleton = *parsed->second.data;
    const ParsedSettings restored(skeleton);
    Mako::SkeletonMovie movie;
    movie.setData(&skeleton);
    ASSERT_GE(static_cast<int>(movie.slotNodes.size()), screen.slots);
    Ends ends;
    movie.listener = &ends;
    for (const Ending& ending : screen.endings) {
        SCOPED_TRACE(ending.animation);
        const Mako::SkeletonAnimation* animation = skeleton.findAnimation(ending.animation);
        ASSERT_NE(animation, nullptr);
        skeleton.setAnimationParams(ending.animation, ending.speed, Mako::kPlayOnce);
        movie.play(ending.animation);
        const int updates = static_cast<int>(std::ceil(animation->duration / ending.speed)) + 1;
        ends.ended.clear();
        for (int i = 0; i < updates && ends.ended.empty(); ++i) {
            movie.update();
            for (int slot : screen.labels) {
                const Mako::Sprite& node = *movie.slotNodes[slot];
                if (node.visible) {
                    EXPECT_GE(node.color.getAlpha(), 0.99f) << "slot " << slot << " update " << i;
                }
            }
        }
        ASSERT_EQ(ends.ended, std::vector<std::string>{ending.animation});
        for (int slot : ending.shown) {
            expectCarries(movie, slot);
        }
        for (int slot : ending.hidden) {
            EXPECT_FALSE(movie.slotNodes[slot]->visible) << "slot " << slot;
        }
    }
    if (screen.loop != nullptr) {
        SCOPED_TRACE(screen.loop);
        const Mako::SkeletonAnimation* animation = skeleton.findAnimation(screen.loop);
        ASSERT_NE(animation, nullptr);
        skeleton.setAnimationParams(screen.loop, kSlow, Mako::kLoop);
        movie.play(screen.loop);
        ends.ended.clear();
        const int updates = static_cast<int>(std::ceil(animation->duration / kSlow)) + 2;
        for (int i = 0; i < updates; ++i) {
            movie.update();
            for (int slot : screen.loopShown) {
                expectCarries(movie, slot);
            }
        }
        EXPECT_TRUE(movie.playing);
        EXPECT_TRUE(ends.ended.empty());
    }
}

// The kept bundle's skeletons, for the whole table.
TEST(ScreenMovies, EndWithWhatTheScreensHangOnTheirSlotsShown) {
    const LoadedBundle& bundle = LoadedBundle::shared("ww");
    ASSERT_TRUE(bundle.ok()) << bundle.log();
    for (const ScreenMovie& screen : screenMovies()) {
        playAsTheScreenDoes(bundle, screen);
    }
}

}  // namespace
}  // namespace screen_movies
