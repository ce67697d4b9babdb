// Reading skeleton files: the records a good file gives, the arithmetic of rotations, starts and
// deltas, damaged files that must read what they can without crashing, and skeletons read from
// resource texts that are missing or empty.
#include "engine/anim/SkeletonData.h"

#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/SkeletonMovie.h"
#include "engine/scene/SpriteFrame.h"
#include "tests/support/SkeletonFiles.h"
#include "tests/support/TextBundle.h"

namespace {

using Mako::KeyFrame;
using Mako::SkeletonData;
using MakoTest::animation;
using MakoTest::displayFrame;
using MakoTest::keyFrame;
using MakoTest::KeySpec;
using MakoTest::skeleton;
using MakoTest::timeline;

// The coin as an artist exports it: two slots, one animation; "shine" starts hidden.
constexpr const char* kCoin = R"({ "armature": [ {
    "bone": [],
    "skin": [ { "slot": [
        { "name": "body",
          "display": [ { "name": "coin_body.png", "transform": { "pX": 32, "pY": 30 } } ] },
        { "name": "shine",
          "display": [ { "name": "coin_shine.png", "transform": {} } ] } ] } ],
    "animation": [
      { "name": "idle", "duration": 20, "timeline": [
          { "name": "body", "frame": [
              { "duration": 10, "z": 0, "tweenEasing": 1,
                "transform": { "x": 0, "y": 0, "scX": 1, "scY": 1, "skX": 0, "pX": 0, "pY": 0 } },
              { "duration": 10, "z": 0,
                "transform": { "x": 0, "y": -10, "scX": 2, "scY": 1, "skX": 0, "pX": 5, "pY": 6 },
                "colorTransform": { "am": 50 } } ] },
          { "name": "shine", "frame": [
              { "duration": 15, "displayIndex": -1 },
              { "duration": 5, "z": 1,
                "transform": { "x": 4, "y": -4, "scX": 1, "scY": 1, "skX": 45, "pX": 0, "pY": 0 }
              } ] } ] } ] } ] })";

// Read with no sprite frame registered: slots get no picture, which these tests do not need.
std::unique_ptr<SkeletonData> loaded(const std::string& text) {
    // The result of load is not checked here; each test that reads through this helper checks the
    // records it expects instead. The data is held by unique_ptr so the second keys overload can
    // take it directly.
    auto data = std::make_unique<SkeletonData>();
    data->load(text, "test");
    return data;
}

// The key frames of timeline `t` of animation `name`.
const std::vector<KeyFrame>& keys(const SkeletonData& data, const std::string& name, int t = 0) {
    // timelines.at(t) throws std::out_of_range when the animation has fewer timelines than asked
    // for, and gtest reports that as a failed test rather than a read past the end.
    return data.findAnimation(name)->timelines.at(t).keyFrames;
}
// Overload so a test can pass the unique_ptr from loaded without dereferencing it at every call.
const std::vector<KeyFrame>& keys(const std::unique_ptr<SkeletonData>& data,
                                  const std::string& name, int t = 0) {
    return keys(*data, name, t);
}

TEST(SkeletonData, ReadsAnExportedFile) {
    // The body's picture is found by a part of its frame's name, the frame read last winning.
    const MakoTest::RegisteredSheet sheet(
        {{"old_coin_body.png", {0, 0, 8, 8}, {0, 0, 8, 8}, 8, 8},
         {"coin_body.png", {1, 2, 64, 60}, {0, 0, 64, 60}, 64, 60},
         {"big_coin_body.png", {0, 70, 8, 8}, {0, 0, 9, 9}, 9, 9}},
        128, 128);
    // The sheet above has three frames whose names contain "coin_body.png", so the picture the
    // body gets shows which one the lookup keeps.
    SkeletonData data;
    ASSERT_TRUE(data.load(kCoin, "coin"));

    ASSERT_EQ(data.slotDisplays.size(), 2u);
    const Mako::SlotDisplay& body = data.slotDisplays.at("body");
    EXPECT_EQ(body.imageName, "coin_body.png");
    ASSERT_NE(body.frame, nullptr);
    EXPECT_EQ(body.frame, Mako::findFrame("coin_body.png"));
    EXPECT_EQ(body.frame->name, "big_coin_body.png");
    EXPECT_EQ(body.pivotX, 32.0f);
    EXPECT_EQ(body.pivotY, 30.0f);
    // No frame's name contains the shine's image name: the slot is kept without a picture.
    EXPECT_EQ(data.slotDisplays.at("shine").frame, nullptr);
    EXPECT_EQ(data.slotDisplays.at("shine").pivotX, 0.0f);

    const Mako::SkeletonAnimation* idle = data.findAnimation("idle");
    ASSERT_NE(idle, nullptr);
    EXPECT_EQ(idle->duration, 20);
    EXPECT_EQ(idle->loopMode, Mako::kLoop);
    EXPECT_EQ(idle->speed, 1.0f);
    ASSERT_EQ(idle->timelines.size(), 2u);
    EXPECT_EQ(idle->timelines[0].slotName, "body");
    EXPECT_EQ(idle->timelines[1].slotName, "shine");
    EXPECT_EQ(data.largestTimelineCount, 2);

    // Deltas run from a key to the next one. For y, 0 to -10 gives -10. For scX, 1 to 2 gives 1.
    // For alpha, the first frame has no colour transform and reads 1.0, and am 50 reads 0.5, so
    // the delta is -0.5. The last key has nothing after it, so its deltas are 0, and its absent
    // tweenEasing reads 0.
    const std::vector<KeyFrame>& b = keys(data, "idle", 0);
    ASSERT_EQ(b.size(), 2u);
    EXPECT_EQ(b[0].tweenEasing, 1.0f);
    EXPECT_EQ(b[0].deltaY, -10.0f);
    EXPECT_EQ(b[0].deltaScaleX, 1.0f);
    EXPECT_EQ(b[0].alpha, 1.0f);
    EXPECT_EQ(b[0].deltaAlpha, -0.5f);
    EXPECT_EQ(b[0].displayIndex, 1);
    // The second key starts where the first ended: 0 + 10 = 10.
    EXPECT_EQ(b[1].start, 10);
    EXPECT_EQ(b[1].alpha, 0.5f);
    EXPECT_EQ(b[1].pivotX, 5.0f);
    EXPECT_EQ(b[1].tweenEasing, 0.0f);
    EXPECT_EQ(b[1].deltaY, 0.0f);
    EXPECT_EQ(b[1].deltaAlpha, 0.0f);

    // The hidden frame keeps the pose read last before it, from the body's timeline.
    const std::vector<KeyFrame>& s = keys(data, "idle", 1);
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(s[0].displayIndex, -1);
    EXPECT_EQ(s[0].y, -10.0f);
    EXPECT_EQ(s[0].scaleX, 2.0f);
    EXPECT_EQ(s[0].deltaX, 4.0f);
    EXPECT_EQ(s[0].deltaY, 6.0f);
    // Starts are counted per timeline: 15 is the shine's own first duration, and the body's 10
    // does not count. The rotation of 45 is the frame's skX.
    EXPECT_EQ(s[1].start, 15);
    EXPECT_EQ(s[1].z, 1);
    EXPECT_EQ(s[1].rotation, 45.0f);
}

// The cases show a single correction of 360. Above 360, 400 becomes 40 but 720 becomes 360, not 0.
// Below 0, -90 becomes 270 but -400 becomes -40, still negative. Values from 0 to 360 inclusive
// stay as they are.
TEST(SkeletonData, RotationIsBroughtIntoRangeOnce) {
    const struct {
        float skX;
        float rotation;
    } cases[] = {{-90, 270}, {400, 40}, {720, 360}, {360, 360}, {0, 0}, {-400, -40}, {180, 180}};
    for (const auto& c : cases) {
        const auto data = loaded(
            skeleton({"a"}, {animation("x", 1, {timeline("a", {keyFrame({1, 0, 0, 1, c.skX})})})}));
        EXPECT_EQ(keys(data, "x")[0].rotation, c.rotation) << "skX " << c.skX;
    }
}

// The delta to the next key is the turn of at most 180 degrees either way. 350 to 10 is +20, not
// -340. 0 to 181 is -179. At exactly 180 the sign of the plain difference is kept: 90 to 270 gives
// +180, and 270 to 90 gives -180.
TEST(SkeletonData, RotationDeltaTakesTheShortWay) {
    const struct {
        float from;
        float to;
        float delta;
    } cases[] = {{350, 10, 20},  {10, 350, -20}, {0, 180, 180},
                 {0, 181, -179}, {90, 270, 180}, {270, 90, -180}};
    for (const auto& c : cases) {
        const auto data =
            loaded(skeleton({"a"}, {animation("x", 2,
                                              {timeline("a", {keyFrame({1, 0, 0, 1, c.from}),
                                                              keyFrame({1, 0, 0, 1, c.to})})})}));
        EXPECT_EQ(keys(data, "x")[0].deltaRotation, c.delta) << c.from << " to " << c.to;
        EXPECT_EQ(keys(data, "x")[1].deltaRotation, 0.0f);
    }
}

// Durations 3, 5 and 2 give starts 0, 3 and 8, the running sum before each key. The last key keeps
// its own duration of 2, ending at the animation's 10.
TEST(SkeletonData, StartsAreTheSumsOfEarlierDurations) {
    const auto data = loaded(skeleton(
        {"a"},
        {animation("x", 10, {timeline("a", {keyFrame({3}), keyFrame({5}), keyFrame({2})})})}));
    const std::vector<KeyFrame>& k = keys(data, "x");
    ASSERT_EQ(k.size(), 3u);
    EXPECT_EQ(k[0].start, 0);
    EXPECT_EQ(k[1].start, 3);
    EXPECT_EQ(k[2].start, 8);
    EXPECT_EQ(k[2].duration, 2);
}

// A percent below 0 writes no colour transform, and the key reads fully opaque. An am of 0 reads
// 0.0, fully transparent, not the default of 1.
TEST(SkeletonData, AlphaIsThePercentOverAHundred) {
    const struct {
        float percent;  // below 0: no colour transform
        float alpha;
    } cases[] = {{50, 0.5f}, {-1, 1.0f}, {0, 0.0f}, {12.5f, 0.125f}, {100, 1.0f}};
    for (const auto& c : cases) {
        KeySpec key;
        key.alphaPercent = c.percent;
        const auto data =
            loaded(skeleton({"a"}, {animation("x", 1, {timeline("a", {keyFrame(key)})})}));
        EXPECT_EQ(keys(data, "x")[0].alpha, c.alpha) << "am " << c.percent;
    }
}

TEST(SkeletonData, AFrameWithoutTransformKeepsThePoseAndTweensNowhere) {
    // KeySpec fields here are, in order: duration 4, x 10, y 20, scaleX 2, rotation 30,
    // tweenEasing 1. The checks below read them back under those names.
    KeySpec moved{4, 10, 20, 2, 30, 1};
    const auto data = loaded(
        skeleton({"a"}, {animation("x", 10,
                                   {timeline("a", {keyFrame({2}), keyFrame(moved),
                                                   displayFrame(4, -1), displayFrame(2, 0)})})}));
    const std::vector<KeyFrame>& k = keys(data, "x");
    ASSERT_EQ(k.size(), 4u);
    EXPECT_EQ(k[2].displayIndex, -1);
    EXPECT_EQ(k[3].displayIndex, 0);
    // Both display-only frames copy the whole carried pose, tweenEasing and alpha included.
    for (int i : {2, 3}) {
        EXPECT_EQ(k[i].x, 10.0f);
        EXPECT_EQ(k[i].y, 20.0f);
        EXPECT_EQ(k[i].scaleX, 2.0f);
        EXPECT_EQ(k[i].rotation, 30.0f);
        EXPECT_EQ(k[i].tweenEasing, 1.0f);
        EXPECT_EQ(k[i].alpha, 1.0f);
    }
    // Key 1 tweens to key 2, which holds the same pose, so its deltas are all 0: the pose is held
    // still.
    EXPECT_EQ(k[1].deltaX, 0.0f);
    EXPECT_EQ(k[1].deltaScaleX, 0.0f);
    EXPECT_EQ(k[1].deltaRotation, 0.0f);
    // The last key starts at 2 + 4 + 4 = 10.
    EXPECT_EQ(k[3].start, 10);
}

// keyFrame({2, 7, 8}) is duration 2, x 7, y 8.
TEST(SkeletonData, ThePoseCarriesAcrossTimelinesAndAnimationsInFileOrder) {
    // "zeta" is read first although "alpha" sorts first: the carried pose follows the file.
    const auto data = loaded(skeleton(
        {"a", "b"},
        {animation("zeta", 2,
                   {timeline("a", {keyFrame({2, 7, 8})}), timeline("b", {displayFrame(2, 0)})}),
         animation("alpha", 2, {timeline("a", {displayFrame(2, -1)})})}));
    // The carried pose crosses slots, so timeline "b" of zeta takes x 7 from timeline "a". It also
    // crosses animations, so alpha, read after zeta, takes y 8.
    EXPECT_EQ(keys(data, "zeta", 1)[0].x, 7.0f);
    EXPECT_EQ(keys(data, "alpha", 0)[0].y, 8.0f);
    // firstAnimation goes by name order, not file order.
    EXPECT_EQ(data->firstAnimation()->name, "alpha");
}

// The slot "a" is listed twice and "running" appears twice, to show which copy is kept.
TEST(SkeletonData, NamesOrderAndReplaceAnimationsAndSlots) {
    std::string text = skeleton(
        {"a", "a"},
        {animation("running", 8, {timeline("a", {keyFrame({8})})}),
         animation("idle", 4, {timeline("a", {keyFrame({4})}), timeline("a", {keyFrame({4})})}),
         animation("running", 6, {timeline("a", {keyFrame({6})})})});
    SkeletonData data;
    ASSERT_TRUE(data.load(text, "test"));
    // "idle" comes first by name, although "running" is read first.
    EXPECT_EQ(data.firstAnimation()->name, "idle");
    ASSERT_EQ(data.animations.size(), 2u);
    // The later "running", with duration 6, replaces the earlier one with duration 8, so only two
    // animations remain.
    EXPECT_EQ(data.findAnimation("running")->duration, 6);
    EXPECT_EQ(data.slotDisplays.size(), 1u);
    // largestTimelineCount is the most timelines in any one animation: idle's 2.
    EXPECT_EQ(data.largestTimelineCount, 2);

    data.setAnimationParams("running", 0.5f, Mako::kPlayOnce);
    // Setting params on a name that is not loaded adds no animation and changes nothing, as the
    // size check below shows.
    data.setAnimationParams("jumping", 2.0f, Mako::kPingPong);
    EXPECT_EQ(data.findAnimation("running")->speed, 0.5f);
    EXPECT_EQ(data.findAnimation("running")->loopMode, Mako::kPlayOnce);
    EXPECT_EQ(data.findAnimation("idle")->speed, 1.0f);
    EXPECT_EQ(data.animations.size(), 2u);
}

TEST(SkeletonData, MembersAreFoundIgnoringCase) {
    // Member names are matched in any case: Armature, SKIN, Display, Transform, NAME, Duration, Z,
    // scx and px all read as their usual forms.
    const auto data = loaded(R"({"Armature":[{"SKIN":[{"slot":[{"Name":"a","Display":[
        {"name":"a.png","Transform":{"px":3}}]}]}],"animation":[{"NAME":"x","Duration":5,
        "timeline":[{"name":"a","frame":[{"Duration":5,"Z":2,"transform":{"X":1,"y":2,"scx":3,
        "scy":4,"skx":5,"px":6,"py":7}}]}]}]}]})");
    ASSERT_NE(data->findAnimation("x"), nullptr);
    const KeyFrame& k = keys(data, "x")[0];
    EXPECT_EQ(k.duration, 5);
    EXPECT_EQ(k.z, 2);
    EXPECT_EQ(k.x, 1.0f);
    EXPECT_EQ(k.scaleY, 4.0f);
    EXPECT_EQ(k.pivotY, 7.0f);
    EXPECT_EQ(data->slotDisplays.at("a").pivotX, 3.0f);
}

// A damaged file: what it gives, and the fault the log names.
struct DamagedCase {
    // Shown by SCOPED_TRACE, so a failure names the case.
    const char* label;
    std::string text;
    // What load must return.
    bool loads;
    const char* logged;  // part of the log line; null when nothing may be logged
    // Runs on whatever the load kept, whether or not load returned true.
    std::function<void(const SkeletonData&)> check;
};

// One well-formed slot "a" with a picture and an empty transform, so cases that break something
// else still have a slot.
const std::string kGoodSlot = R"({"name":"a","display":[{"name":"a.png","transform":{}}]})";
// One key of duration 4 at x 1, y 2 on slot "a".
const std::string kGoodTimeline = timeline("a", {keyFrame({4, 1, 2})});

// Wraps slots and animations into one armature with one skin. An empty animations string gives an
// empty list.
std::string withSlots(const std::string& slots, const std::string& animations) {
    return R"({"armature":[{"skin":[{"slot":[)" + slots + R"(]}],"animation":[)" + animations +
           "]}]}";
}

// Both damaged-file tests rebuild the list from here. none is for cases where the load result and
// the log are all there is to check.
std::vector<DamagedCase> damagedCases() {
    const auto none = [](const SkeletonData&) {};
    return {
        {"empty text", "", false, "empty text", none},
        {"not JSON", "armature: yes", false, "not valid JSON", none},
        {"cut short", std::string(kCoin).substr(0, 300), false, "not valid JSON", none},
        {"a list", "[1, 2]", false, "no \"armature\"", none},
        {"no armature", "{}", false, "no \"armature\"", none},
        {"empty armature", R"({"armature":[]})", false, "no \"armature\"", none},
        {"armature of numbers", R"({"armature":[3]})", false, "no \"armature\"", none},
        {"no skin", R"({"armature":[{"animation":[)" + animation("x", 4, {kGoodTimeline}) + "]}]}",
         true, "no \"skin\"",
         [](const SkeletonData& d) {
             // With no skin, no slot has a display, yet the animation and its timeline for slot
             // "a" are still read.
             EXPECT_TRUE(d.slotDisplays.empty());
             EXPECT_EQ(d.findAnimation("x")->timelines.size(), 1u);
         }},
        {"no animations", R"({"armature":[{"skin":[{"slot":[)" + kGoodSlot + "]}]}]}", true,
         "no \"animation\"",
         [](const SkeletonData& d) {
             // With no animations, the slot is still read, and firstAnimation gives null on the
             // empty set.
             EXPECT_EQ(d.slotDisplays.size(), 1u);
             EXPECT_EQ(d.firstAnimation(), nullptr);
         }},
        {"slot without name", withSlots(R"({"display":[{"name":"b.png"}]},)" + kGoodSlot, ""), true,
         "without a \"name\"", [](const SkeletonData& d) { EXPECT_EQ(d.slotDisplays.size(), 1u); }},
        {"slot without display",
         withSlots(R"({"name":"b"},{"name":"c","display":[]},)" + kGoodSlot, ""), true,
         "slot \"b\" has no display",
         [](const SkeletonData& d) {
             // "b" has no display member and "c" has an empty list. Both are dropped and only the
             // good slot "a" is kept.
             EXPECT_EQ(d.slotDisplays.count("b") + d.slotDisplays.count("c"), 0u);
         }},
        {"display without name", withSlots(R"({"name":"b","display":[{"transform":{}}]})", ""),
         true, "slot \"b\" has no display",
         [](const SkeletonData& d) { EXPECT_TRUE(d.slotDisplays.empty()); }},
        {"display without transform", withSlots(R"({"name":"b","display":[{"name":"b.png"}]})", ""),
         true, "pivot 0",
         [](const SkeletonData& d) { EXPECT_EQ(d.slotDisplays.at("b").pivotX, 0.0f); }},
        {"animation without name", withSlots(kGoodSlot, R"({"duration":4,"timeline":[]})"), true,
         "without a \"name\"", [](const SkeletonData& d) { EXPECT_TRUE(d.animations.empty()); }},
        {"animation without duration",
         withSlots(kGoodSlot, R"({"name":"x","timeline":[)" +
                                  timeline("a", {keyFrame({4}), keyFrame({3})}) + "," +
                                  kGoodTimeline + "]}"),
         true, "no valid \"duration\"; using 7",
         [](const SkeletonData& d) { EXPECT_EQ(d.findAnimation("x")->duration, 7); }},
        {"negative animation duration", withSlots(kGoodSlot, animation("x", -5, {kGoodTimeline})),
         true, "no valid \"duration\"; using 4",
         [](const SkeletonData& d) { EXPECT_EQ(d.findAnimation("x")->duration, 4); }},
        {"animation without timelines", withSlots(kGoodSlot, R"({"name":"x","duration":3})"), true,
         "no \"timeline\"",
         [](const SkeletonData& d) { EXPECT_TRUE(d.findAnimation("x")->timelines.empty()); }},
        // Broken timelines stay in place, so the later ones still pose their own slot nodes.
        {"timeline without key frames",
         withSlots(
             kGoodSlot,
             animation("x", 4, {R"({"name":"a"})", R"({"name":"a","frame":[]})", kGoodTimeline})),
         true, "without key frames",
         [](const SkeletonData& d) {
             // The keyless timelines keep their places, so the good timeline stays at index 2.
             ASSERT_EQ(d.findAnimation("x")->timelines.size(), 3u);
             EXPECT_TRUE(d.findAnimation("x")->timelines[1].keyFrames.empty());
             EXPECT_EQ(d.findAnimation("x")->timelines[2].keyFrames.size(), 1u);
         }},
        {"timeline without slot name",
         withSlots(kGoodSlot,
                   animation("x", 4, {R"({"frame":[{"duration":4,"displayIndex":0}]})", "7"})),
         true, "without a slot \"name\"",
         [](const SkeletonData& d) {
             // The nameless timeline and the bare number "7" both keep a place. The nameless one
             // still reads its key.
             ASSERT_EQ(d.findAnimation("x")->timelines.size(), 2u);
             EXPECT_EQ(d.findAnimation("x")->timelines[0].keyFrames.size(), 1u);
         }},
        {"timeline of an unknown slot",
         withSlots(kGoodSlot, animation("x", 4, {timeline("q", {keyFrame({4})})})), true,
         "slot \"q\", which has no display",
         [](const SkeletonData& d) { EXPECT_EQ(d.largestTimelineCount, 1); }},
        {"first key frame without transform",
         withSlots(kGoodSlot,
                   animation("x", 4, {timeline("a", {displayFrame(2, 0), keyFrame({2, 6})})})),
         true, "before any pose",
         [](const SkeletonData& d) {
             // A display-only first key has no pose to carry, so it takes x 0, scale 1, rotation 0
             // and easing 0. Its deltaX is 6 - 0 = 6.
             const KeyFrame& k = d.findAnimation("x")->timelines[0].keyFrames[0];
             EXPECT_EQ(k.x, 0.0f);
             EXPECT_EQ(k.scaleX, 1.0f);
             EXPECT_EQ(k.rotation, 0.0f);
             EXPECT_EQ(k.tweenEasing, 0.0f);
             EXPECT_EQ(k.deltaX, 6.0f);
         }},
        {"transform members missing or not numbers",
         withSlots(
             kGoodSlot,
             animation("x", 4,
                       {timeline("a", {R"({"duration":4,"transform":{"x":"5","skX":90}})"})})),
         true, "lacks \"x\"; using 0",
         [](const SkeletonData& d) {
             // The string "5" counts as missing and reads 0. The missing scY reads 1. skX 90 is
             // read as usual. The missing z reads 0.
             const KeyFrame& k = d.findAnimation("x")->timelines[0].keyFrames[0];
             EXPECT_EQ(k.x, 0.0f);
             EXPECT_EQ(k.scaleY, 1.0f);
             EXPECT_EQ(k.rotation, 90.0f);
             EXPECT_EQ(k.z, 0);
         }},
        {"key frame without duration or display index",
         withSlots(kGoodSlot,
                   animation("x", 4,
                             {timeline("a", {R"({"z":0})", R"({"duration":-3,"displayIndex":0})",
                                             keyFrame({4})})})),
         true, "neither \"transform\" nor \"displayIndex\"",
         [](const SkeletonData& d) {
             // {"z":0} has neither duration nor displayIndex and reads duration 0 and index 0. A
             // duration of -3 reads 0. The third key therefore starts at 0 + 0 = 0.
             const std::vector<KeyFrame>& k = d.findAnimation("x")->timelines[0].keyFrames;
             EXPECT_EQ(k[0].duration, 0);
             EXPECT_EQ(k[0].displayIndex, 0);
             EXPECT_EQ(k[1].duration, 0);
             EXPECT_EQ(k[2].start, 0);
         }},
        {"colour transform without am",
         withSlots(
             kGoodSlot,
             animation(
                 "x", 4,
                 {timeline("a", {R"({"duration":4,"displayIndex":0,"colorTransform":{}})"})})),
         true, "lacks \"am\"",
         [](const SkeletonData& d) {
             // A colour transform without am leaves the key opaque, as if none were given.
             EXPECT_EQ(d.findAnimation("x")->timelines[0].keyFrames[0].alpha, 1.0f);
         }},
        {"key frame that is no object",
         withSlots(kGoodSlot, animation("x", 4, {timeline("a", {"null", keyFrame({4})})})), true,
         "no object",
         [](const SkeletonData& d) {
             // Unlike broken timelines, a key frame that is no object is dropped rather than kept
             // in place, leaving only the good key.
             EXPECT_EQ(d.findAnimation("x")->timelines[0].keyFrames.size(), 1u);
         }},
        // Durations far past any int add up without overflowing.
        {"huge durations",
         withSlots(kGoodSlot,
                   animation("x", 4,
                             {timeline("a", {R"({"duration":1e300,"displayIndex":0})",
                                             R"({"duration":3000000000,"displayIndex":0})",
                                             keyFrame({4})})})),
         true, "before any pose",
         [](const SkeletonData& d) {
             // 1e300 reads as INT_MAX, and the key after it starts at INT_MAX instead of wrapping.
             // The third key's 4 frames read as 0 after them.
             const std::vector<KeyFrame>& k = d.findAnimation("x")->timelines[0].keyFrames;
             EXPECT_EQ(k[0].duration, INT_MAX);
             EXPECT_EQ(k[1].start, INT_MAX);
             EXPECT_EQ(k[2].duration, 0);
         }},
        {"infinite numbers and numbers beyond a float",
         withSlots(kGoodSlot, animation("x", 4, {timeline("a", {R"({"duration":4,"z":0,"transform":
             {"x":1e999,"y":-1e300,"scX":1,"scY":1,"skX":1e999,"pX":0,"pY":0}})"})})),
         true, "lacks \"x\"",
         [](const SkeletonData& d) {
             // 1e999 parses as infinity and -1e300 does not fit a float. Both x and y read 0, as a
             // missing member does, and the infinite skX gives rotation 0.
             const KeyFrame& k = d.findAnimation("x")->timelines[0].keyFrames[0];
             EXPECT_EQ(k.x, 0.0f);
             EXPECT_EQ(k.y, 0.0f);
             EXPECT_EQ(k.rotation, 0.0f);
         }},
    };
}

// Every image the damaged files name has a picture, so each logs its own fault alone.
const std::vector<MakoTest::SheetFrame> kDamagedFilePictures =
    MakoTest::slotPictures({"a.png", "b.png"});

TEST(SkeletonData, DamagedFilesReadWhatTheyCanAndLogTheFault) {
    // The sheet lives for the whole loop, so every slot that names a.png or b.png finds a picture.
    const MakoTest::RegisteredSheet sheet(kDamagedFilePictures, 8, 4);
    for (const DamagedCase& c : damagedCases()) {
        SCOPED_TRACE(c.label);
        SkeletonData data;
        // load logs to stdout, so capturing it lets the test check the log line and keeps the test
        // output quiet.
        testing::internal::CaptureStdout();
        const bool loads = data.load(c.text, "broken");
        const std::string log = testing::internal::GetCapturedStdout();
        EXPECT_EQ(loads, c.loads);
        if (c.logged == nullptr) {
            EXPECT_EQ(log, "");
        } else {
            // rfind with position 0 finds the text only at the start, so this checks that the log
            // begins with the tag and the name passed to load.
            EXPECT_EQ(log.rfind("[Skeleton] broken: ", 0), 0u) << log;
            // The case's fault may sit anywhere in the line after that prefix.
            EXPECT_NE(log.find(c.logged), std::string::npos) << log;
        }
        // The check runs even when load returned false, so failed cases must leave data their
        // check can read.
        c.check(data);
    }
}

// Every damaged file is also played, every animation in every loop mode, with pictures for every
// slot: nothing may crash or read out of bounds (the tests run under ASan and UBSan).
TEST(SkeletonData, DamagedFilesPlayWithoutCrashing) {
    const MakoTest::RegisteredSheet sheet(kDamagedFilePictures, 8, 4);
    for (const DamagedCase& c : damagedCases()) {
        SCOPED_TRACE(c.label);
        SkeletonData data;
        testing::internal::CaptureStdout();
        data.load(c.text, "broken");
        // The log is read only to end the capture; what it says is tested above.
        testing::internal::GetCapturedStdout();
        for (auto& [name, animation] : data.animations) {
            for (int mode : {Mako::kPlayOnce, Mako::kLoop, Mako::kPingPong}) {
                // This sets the loop mode on the data before a movie is made from it, so each mode
                // is played from the start.
                data.setAnimationParams(name, 1.0f, mode);
                // The movie is made inside the loop, so it never outlives the data it points at.
                Mako::SkeletonMovie movie;
                movie.setData(&data);
                movie.play(name);
                // Twelve updates go past the end of most of these animations, whose durations are
                // 3 to 7 frames, so the end-of-animation handling of each loop mode is reached.
                for (int i = 0; i < 12; ++i) {
                    movie.update();
                }
            }
        }
    }
}

TEST(SkeletonData, AFailedLoadLeavesTheDataAsItWas) {
    SkeletonData data;
    ASSERT_TRUE(data.load(kCoin, "coin"));
    testing::internal::CaptureStdout();
    // "{" does not parse, so load returns false.
    EXPECT_FALSE(data.load("{", "coin"));
    testing::internal::GetCapturedStdout();
    // The coin's one animation and two slots are still there after the failed load.
    EXPECT_EQ(data.animations.size(), 1u);
    EXPECT_EQ(data.slotDisplays.size(), 2u);
}

// A skeleton whose resource is missing or empty is empty data and a log line, never a crash: the
// game registers every movie at start-up whether or not its file was drawn yet.
TEST(SkeletonData, ResourceTextsThatAreMissingOrEmptyGiveEmptyData) {
    const std::string good =
        skeleton({"a"}, {animation("idle", 4, {timeline("a", {keyFrame({4})})})});
    // std::nullopt lists a resource that has no text, unlike the empty string, which is text of
    // length zero. unlisted_skeleton is left out of the bundle altogether.
    const MakoTest::TextBundle bundle({{"skeleton/good_skeleton.json", good},
                                       {"skeleton/empty_skeleton.json", ""},
                                       {"skeleton/absent_skeleton.json", std::nullopt}});
    const MakoTest::RegisteredSheet sheet(MakoTest::slotPictures({"a.png"}), 4, 4);
    struct Case {
        const char* resource;
        bool loads;
        const char* logged;  // null when nothing may be logged
    } cases[] = {
        {"good_skeleton", true, nullptr},
        {"empty_skeleton", false, "[Skeleton] empty_skeleton: empty text"},
        {"absent_skeleton", false, "[Skeleton] absent_skeleton: empty text"},
        {"unlisted_skeleton", false, "[Skeleton] unlisted_skeleton: no text resource"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.resource);
        SkeletonData data;
        testing::internal::CaptureStdout();
        // The resource name is looked up as skeleton/<name>.json in the bundle, as the
        // good_skeleton case loading shows.
        EXPECT_EQ(data.loadResource(c.resource), c.loads);
        const std::string log = testing::internal::GetCapturedStdout();
        // The good case must log nothing and must have its animation. It skips the empty-data
        // checks below.
        if (c.logged == nullptr) {
            EXPECT_EQ(log, "");
            EXPECT_NE(data.findAnimation("idle"), nullptr);
            continue;
        }
        // An absent text and an empty one both log "empty text", while a name missing from the
        // bundle logs "no text resource".
        EXPECT_EQ(log.rfind(c.logged, 0), 0u) << log;
        EXPECT_TRUE(data.animations.empty());
        EXPECT_TRUE(data.slotDisplays.empty());
        Mako::SkeletonMovie movie;
        movie.setData(&data);
        // Playing a name the empty data lacks leaves the movie with no current animation and no
        // slot nodes, and an update after it must not crash.
        movie.play("idle");
        movie.update();
        EXPECT_EQ(movie.currentAnimation, nullptr);
        EXPECT_TRUE(movie.slotNodes.empty());
    }
}

}  // namespace
