// Clamp, the re-seeding random helpers (time and generator pinned) and point-in-triangle.
#include "engine/math/MathUtils.h"

#include <gtest/gtest.h>

#include <vector>

namespace Mako {
namespace {

// Each case is value, bound, bound, expected, with the bounds given in either order: 5 between 10
// and 0 stays 5, -1 goes to 0, 11 goes to 10, and a value on a bound stays put.
TEST(MathUtilsClamp, OrdersItsBoundsFirst) {
    struct Case {
        float v, a, b, want;
    };
    for (const Case& c : {Case{5, 10, 0, 5}, Case{-1, 10, 0, 0}, Case{11, 0, 10, 10},
                          Case{0, 0, 10, 0}, Case{10, 10, 0, 10}}) {
        EXPECT_FLOAT_EQ(MathUtils::clamp(c.v, c.a, c.b), c.want) << c.v << " " << c.a << " " << c.b;
    }
}

// Pins the clock and, where asked, the generator; puts the defaults back afterwards.
class MathUtilsRandom : public ::testing::Test {
  protected:
    // The clock lambda reads the seconds field at each call, so a test can move the time after
    // SetUp; resetting the counter makes each test's first float draw re-seed.
    void SetUp() override {
        MathUtils::setTimeSource([this] { return seconds; });
        MathUtils::resetReseedCounter();
    }
    // Null clears the pinned clock and generator, and the counter is reset so no count carries
    // into the next test.
    void TearDown() override {
        MathUtils::setTimeSource(nullptr);
        MathUtils::setGenerator(nullptr, nullptr);
        MathUtils::resetReseedCounter();
    }
    std::int64_t seconds = 1000;
};

// Call 1 re-seeds and call 12 re-seeds again; with the second unchanged the seed is the same, so
// values[11] equals values[0].
TEST_F(MathUtilsRandom, TwelfthCallWithinOneSecondRepeatsTheFirst) {
    std::vector<float> values;
    for (int i = 0; i < 12; ++i) {
        values.push_back(MathUtils::random01());
    }
    EXPECT_EQ(values[11], values[0]);
    for (float v : values) {
        EXPECT_GE(v, 0.0f);
        EXPECT_LE(v, 1.0f);
    }
}

// Over 23 calls the re-seeds fall on calls 1, 12 and 23, so three seeds are seen, each 70000
// squared: 4,900,000,000 wraps to 605,032,704 in 32 bits.
TEST_F(MathUtilsRandom, ReseedsEveryEleventhCallWithTheSquaredSecond) {
    std::vector<std::uint32_t> seeds;
    int draws = 0;
    MathUtils::setGenerator([&](std::uint32_t s) { seeds.push_back(s); }, [&] { return draws++; });
    seconds = 70000;  // 70000^2 wraps in 32 bits
    for (int i = 0; i < 23; ++i) {
        MathUtils::random01();
    }
    const std::uint32_t wrapped = 70000u * 70000u;
    EXPECT_EQ(seeds, (std::vector<std::uint32_t>{wrapped, wrapped, wrapped}));
}

// 2147483647 times 2^-31 is just under 1 but rounds to 1.0f in single precision, and 1 << 30 gives
// exactly 0.5, so exact equality is checked.
TEST_F(MathUtilsRandom, IntegersScaleByTwoToTheMinus31InSinglePrecision) {
    struct Case {
        std::int32_t drawn;
        float want;
    };
    for (const Case& c : {Case{0, 0.0f}, Case{1 << 30, 0.5f}, Case{2147483647, 1.0f}}) {
        MathUtils::setGenerator([](std::uint32_t) {}, [&] { return c.drawn; });
        EXPECT_EQ(MathUtils::random01(), c.want) << c.drawn;
    }
}

// randomInt hands back the generator's value as it is, 7 then 8, with no seed call.
TEST_F(MathUtilsRandom, RawIntegersComeThroughTheSeamWithoutReseeding) {
    int seeds = 0;
    std::int32_t next = 7;
    MathUtils::setGenerator([&](std::uint32_t) { ++seeds; }, [&] { return next++; });
    EXPECT_EQ(MathUtils::randomInt(), 7);
    EXPECT_EQ(MathUtils::randomInt(), 8);
    EXPECT_EQ(seeds, 0);
    // Nor does it move the re-seed count of the float draws: the next one still re-seeds first.
    MathUtils::random01();
    EXPECT_EQ(seeds, 1);
}

// A draw of 1 << 30 is 0.5, which lands on 2, midway between 1 and 3, with the bounds swapped; the
// default generator is then put back for 100 draws that must stay inside them.
TEST_F(MathUtilsRandom, RangeOrdersItsBounds) {
    MathUtils::setGenerator([](std::uint32_t) {}, [] { return 1 << 30; });
    EXPECT_FLOAT_EQ(MathUtils::randomRange(3, 1), 2.0f);
    MathUtils::setGenerator(nullptr, nullptr);
    for (int i = 0; i < 100; ++i) {
        const float v = MathUtils::randomRange(3, 1);
        EXPECT_GE(v, 1.0f);
        EXPECT_LE(v, 3.0f);
    }
}

// t holds the three corners as x, y pairs.
struct TriangleCase {
    const char* name;
    float x, y;
    float t[6];
    bool inside;
};

void PrintTo(const TriangleCase& c, std::ostream* os) {
    *os << c.name;
}

class PointInTriangle : public ::testing::TestWithParam<TriangleCase> {};

TEST_P(PointInTriangle, Classifies) {
    const TriangleCase& c = GetParam();
    EXPECT_EQ(MathUtils::pointInTriangle(c.x, c.y, c.t[0], c.t[1], c.t[2], c.t[3], c.t[4], c.t[5]),
              c.inside);
}

// The quad (0, 0)-(10, 10) split along its diagonal from top-right to bottom-left.
INSTANTIATE_TEST_SUITE_P(
    Cases, PointInTriangle,
    ::testing::Values(TriangleCase{"Inside", 2, 2, {0, 0, 10, 0, 0, 10}, true},
                      TriangleCase{"InsideOtherWinding", 2, 2, {0, 0, 0, 10, 10, 0}, true},
                      TriangleCase{"Outside", 8, 8, {0, 0, 10, 0, 0, 10}, false},
                      TriangleCase{"OnOuterEdge", 5, 0, {0, 0, 10, 0, 0, 10}, false},
                      TriangleCase{"OnCorner", 0, 0, {0, 0, 10, 0, 0, 10}, false},
                      TriangleCase{"SharedDiagonalFirstHalf", 5, 5, {0, 0, 10, 0, 0, 10}, false},
                      TriangleCase{"SharedDiagonalSecondHalf", 5, 5, {10, 0, 10, 10, 0, 10}, false},
                      TriangleCase{"CollapsedToAPoint", 3, 4, {3, 4, 3, 4, 3, 4}, false},
                      TriangleCase{"CollapsedToAPointAway", 100, 100, {3, 4, 3, 4, 3, 4}, false},
                      TriangleCase{"CollapsedToALineOnIt", 5, 5, {0, 0, 10, 10, 2, 2}, false},
                      TriangleCase{"CollapsedToALineBeside", 5, 6, {0, 0, 10, 10, 2, 2}, false}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace Mako
