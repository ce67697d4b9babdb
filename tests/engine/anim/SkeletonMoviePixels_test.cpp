// A small skeleton movie drawn headless on Mesa at chosen frames and checked pixel by pixel: slot
// pictures cut from one texture, pivots, a linear move, a held pose under a linear fade, a turn,
// drawing order by timeline, and a slot hidden by its key frame.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/anim/SkeletonMovie.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Sprite.h"
#include "tests/support/HeadlessGl.h"
#include "tests/support/PixelChecks.h"
#include "tests/support/SkeletonFiles.h"
#include "tests/support/SpriteSheetText.h"
#include "tests/support/TestTexture.h"

namespace {

using MakoTest::Pixel;
using MakoTest::PixelCheck;

constexpr Pixel kBlack{0, 0, 0, 255};
constexpr Pixel kRed{255, 0, 0, 255};

// A blue bar at alpha a over black: the slot colour's bytes are a * 255 truncated.
Pixel blueAt(float alpha) {
    return Pixel{0, 0, static_cast<int>(alpha * 255.0f), 255};
}

// One 32 x 16 texture: a red square on the left half, blue on the right.
std::vector<std::uint8_t> sheetPixels() {
    std::vector<std::uint8_t> rgba;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 32; ++x) {
            const bool red = x < 16;
            rgba.insert(rgba.end(), {static_cast<std::uint8_t>(red ? 255 : 0), 0,
                                     static_cast<std::uint8_t>(red ? 0 : 255), 255});
        }
    }
    return rgba;
}

// "body": the red 16 x 16 square, pivot at its centre. It moves from x 16 to x 80 over frames 0
// to 4, linearly, at y 16, then holds.
// "bar": a 16 x 8 blue bar, pivot at the middle of its left edge, at (64, 16), drawn after the
// body. Its first key frame holds its pose (easing 0.5) while it fades from 100 % to 50 %; at
// frame 4 it stands turned 90 degrees at 50 %; from frame 6 it is hidden.
constexpr const char* kSlots = R"({"armature":[{"skin":[{"slot":[
    {"name":"body","display":[{"name":"red.png","transform":{"pX":8,"pY":8}}]},
    {"name":"bar","display":[{"name":"blue.png","transform":{"pX":0,"pY":4}}]}]}],"animation":[)";

std::string movieFile() {
    using MakoTest::keyFrame;
    using MakoTest::KeySpec;
    return std::string(kSlots) +
           MakoTest::animation(
               "show", 8,
               {MakoTest::timeline("body",
                                   {keyFrame(KeySpec{4, 16, 16}), keyFrame(KeySpec{4, 80, 16})}),
                MakoTest::timeline("bar", {keyFrame(KeySpec{4, 64, 16, 1, 0, 0.5f, 100}),
                                           keyFrame(KeySpec{2, 64, 16, 1, 90, 0, 50}),
                                           MakoTest::displayFrame(2, -1)})}) +
           "]}]}";
}

class SkeletonMoviePixels : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(gl.ok());
        gl.startRenderer(renderer);
        ASSERT_TRUE(data.load(movieFile(), "pixels"));
        data.setAnimationParams("show", 1.0f, Mako::kPlayOnce);
        movie.setData(&data);
        movie.play("show");
    }

    // Updates the movie until it has shown `frame`, then draws it.
    MakoTest::TestImage drawFrame(int frame) {
        while (movie.currentFrame <= frame && movie.playing) {
            movie.update();
        }
        renderer.clear(0, 0, 0);
        movie.root->render(renderer);
        renderer.flush();
        return gl.readPixels();
    }

    MakoTest::HeadlessGl gl{128, 48};
    Mako::Renderer renderer;
    MakoTest::TestTexture sheet{32, 16, sheetPixels()};
    const MakoTest::RegisteredSheet pictures{{{"red.png", {0, 0, 16, 16}, {0, 0, 16, 16}, 16, 16},
                                              {"blue.png", {16, 0, 16, 8}, {0, 0, 16, 8}, 16, 8}},
                                             sheet.image};
    Mako::SkeletonData data;
    Mako::SkeletonMovie movie;
};

TEST_F(SkeletonMoviePixels, PosesAtChosenFrames) {
    // Frame 0: the body centred on (16, 16); the bar level, to the right of (64, 16), opaque.
    EXPECT_TRUE(MakoTest::pixelsMatch(drawFrame(0),
                                      {{16, 16, kRed},
                                       {9, 9, kRed},
                                       {6, 16, kBlack},
                                       {40, 16, kBlack},
                                       {65, 13, blueAt(1.0f)},
                                       {78, 19, blueAt(1.0f)},
                                       {66, 22, kBlack}},
                                      "frame0"));
    // Frame 2: the body halfway, at x 48; the bar still level (held) at 75 %.
    EXPECT_TRUE(MakoTest::pixelsMatch(
        drawFrame(2),
        {{48, 16, kRed}, {16, 16, kBlack}, {76, 16, blueAt(0.75f), 1}, {66, 24, kBlack}},
        "frame2"));
    // Frame 3: the body at x 64 passes under the bar, which is drawn after it at 62.5 %.
    const float a = 0.625f;
    const int under = static_cast<int>(255.0f * (1.0f - static_cast<int>(a * 255.0f) / 255.0f));
    EXPECT_TRUE(
        MakoTest::pixelsMatch(drawFrame(3),
                              {{58, 16, kRed},
                               {68, 16, Pixel{under, 0, static_cast<int>(a * 255.0f), 255}, 2},
                               {76, 16, blueAt(a), 1}},
                              "frame3"));
    // Frame 4: the body arrived at x 80; the bar turned a quarter clockwise hangs down from
    // (64, 16) at 50 %.
    EXPECT_TRUE(MakoTest::pixelsMatch(drawFrame(4),
                                      {{80, 16, kRed},
                                       {64, 28, blueAt(0.5f), 1},
                                       {61, 17, blueAt(0.5f), 1},
                                       {66, 13, kBlack},
                                       {70, 20, kBlack}},
                                      "frame4"));
    // Frame 6: the bar is hidden; the body holds.
    EXPECT_TRUE(MakoTest::pixelsMatch(drawFrame(6), {{80, 16, kRed}, {64, 28, kBlack}}, "frame6"));
}

}  // namespace
