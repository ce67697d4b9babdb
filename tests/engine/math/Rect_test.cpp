// Rectangle edges and intersection.
#include "engine/math/Rect.h"

#include <gtest/gtest.h>

namespace Mako {
namespace {

// Rect is x, y, width, height here: right is 10 + 30 = 40, bottom 20 + 40 = 60, and the centre is
// 10 + 15 = 25, 20 + 20 = 40.
TEST(Rect, EdgesAndCentre) {
    const Rect r{10, 20, 30, 40};
    EXPECT_FLOAT_EQ(r.right(), 40);
    EXPECT_FLOAT_EQ(r.bottom(), 60);
    EXPECT_FLOAT_EQ(r.centerX(), 25);
    EXPECT_FLOAT_EQ(r.centerY(), 40);
}

// Zero width or negative height counts as empty, as does a default-built Rect.
TEST(Rect, NonEmptyNeedsPositiveWidthAndHeight) {
    EXPECT_TRUE((Rect{0, 0, 1, 1}).isNonEmpty());
    EXPECT_FALSE((Rect{0, 0, 0, 1}).isNonEmpty());
    EXPECT_FALSE((Rect{0, 0, 1, -1}).isNonEmpty());
    EXPECT_FALSE(Rect().isNonEmpty());
}

struct IntersectCase {
    const char* name;
    Rect a, b, want;
};

void PrintTo(const IntersectCase& c, std::ostream* os) {
    *os << c.name;
}

class RectIntersect : public ::testing::TestWithParam<IntersectCase> {};

TEST_P(RectIntersect, GivesTheOverlap) {
    const IntersectCase& c = GetParam();
    // Filled with 99 so a field that intersect leaves unset shows up as a failure.
    Rect out{99, 99, 99, 99};
    Rect::intersect(c.a, c.b, out);
    EXPECT_FLOAT_EQ(out.x, c.want.x);
    EXPECT_FLOAT_EQ(out.y, c.want.y);
    EXPECT_FLOAT_EQ(out.w, c.want.w);
    EXPECT_FLOAT_EQ(out.h, c.want.h);
}

// Touching rectangles give a zero-width strip on the shared edge at x = 10, while separate ones
// give all zeros.
INSTANTIATE_TEST_SUITE_P(
    Cases, RectIntersect,
    ::testing::Values(IntersectCase{"TouchingEdge", {0, 0, 10, 10}, {10, 0, 5, 5}, {10, 0, 0, 5}},
                      IntersectCase{"Apart", {0, 0, 10, 10}, {11, 0, 5, 5}, {0, 0, 0, 0}},
                      IntersectCase{"ApartAbove", {0, 10, 10, 10}, {0, 0, 5, 5}, {0, 0, 0, 0}},
                      IntersectCase{"Overlapping", {0, 0, 10, 10}, {5, 6, 10, 10}, {5, 6, 5, 4}},
                      IntersectCase{"Contained", {0, 0, 10, 10}, {2, 3, 4, 5}, {2, 3, 4, 5}},
                      IntersectCase{"Containing", {2, 3, 4, 5}, {0, 0, 10, 10}, {2, 3, 4, 5}}),
    [](const auto& param) { return std::string(param.param.name); });

// The output may be one of the inputs: {0,0,10,10} and {5,5,10,10} leave a at x 5, width 5.
TEST(Rect, IntersectIntoOneOfItsInputs) {
    Rect a{0, 0, 10, 10};
    Rect::intersect(a, Rect{5, 5, 10, 10}, a);
    EXPECT_FLOAT_EQ(a.x, 5);
    EXPECT_FLOAT_EQ(a.w, 5);
}

}  // namespace
}  // namespace Mako
