// Scene node tree edits, anchors and transforms (no drawing: empty nodes make no renderer call).
#include "engine/scene/Sprite.h"

#include <gtest/gtest.h>

#include <numbers>

#include "engine/render/Image.h"
#include "engine/render/Renderer.h"

namespace Mako {
namespace {

constexpr float kQuarterTurn = std::numbers::pi_v<float> / 2;

TEST(SpriteTree, AddChildAgainMovesItToTheEnd) {
    Sprite root;
    Sprite* a = new Sprite;
    Sprite* b = new Sprite;
    root.addChild(a);
    root.addChild(b);
    root.addChild(a);
    EXPECT_EQ(root.children(), (std::vector<Sprite*>{b, a}));
    EXPECT_EQ(a->parent(), &root);
}

TEST(SpriteTree, AddChildTakesItFromItsOldParent) {
    Sprite first, second;
    Sprite* child = new Sprite;
    first.addChild(child);
    second.addChild(child);
    EXPECT_TRUE(first.children().empty());
    EXPECT_EQ(second.children(), std::vector<Sprite*>{child});
    EXPECT_EQ(child->parent(), &second);
}

TEST(SpriteTree, RemovingLeavesTheNodeAliveAndParentless) {
    Sprite root, stranger;
    Sprite child;
    root.addChild(&child);
    stranger.removeChild(&child);  // not its child: nothing
    EXPECT_EQ(child.parent(), &root);
    root.removeChild(&child);
    EXPECT_EQ(child.parent(), nullptr);
    EXPECT_TRUE(root.children().empty());
    root.removeFromParent();  // a root: nothing
    root.addChild(&child);
    child.removeFromParent();
    EXPECT_TRUE(root.children().empty());
}

TEST(SpriteTree, DeletingAnAttachedNodeDetachesIt) {
    Sprite root;
    Sprite* a = new Sprite;
    Sprite* b = new Sprite;
    root.addChild(a);
    root.addChild(b);
    a->addChild(new Sprite);
    delete a;  // its subtree goes with it; the root must not keep a dangling pointer
    EXPECT_EQ(root.children(), std::vector<Sprite*>{b});
}

TEST(SpriteTree, RefusesCycles) {
    Sprite root;
    Sprite* child = new Sprite;
    Sprite* grandchild = new Sprite;
    root.addChild(child);
    child->addChild(grandchild);
    testing::internal::CaptureStdout();
    grandchild->addChild(&root);
    child->addChild(child);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(root.parent(), nullptr);
    EXPECT_EQ(child->children(), std::vector<Sprite*>{grandchild});
    EXPECT_NE(out.find("[Sprite]"), std::string::npos);
}

TEST(SpriteFrame, SetTextureTakesTheImageSizeAndKeepsOffsets) {
    Image image;
    image.width = 100;
    image.height = 50;
    Sprite s;
    s.frameBox.x = 3;
    s.textureRect.y = 4;
    s.setTexture(&image);
    EXPECT_EQ(s.texture, &image);
    EXPECT_FLOAT_EQ(s.frameBox.x, 3);
    EXPECT_FLOAT_EQ(s.frameBox.w, 100);
    EXPECT_FLOAT_EQ(s.frameBox.h, 50);
    EXPECT_FLOAT_EQ(s.textureRect.y, 4);
    EXPECT_FLOAT_EQ(s.textureRect.w, 100);
    EXPECT_FLOAT_EQ(s.textureRect.h, 50);
    // The corners follow at once: top-right at (3 + 100, 0).
    EXPECT_FLOAT_EQ(s.corners[2], 103);
}

TEST(SpriteFrame, Anchors) {
    Sprite s;
    s.frameBox.w = 100;
    s.frameBox.h = 50;
    s.setAnchor(-0.5f, -1.0f);
    EXPECT_FLOAT_EQ(s.frameBox.x, -50);
    EXPECT_FLOAT_EQ(s.frameBox.y, -50);
    // Anchoring does not move the corners until the next render.
    EXPECT_FLOAT_EQ(s.corners[0], 0);
    s.centerAnchor();
    EXPECT_FLOAT_EQ(s.frameBox.x, -50);
    EXPECT_FLOAT_EQ(s.frameBox.y, -25);
}

// Renders a tree of nodes with neither texture nor fill: only the world state is computed.
class SpriteTransform : public ::testing::Test {
  protected:
    void render(Sprite& root) { root.render(renderer); }
    void expectMaps(const Sprite& s, float x, float y, float wantX, float wantY) {
        float ox = 0, oy = 0;
        s.worldMatrix.transformPoint(x, y, ox, oy);
        EXPECT_NEAR(ox, wantX, 1e-4f);
        EXPECT_NEAR(oy, wantY, 1e-4f);
    }
    Renderer renderer;
};

TEST_F(SpriteTransform, RotatesThenScalesThenMoves) {
    Sprite s;
    s.scaleX = 1;
    s.scaleY = 2;
    s.rotation = kQuarterTurn;
    render(s);
    expectMaps(s, 1, 0, 0, 2);  // scaling first would have given (0, 1)
    s.x = 10;
    s.y = 20;
    render(s);
    expectMaps(s, 1, 0, 10, 22);
}

// A node keeps the cosine and sine of its last angle: every change of angle, back to 0 too, must
// reach the next render.
TEST_F(SpriteTransform, EachRenderTurnsByTheCurrentAngle) {
    Sprite s;
    struct Step {
        float angle;
        float wantX, wantY;  // where (1, 0) goes
    };
    for (const Step& step : {Step{kQuarterTurn, 0, 1}, Step{kQuarterTurn, 0, 1}, Step{0, 1, 0},
                             Step{-kQuarterTurn, 0, -1}, Step{2 * kQuarterTurn, -1, 0}}) {
        s.rotation = step.angle;
        render(s);
        expectMaps(s, 1, 0, step.wantX, step.wantY);
    }
}

TEST_F(SpriteTransform, MatricesComposeThroughEveryLevel) {
    Sprite root;
    root.x = 100;
    root.scaleX = root.scaleY = 2;
    Sprite* child = new Sprite;
    child->x = 10;
    child->rotation = kQuarterTurn;
    Sprite* grandchild = new Sprite;
    grandchild->x = 5;
    root.addChild(child);
    child->addChild(grandchild);
    render(root);
    // The grandchild's origin: 5 along the child's turned x axis is 5 down; then the child's
    // offset 10, then the root's scale 2 and offset 100.
    expectMaps(*grandchild, 0, 0, 120, 10);
    grandchild->frameBox = Rect{0, 0, 4, 2};
    grandchild->updateCorners();
    // TL, TR, BR, BL of the 4 x 2 box, turned a quarter clockwise and doubled.
    const float want[8] = {120, 10, 120, 18, 116, 18, 116, 10};
    for (int i = 0; i < 8; ++i) {
        EXPECT_NEAR(grandchild->corners[i], want[i], 1e-4f) << i;
    }
}

TEST_F(SpriteTransform, ColourReachesChildrenButNotGrandchildren) {
    struct Case {
        float rootAlpha, childAlpha, grandchildAlpha;
        float childA, grandchildA;
    };
    for (const Case& c : {Case{0.5f, 1, 1, 127.5f, 255}, Case{0.5f, 0.5f, 1, 0, 127.5f},
                          Case{1, 1, 0.5f, 255, 127.5f}}) {
        Sprite root;
        root.color.setAlpha(c.rootAlpha);
        Sprite* child = new Sprite;
        child->color.setAlpha(c.childAlpha);
        Sprite* grandchild = new Sprite;
        grandchild->color.setAlpha(c.grandchildAlpha);
        root.addChild(child);
        child->addChild(grandchild);
        render(root);
        EXPECT_FLOAT_EQ(child->worldColor.a, c.childA);
        EXPECT_FLOAT_EQ(child->worldColor.r, c.childA);
        EXPECT_FLOAT_EQ(grandchild->worldColor.a, c.grandchildA);
    }
}

TEST_F(SpriteTransform, HiddenNodesSkipTheirSubtreeOnly) {
    Sprite root;
    Sprite* hidden = new Sprite;
    Sprite* underHidden = new Sprite;
    Sprite* sibling = new Sprite;
    root.addChild(hidden);
    hidden->addChild(underHidden);
    root.addChild(sibling);
    hidden->visible = false;
    root.x = 7;
    render(root);
    // Nodes that were not rendered keep the identity they were built with.
    expectMaps(*underHidden, 0, 0, 0, 0);
    expectMaps(*sibling, 0, 0, 7, 0);
}

}  // namespace
}  // namespace Mako
