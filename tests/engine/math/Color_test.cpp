// Colour setters and the additive combination.
#include "engine/math/Color.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Mako {
namespace {

// FLOAT_EQ allows a few units in the last place, not exact equality.
void expectChannels(const Color& c, float r, float g, float b, float a) {
    EXPECT_FLOAT_EQ(c.r, r);
    EXPECT_FLOAT_EQ(c.g, g);
    EXPECT_FLOAT_EQ(c.b, b);
    EXPECT_FLOAT_EQ(c.a, a);
}

TEST(Color, ConstructedWhiteAndSet) {
    Color c;
    expectChannels(c, 255, 255, 255, 255);
    EXPECT_TRUE(c.isSet);
    EXPECT_FLOAT_EQ(c.getAlpha(), 1.0f);
    EXPECT_FLOAT_EQ(c.brightnessFactor, 1.0f);
}

// setAlpha replaces the tint with white scaled by alpha, 255 · 0.5 = 127.5, and sets isSet again.
TEST(Color, SetAlphaGivesPremultipliedWhiteAndLosesTint) {
    Color c;
    c.setRGB(0x9BE6F0);
    c.isSet = false;
    c.setAlpha(0.5f);
    expectChannels(c, 127.5f, 127.5f, 127.5f, 127.5f);
    EXPECT_FLOAT_EQ(c.getAlpha(), 0.5f);
    EXPECT_TRUE(c.isSet);
}

// 255 · 0.5 alpha · 0.5 brightness = 63.75 per colour channel, while alpha stays 127.5.
TEST(Color, BrightnessAfterAlphaIsPremultipliedGrey) {
    Color c;
    c.setAlpha(0.5f);
    c.setBrightness(0.5f);
    expectChannels(c, 63.75f, 63.75f, 63.75f, 127.5f);
    EXPECT_FLOAT_EQ(c.brightnessFactor, 0.5f);
}

// The colour channels take setRGB's value unscaled, while alpha keeps 255 · 0.25 = 63.75.
TEST(Color, SetRgbKeepsAlphaAndFactors) {
    Color c;
    c.setAlpha(0.25f);
    c.setRGB(0x9BE6F0);
    expectChannels(c, 155, 230, 240, 63.75f);
    EXPECT_FLOAT_EQ(c.getAlpha(), 0.25f);
}

TEST(Color, CopyTakesChannelsAndFactorsButNotTheSetFlag) {
    Color source;
    source.setAlpha(0.5f);
    source.setBrightness(0.2f);
    Color target;
    target.isSet = false;
    target.copy(source);
    expectChannels(target, source.r, source.g, source.b, source.a);
    EXPECT_FLOAT_EQ(target.alphaFactor, 0.5f);
    EXPECT_FLOAT_EQ(target.brightnessFactor, 0.2f);
    EXPECT_FALSE(target.isSet);
}

// Each channel becomes c + other − 255 and is not clamped: 255 + 127.5 − 255 = 127.5, then 127.5 +
// 127.5 − 255 = 0, then 0 + 0 − 255 = −255.
TEST(Color, CombineIsAdditiveAndMayGoNegative) {
    Color half;
    half.setAlpha(0.5f);
    Color c;
    c.combine(half);
    expectChannels(c, 127.5f, 127.5f, 127.5f, 127.5f);
    c.combine(half);
    expectChannels(c, 0, 0, 0, 0);
    Color black;
    black.setAlpha(0.0f);
    c.combine(black);
    expectChannels(c, -255, -255, -255, -255);
}

TEST(Color, TruncateChannelTowardZeroAndSafeOutOfRange) {
    struct Case {
        float in;
        int out;
    };
    // Fractions are truncated toward zero. Huge magnitudes come out as ±65536, and NaN as 0.
    for (const Case& k : {Case{127.5f, 127}, Case{-127.5f, -127}, Case{255.9f, 255},
                          Case{1e30f, 65536}, Case{-1e30f, -65536}, Case{std::nanf(""), 0}}) {
        EXPECT_EQ(truncateChannel(k.in), k.out) << k.in;
    }
}

}  // namespace
}  // namespace Mako
