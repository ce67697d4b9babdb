// The row-vector transform and the order its operations compose in.
#include "engine/math/Matrix3.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace Mako {
namespace {

void expectMaps(const Matrix3& m, float x, float y, float wantX, float wantY) {
    float ox = 0, oy = 0;
    m.transformPoint(x, y, ox, oy);
    EXPECT_NEAR(ox, wantX, 1e-5f) << "x of (" << x << ", " << y << ")";
    EXPECT_NEAR(oy, wantY, 1e-5f) << "y of (" << x << ", " << y << ")";
}

TEST(Matrix3, ConstructedIdentity) {
    const Matrix3 m;
    const float want[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    for (int i = 0; i < 9; ++i) {
        EXPECT_FLOAT_EQ(m.m[i], want[i]);
    }
    expectMaps(m, 3, 4, 3, 4);
}

TEST(Matrix3, TranslationLivesInTheThirdRow) {
    Matrix3 m;
    m.translate(5, -7);
    EXPECT_FLOAT_EQ(m.m[6], 5);
    EXPECT_FLOAT_EQ(m.m[7], -7);
    expectMaps(m, 1, 1, 6, -6);
}

TEST(Matrix3, PositiveRotationTurnsClockwiseWithYDown) {
    Matrix3 m;
    m.rotate(std::numbers::pi_v<float> / 2);
    // (1, 0) on the right goes to (0, 1) below: clockwise on a screen whose y grows downward.
    expectMaps(m, 1, 0, 0, 1);
}

TEST(Matrix3, TranslateScaleRotateRotatesFirst) {
    Matrix3 m;
    m.translate(10, 20);
    m.scale(1, 2);
    m.rotate(std::numbers::pi_v<float> / 2);
    // Rotate (1, 0) to (0, 1), scale to (0, 2), then move: scaling first would give (10, 21).
    expectMaps(m, 1, 0, 10, 22);
}

TEST(Matrix3, MultiplyPutsTheGivenMatrixOnTheLeft) {
    Matrix3 parent;
    parent.translate(100, 0);
    Matrix3 m;
    m.multiply(parent);
    m.scale(2, 2);
    // The scale is applied before the parent's translation.
    expectMaps(m, 1, 1, 102, 2);
    m.identity();
    expectMaps(m, 1, 1, 1, 1);
}

// compose must give exactly what the step-by-step product gives: the scene node's picture depends
// on it to the bit, whether or not a step is skipped for an identity scale or angle.
TEST(Matrix3, ComposeEqualsTheStepByStepProduct) {
    struct Node {
        float x, y, sx, sy, angle;
    };
    const Node nodes[] = {
        {0, 0, 1, 1, 0},     {12.5f, -3.25f, 1, 1, 0},
        {7, 9, 2, 0.5f, 0},  {7, 9, 1, 3, 0},
        {-4, 2, 1, 1, 0.3f}, {100.1f, 0.7f, 1.5f, 1.5f, -1.2f},
        {1, 2, -1, 1, 2.5f}, {3, 4, 0.25f, 1, std::numbers::pi_v<float> / 2},
    };
    std::vector<Matrix3> parents(1);  // the identity of a root
    for (const Node& n : nodes) {
        Matrix3 p;
        p.translate(n.y, n.x);
        p.scale(n.sy, n.sx);
        p.rotate(n.angle * 0.7f);
        parents.push_back(p);
    }
    for (const Matrix3& parent : parents) {
        for (const Node& n : nodes) {
            Matrix3 want;
            want.multiply(parent);
            want.translate(n.x, n.y);
            want.scale(n.sx, n.sy);
            want.rotate(n.angle);
            Matrix3 got;
            got.compose(parent, n.x, n.y, n.sx, n.sy, std::cos(n.angle), std::sin(n.angle));
            for (int i = 0; i < 9; ++i) {
                EXPECT_EQ(got.m[i], want.m[i]) << "entry " << i << " of node (" << n.x << ", "
                                               << n.y << ") turned " << n.angle;
            }
        }
    }
}

}  // namespace
}  // namespace Mako
