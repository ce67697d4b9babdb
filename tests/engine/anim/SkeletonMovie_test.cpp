// The skeleton movie's timing (frames shown, loop wrap, ping-pong turn, the completion callback),
// its tweens and easing, which slots show, the slot pool, and the movie's life around callbacks.
#include "engine/anim/SkeletonMovie.h"

#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/Sprite.h"
#include "tests/support/SkeletonFiles.h"

namespace {

using Mako::SkeletonData;
using Mako::SkeletonMovie;
using MakoTest::animation;
using MakoTest::displayFrame;
using MakoTest::keyFrame;
using MakoTest::KeySpec;
using MakoTest::skeleton;
using MakoTest::timeline;

// Loads the text into fresh data and throws away whatever the load prints to stdout. The result of
// load is not checked, so a test gets the data back whatever load reports. CaptureStdout and
// GetCapturedStdout must stay paired.
std::unique_ptr<SkeletonData> readData(const std::string& text) {
    auto data = std::make_unique<SkeletonData>();
    testing::internal::CaptureStdout();
    data->load(text, "test");
    testing::internal::GetCapturedStdout();
    return data;
}

// One slot "a" holding one key frame for the whole animation.
std::unique_ptr<SkeletonData> oneSlotData(int duration) {
    // The single key frame lasts exactly `duration` frames, so the timeline covers the whole
    // animation and only timing is under test.
    return readData(
        skeleton({"a"}, {animation("clip", duration, {timeline("a", {keyFrame({duration})})})}));
}

// Slot "a" shows the 4 x 4 sprite frame "a.png" unless a test registers other pictures.
class PicturedSlots : public ::testing::Test {
  protected:
    // emplace destroys the sheet held so far before it builds the new one, so this fixture never
    // holds two sheets at the same time.
    void usePictures(const std::vector<MakoTest::SheetFrame>& frames) {
        pictures_.emplace(frames, 64, 64);
    }

  private:
    // Built in place for every test, so slot "a" has a picture unless usePictures replaces it.
    std::optional<MakoTest::RegisteredSheet> pictures_{std::in_place,
                                                       MakoTest::slotPictures({"a.png"}), 64, 64};
};
using SkeletonMovieTiming = PicturedSlots;
using SkeletonMovieTween = PicturedSlots;
using SkeletonMovieSlots = PicturedSlots;
using SkeletonMoviePlay = PicturedSlots;
using SkeletonMovieLife = PicturedSlots;

// Hears completions and then runs `then`, if set.
struct Listener : Mako::ISkeletonMovieListener {
    // Animation names in the order the callbacks came; `movies` holds the movie pointer each call
    // got, at the same index.
    std::vector<std::string> heard;
    std::vector<SkeletonMovie*> movies;
    std::function<void(SkeletonMovie*)> then;
    // Records the call before running `then`, so the record is kept even when `then` deletes or
    // restarts the movie.
    void onAnimationComplete(SkeletonMovie* movie, const std::string& name) override {
        heard.push_back(name);
        movies.push_back(movie);
        if (then) {
            then(movie);
        }
    }
};

// --- Timing.

struct TimingCase {
    // Passed to SCOPED_TRACE so a failure names its case.
    const char* label;
    // A plain int rather than a named mode, so a case can pass a value none of the named modes has
    // (7).
    int loopMode;
    int duration;
    // Set on the data by setAnimationParams; movieSpeed is set on the movie. The "speeds multiply"
    // case gives 2 * 0.5 = 1 frame per update.
    float animationSpeed;
    float movieSpeed;
    // The frame each update shows (the current frame before the update), in order.
    std::vector<int> shown;
    // The update (counted from 1) whose end calls the listener; 0 for none.
    int completesOn;
};

// Example "loop drops the part past the end": at 1.5 frames per update the times are 0, 1.5, 3,
// 4.5, 6, 7.5, 9, and the shown frames are their whole parts. The next step, 10.5, lands on 0
// rather than 0.5, so frame 0 and then frame 1 follow. In the overshoot case at 3 frames per
// update, time 12 is held at frame 9 and completes on the fourth update.
TEST_F(SkeletonMovieTiming, FramesShownWrapsTurnsAndTheCallbackFrame) {
    const TimingCase cases[] = {
        {"once", Mako::kPlayOnce, 10, 1, 1, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 9, 9}, 10},
        {"once at half speed", Mako::kPlayOnce, 4, 1, 0.5f, {0, 0, 1, 1, 2, 2, 3, 3, 3}, 8},
        {"speeds multiply", Mako::kPlayOnce, 4, 2, 0.5f, {0, 1, 2, 3, 3}, 4},
        {"once overshooting the end", Mako::kPlayOnce, 10, 3, 1, {0, 3, 6, 9, 9}, 4},
        {"an unknown mode plays once", 7, 3, 1, 1, {0, 1, 2, 2}, 3},
        {"once backward sticks at 0", Mako::kPlayOnce, 3, 1, -1, {0, 0, 0}, 0},
        {"loop drops the part past the end",
         Mako::kLoop,
         10,
         1.5f,
         1,
         {0, 1, 3, 4, 6, 7, 9, 0, 1, 3},
         0},
        {"loop", Mako::kLoop, 3, 1, 1, {0, 1, 2, 0, 1, 2, 0}, 0},
        {"loop backward wraps to the last frame", Mako::kLoop, 4, 1, -1, {0, 3, 2, 1, 0, 3}, 0},
        {"ping-pong turns at both ends",
         Mako::kPingPong,
         4,
         1,
         1,
         {0, 1, 2, 3, 3, 2, 1, 0, 0, 1, 2},
         0},
    };
    for (const TimingCase& c : cases) {
        SCOPED_TRACE(c.label);
        auto data = oneSlotData(c.duration);
        data->setAnimationParams("clip", c.animationSpeed, c.loopMode);
        Listener listener;
        SkeletonMovie movie;
        movie.setData(data.get());
        movie.speed = c.movieSpeed;
        movie.listener = &listener;
        movie.play("clip");
        std::vector<int> shown;
        int completedOn = 0;
        // The frame is read before each update. completedOn keeps the first update after which the
        // listener has heard anything.
        for (std::size_t update = 1; update <= c.shown.size(); ++update) {
            shown.push_back(movie.currentFrame);
            movie.update();
            if (!listener.heard.empty() && completedOn == 0) {
                completedOn = static_cast<int>(update);
            }
        }
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(completedOn, c.completesOn);
        // Updates go on past the end in some cases, yet completion must be reported once at most.
        EXPECT_LE(listener.heard.size(), 1u);
    }
}

// Ten updates of a ten-frame clip show frames 0 to 9. The tenth update is the one that completes,
// leaving frame 9 and time 9.
TEST_F(SkeletonMovieTiming, APlayOnceAnimationEndsOnItsLastFrame) {
    auto data = oneSlotData(10);
    data->setAnimationParams("clip", 1, Mako::kPlayOnce);
    Listener listener;
    SkeletonMovie movie;
    movie.setData(data.get());
    movie.listener = &listener;
    movie.play("clip");
    for (int i = 0; i < 10; ++i) {
        movie.update();
    }
    ASSERT_EQ(listener.heard, std::vector<std::string>{"clip"});
    EXPECT_EQ(listener.movies[0], &movie);
    EXPECT_FALSE(movie.playing);
    EXPECT_EQ(movie.currentFrame, 9);
    EXPECT_EQ(movie.time, 9.0f);
    // The last pose stays; further updates neither pose nor call back.
    movie.slotNodes[0]->x = 123;
    movie.update();
    EXPECT_EQ(movie.slotNodes[0]->x, 123);
    EXPECT_EQ(listener.heard.size(), 1u);
}

// 9.0 + 1.5 = 10.5 passes the length 10, and the time becomes 0.0, not the remainder 0.5.
TEST_F(SkeletonMovieTiming, LoopTimeWrapsToZeroNotToTheRemainder) {
    auto data = oneSlotData(10);
    data->setAnimationParams("clip", 1.5f, Mako::kLoop);
    SkeletonMovie movie;
    movie.setData(data.get());
    movie.play("clip");
    std::vector<float> times;
    for (int i = 0; i < 8; ++i) {
        movie.update();
        times.push_back(movie.time);
    }
    EXPECT_EQ(times, (std::vector<float>{1.5f, 3.0f, 4.5f, 6.0f, 7.5f, 9.0f, 0.0f, 1.5f}));
}

// Key frames x 0 (3 frames), 30 (5 frames), 80 (2 frames), linear: each is reached on its start
// frame, and the tween between them is even.
TEST_F(SkeletonMovieTiming, EachKeyFrameIsReachedOnItsStartFrame) {
    // Keys run 0 to 30 over frames 0 to 2 (10 a frame), 30 to 80 over frames 3 to 7 (10 a frame),
    // and hold 80 on frames 8 and 9. The eleventh and twelfth updates wrap to frames 0 and 1.
    auto data = readData(skeleton(
        {"a"},
        {animation("walk", 10,
                   {timeline("a", {keyFrame({3, 0}), keyFrame({5, 30}), keyFrame({2, 80})})})}));
    SkeletonMovie movie;
    movie.setData(data.get());
    movie.play("walk");
    std::vector<float> xs;
    for (int frame = 0; frame < 12; ++frame) {
        movie.update();
        xs.push_back(movie.slotNodes[0]->x);
    }
    EXPECT_EQ(xs, (std::vector<float>{0, 10, 20, 30, 40, 50, 60, 70, 80, 80, 0, 10}));
}

// A timeline shorter than its animation falls back to its first pose past its end.
TEST_F(SkeletonMovieTiming, FramesNoKeyFrameCoversShowTheFirstPose) {
    // Frames 0 and 1 tween from 10 to 50, giving 10 and 30. The last key holds 50 on frames 2 and
    // 3. Frames 4 and 5 lie past the timeline's 4 frames and show the first pose, 10.
    auto data = readData(skeleton(
        {"a"}, {animation("clip", 6, {timeline("a", {keyFrame({2, 10}), keyFrame({2, 50})})})}));
    SkeletonMovie movie;
    movie.setData(data.get());
    movie.play("clip");
    std::vector<float> xs;
    for (int frame = 0; frame < 6; ++frame) {
        movie.update();
        xs.push_back(movie.slotNodes[0]->x);
    }
    EXPECT_EQ(xs, (std::vector<float>{10, 30, 50, 50, 10, 10}));
}

// --- Tweens.

TEST_F(SkeletonMovieTween, EasingCurves) {
    // The middle value expected for easing 1; easing -1 expects 1 - r there.
    const float r = std::sqrt(0.5f);
    const struct {
        float easing;
        float atStart;
        float atMiddle;
        float atEnd;
    } cases[] = {
        {0, 0, 0.5f, 1},    // linear
        {1, 0, r, 1},       // eases out
        {-1, 0, 1 - r, 1},  // eases in
        {0.5f, 0, 0, 0},    // holds
        {-0.5f, 0, 0, 0},   // holds
        {1.9f, 0, r, 1},    // truncated to 1
        {2, 0, 1, 0},       // there and back
        {-2, 0, 1, 2},      // twice the difference
        {3, 0, r, -1},      // three quarter waves
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.easing);
        // The single-precision pi leaves the ends a few millionths off the exact values.
        EXPECT_NEAR(Mako::tweenEase(0.0f, c.easing), c.atStart, 2e-6);
        EXPECT_NEAR(Mako::tweenEase(0.5f, c.easing), c.atMiddle, 2e-6);
        EXPECT_NEAR(Mako::tweenEase(1.0f, c.easing), c.atEnd, 2e-6);
    }
    // Linear easing returns the progress unchanged, checked exactly away from the ends.
    EXPECT_EQ(Mako::tweenEase(0.25f, 0.0f), 0.25f);
}

// Key frame 0 tweens over 4 frames to x 100, scale 3, 90 degrees, alpha 0 by easing T; the slot
// is checked at frame 2 (progress 0.5).
TEST_F(SkeletonMovieTween, EasingShapesPositionScaleAndTurnButNotTheFade) {
    // `e` is the eased progress expected at 0.5 for each easing; every tweened value below is from
    // + (to - from) * e.
    const struct {
        float easing;
        float e;
    } cases[] = {{0, 0.5f}, {1, std::sqrt(0.5f)}, {-1, 1 - std::sqrt(0.5f)}, {0.5f, 0}, {2, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.easing);
        // Fields in the order duration, x, y, scale, rotation, easing, alpha percent, as the note
        // above the test describes them.
        KeySpec from{4, 0, 0, 1, 0, c.easing, 100};
        KeySpec to{4, 100, -40, 3, 90, 0, 0};
        auto data = readData(
            skeleton({"a"}, {animation("go", 8, {timeline("a", {keyFrame(from), keyFrame(to)})})}));
        SkeletonMovie movie;
        movie.setData(data.get());
        movie.play("go");
        // Three updates show frames 0, 1 and 2, so the slot is posed at progress 2 / 4.
        for (int i = 0; i < 3; ++i) {
            movie.update();
        }
        const Mako::Sprite& node = *movie.slotNodes[0];
        // For easing 1, x = 100 * 0.7071 ≈ 70.71. For the hold (0.5) it stays at 0.
        EXPECT_NEAR(node.x, 100 * c.e, 1e-4);
        EXPECT_NEAR(node.y, -40 * c.e, 1e-4);
        EXPECT_NEAR(node.scaleX, 1 + 2 * c.e, 1e-5);
        // Rotation is kept in radians: 90 degrees times e, times 0.0174532925 per degree.
        EXPECT_NEAR(node.rotation, 90 * c.e * 0.0174532925, 1e-5);
        // Alpha ignores easing: halfway from 100 % to 0 % is 0.5 for every case, and color.a holds
        // it on the 0 to 255 scale as 127.5.
        EXPECT_FLOAT_EQ(node.color.getAlpha(), 0.5f);
        EXPECT_FLOAT_EQ(node.color.a, 127.5f);
    }
}

TEST_F(SkeletonMovieTween, FactorsPivotAndPicture) {
    usePictures({{"a.png", {10, 20, 30, 40}, {0, 0, 60, 80}, 60, 80}});
    auto data =
        readData(R"({"armature":[{"skin":[{"slot":[{"name":"a","display":[{"name":"a.png",
        "transform":{"pX":15,"pY":25}}]}]}],"animation":[)" +
                 animation("pose", 1, {timeline("a", {keyFrame({1, 10, 20, 2, 180})})}) + "]}]}");
    SkeletonMovie movie;
    movie.setData(data.get());
    movie.positionFactorX = 1.5f;
    movie.positionFactorY = 0.5f;
    movie.scaleFactorX = 0.75f;
    movie.scaleFactorY = -1.0f;
    movie.play("pose");
    // One update poses the single frame: x 10 * 1.5 = 15, y 20 * 0.5 = 10, scale 2 * 0.75 = 1.5
    // and 2 * -1 = -2, and 180 degrees = pi.
    movie.update();
    const Mako::Sprite& node = *movie.slotNodes[0];
    EXPECT_TRUE(node.visible);
    EXPECT_EQ(node.x, 15.0f);
    EXPECT_EQ(node.y, 10.0f);
    EXPECT_EQ(node.scaleX, 1.5f);
    EXPECT_EQ(node.scaleY, -2.0f);
    EXPECT_FLOAT_EQ(node.rotation, 3.14159265f);
    // The picture box starts at minus the pivot (15, 25) and takes the 60 x 80 size. textureRect
    // keeps the sheet rectangle that starts at x 10 and is 40 high.
    EXPECT_EQ(node.frameBox.x, -15.0f);
    EXPECT_EQ(node.frameBox.y, -25.0f);
    EXPECT_EQ(node.frameBox.w, 60.0f);
    EXPECT_EQ(node.frameBox.h, 80.0f);
    EXPECT_EQ(node.textureRect.x, 10.0f);
    EXPECT_EQ(node.textureRect.h, 40.0f);
}

// --- Which slots show.

TEST_F(SkeletonMovieSlots, HiddenFadedUnpicturedAndSurplusSlots) {
    // 0.5 % is an alpha of 0.005, under the visibility threshold, so "faint" hides.
    KeySpec faint{4};
    faint.alphaPercent = 0.5f;  // alpha 0.005
    // One percent divided as floats comes out a hair below 0.01, so it hides too.
    KeySpec onePercent{4};
    onePercent.alphaPercent = 1.0f;
    KeySpec justVisible{4};
    // 1.01 % is just over the threshold, so "dim" shows.
    justVisible.alphaPercent = 1.01f;
    // Every slot but "bare" has a picture.
    usePictures(MakoTest::slotPictures(
        {"shown.png", "faint.png", "one.png", "dim.png", "hidden.png", "empty.png"}));
    auto data = readData(skeleton(
        {"shown", "faint", "one", "dim", "hidden", "bare", "empty"},
        {animation(
             "a", 4,
             {timeline("shown", {keyFrame({4})}), timeline("faint", {keyFrame(faint)}),
              timeline("one", {keyFrame(onePercent)}), timeline("dim", {keyFrame(justVisible)}),
              timeline("hidden", {keyFrame({2}), displayFrame(2, -1)}),
              timeline("bare", {keyFrame({4})}), timeline("empty", {}),
              timeline("nothing", {keyFrame({4})})}),
         animation("b", 4, {timeline("shown", {keyFrame({4})})})}));
    SkeletonMovie movie;
    movie.setData(data.get());
    // Eight nodes for seven slots: the pool follows the eight timelines of "a", and "nothing"
    // names no slot.
    ASSERT_EQ(movie.slotNodes.size(), 8u);
    movie.play("a");
    const auto visibility = [&] {
        std::vector<bool> v;
        for (Mako::Sprite* node : movie.slotNodes) {
            v.push_back(node->visible);
        }
        return v;
    };
    // Order: shown, faint, one, dim, hidden, bare, empty, nothing. "bare" has no picture, "empty"
    // has no key frames and "nothing" has no slot, so all three hide.
    movie.update();
    EXPECT_EQ(visibility(),
              (std::vector<bool>{true, false, false, true, true, false, false, false}));
    // After three updates frame 2 is posed, and the display frame -1 that starts there hides
    // "hidden".
    movie.update();
    movie.update();
    EXPECT_EQ(visibility(),
              (std::vector<bool>{true, false, false, true, false, false, false, false}));

    // An animation of one timeline leaves every other node hidden.
    movie.play("b");
    // "b" has one timeline, so only node 0 is posed; "dim", visible a moment ago, is hidden too.
    movie.update();
    EXPECT_EQ(visibility(),
              (std::vector<bool>{true, false, false, false, false, false, false, false}));
}

// A timeline finds its slot's display even when a file read later into the same data adds it.
TEST_F(SkeletonMovieSlots, ASlotAddedByALaterFileShowsInAnEarlierAnimation) {
    // The data has no slots yet, so the timeline "a" finds no display and its node stays hidden.
    auto data = readData(skeleton({}, {animation("clip", 4, {timeline("a", {keyFrame({4})})})}));
    SkeletonMovie movie;
    movie.setData(data.get());
    movie.play("clip");
    movie.update();
    EXPECT_FALSE(movie.slotNodes[0]->visible);

    testing::internal::CaptureStdout();
    data->load(skeleton({"a"}, {}), "slots");
    testing::internal::GetCapturedStdout();
    // The next update finds the slot that the second load added, so the failed lookup from the
    // first update is not kept.
    movie.update();
    EXPECT_TRUE(movie.slotNodes[0]->visible);
}

// The pool grows from 5 to 12 and never shrinks when smaller data comes back. A pool of 31 already
// holds more than thirty, so data with 40 timelines adds nothing.
TEST_F(SkeletonMovieSlots, ThePoolGrowsToTheLargestTimelineCountUntilItHoldsMoreThanThirty) {
    const auto dataWith = [](int timelines) {
        std::vector<std::string> t(timelines, timeline("a", {keyFrame({1})}));
        return readData(skeleton({"a"}, {animation("x", 1, t)}));
    };
    auto five = dataWith(5);
    auto twelve = dataWith(12);
    auto thirtyOne = dataWith(31);
    auto forty = dataWith(40);

    SkeletonMovie movie;
    movie.setData(five.get());
    EXPECT_EQ(movie.slotNodes.size(), 5u);
    movie.setData(twelve.get());
    ASSERT_EQ(movie.slotNodes.size(), 12u);
    // The pool nodes are the root's children in pool order; each tag is its index, and each starts
    // hidden.
    EXPECT_EQ(movie.root->children(), movie.slotNodes);
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(movie.slotNodes[i]->tag, i);
        EXPECT_FALSE(movie.slotNodes[i]->visible);
    }
    movie.setData(five.get());
    EXPECT_EQ(movie.slotNodes.size(), 12u);

    SkeletonMovie big;
    big.setData(thirtyOne.get());
    EXPECT_EQ(big.slotNodes.size(), 31u);
    big.setData(forty.get());
    EXPECT_EQ(big.slotNodes.size(), 31u);
}

// --- Playing.

TEST_F(SkeletonMoviePlay, DataStartsOnTheFirstAnimationByNameAndNothingPlaysUntilAsked) {
    // "running" is listed first, yet the data starts on "idle", which comes first by name.
    auto data =
        readData(skeleton({"a"}, {animation("running", 4, {timeline("a", {keyFrame({4, 9})})}),
                                  animation("idle", 4, {timeline("a", {keyFrame({4, 5})})})}));
    SkeletonMovie movie;
    // With no data set, update returns without touching anything.
    movie.update();  // no data yet: nothing happens
    movie.setData(data.get());
    ASSERT_NE(movie.currentAnimation, nullptr);
    EXPECT_EQ(movie.currentAnimation->name, "idle");
    EXPECT_FALSE(movie.playing);
    // setData picks an animation but does not play it, so this update neither poses the node nor
    // moves the time.
    movie.update();
    EXPECT_FALSE(movie.slotNodes[0]->visible);
    EXPECT_EQ(movie.time, 0.0f);

    // Data with no animations leaves currentAnimation null, and play on it never sets playing.
    SkeletonData empty;
    SkeletonMovie none;
    none.setData(&empty);
    EXPECT_EQ(none.currentAnimation, nullptr);
    none.play("idle");
    none.update();
    EXPECT_FALSE(none.playing);
}

TEST_F(SkeletonMoviePlay, AnUnknownNameChangesNothing) {
    auto data = oneSlotData(10);
    SkeletonMovie movie;
    movie.setData(data.get());
    movie.play("clip");
    movie.update();
    movie.update();
    // An unknown name leaves the animation, the playing flag and frame 2 as they were.
    movie.play("missing", 0);
    EXPECT_EQ(movie.currentAnimation->name, "clip");
    EXPECT_TRUE(movie.playing);
    EXPECT_EQ(movie.currentFrame, 2);
}

TEST_F(SkeletonMoviePlay, PlayStartsOverForwardSoAPlayOnceAfterPingPongCompletes) {
    auto data = readData(skeleton({"a"}, {animation("swing", 3, {timeline("a", {keyFrame({3})})}),
                                          animation("stop", 3, {timeline("a", {keyFrame({3})})})}));
    data->setAnimationParams("swing", 1, Mako::kPingPong);
    data->setAnimationParams("stop", 1, Mako::kPlayOnce);
    Listener listener;
    SkeletonMovie movie;
    movie.setData(data.get());
    movie.listener = &listener;
    movie.play("swing");
    // Four updates of the three-frame ping-pong show 0, 1, 2 and 2, so the direction has turned to
    // -1.
    for (int i = 0; i < 4; ++i) {
        movie.update();
    }
    ASSERT_EQ(movie.direction, -1);
    // play resets the direction to 1 and the time to 0. "stop" then completes after three updates,
    // while "swing" never reported.
    movie.play("stop");
    EXPECT_EQ(movie.direction, 1);
    EXPECT_EQ(movie.time, 0.0f);
    for (int i = 0; i < 3; ++i) {
        movie.update();
    }
    EXPECT_EQ(listener.heard, std::vector<std::string>{"stop"});
}

TEST_F(SkeletonMoviePlay, TheListenerMayPlayAgainFromTheCallback) {
    auto data = oneSlotData(3);
    data->setAnimationParams("clip", 1, Mako::kPlayOnce);
    Listener listener;
    // The restart runs inside the callback, so the state seen afterwards is the one play left:
    // playing, frame 0, time 0.
    listener.then = [](SkeletonMovie* movie) { movie->play("clip"); };
    SkeletonMovie movie;
    movie.setData(data.get());
    movie.listener = &listener;
    movie.play("clip");
    for (int i = 0; i < 3; ++i) {
        movie.update();
    }
    EXPECT_EQ(listener.heard.size(), 1u);
    EXPECT_TRUE(movie.playing);
    EXPECT_EQ(movie.currentFrame, 0);
    EXPECT_EQ(movie.time, 0.0f);
    // The restarted clip runs its three frames again and completes a second time.
    for (int i = 0; i < 3; ++i) {
        movie.update();
    }
    EXPECT_EQ(listener.heard.size(), 2u);
}

// Run under ASan: any touch of the movie after the callback is a use after free.
TEST_F(SkeletonMoviePlay, TheListenerMayDeleteTheMovieFromTheCallback) {
    // The two-frame clip completes on the second update, whose callback deletes the movie.
    auto data = oneSlotData(2);
    data->setAnimationParams("clip", 1, Mako::kPlayOnce);
    Mako::Sprite scene;
    // Allocated raw because the callback frees it; nothing touches `movie` after the second
    // update.
    auto* movie = new SkeletonMovie;
    movie->setData(data.get());
    scene.addChild(movie->root);
    Listener listener;
    listener.then = [](SkeletonMovie* m) { delete m; };
    movie->listener = &listener;
    movie->play("clip");
    movie->update();
    movie->update();
    EXPECT_EQ(listener.heard, std::vector<std::string>{"clip"});
    // Deleting the movie took its root out of the scene.
    EXPECT_TRUE(scene.children().empty());
}

// An extra node sits on the root, another on a slot, and a third is in slotNodes but outside the
// tree. The test checks only that reset leaves the scene with no children.
TEST_F(SkeletonMovieLife, DeletingTheMovieDeletesItsNodesAndLeavesTheScene) {
    auto data = oneSlotData(2);
    Mako::Sprite scene;
    auto movie = std::make_unique<SkeletonMovie>();
    movie->setData(data.get());
    scene.addChild(movie->root);
    movie->root->addChild(new Mako::Sprite);          // the owner's own node beside the slots
    movie->slotNodes[0]->addChild(new Mako::Sprite);  // a label on a slot
    auto* detached = new Mako::Sprite;
    movie->slotNodes.push_back(detached);  // a slot node the owner took out of the tree
    movie.reset();
    EXPECT_TRUE(scene.children().empty());
}

}  // namespace
