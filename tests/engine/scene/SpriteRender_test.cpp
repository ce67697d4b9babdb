// Scene trees drawn headless on Mesa and checked pixel by pixel: transforms, anchors, colour and
// alpha inheritance, hidden subtrees, fill then texture, drawing order and draw calls.
#include <gtest/gtest.h>

#include <cstdlib>
#include <numbers>
#include <utility>
#include <vector>

#include <GLES/gl.h>

#include "engine/render/Renderer.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "tests/support/HeadlessGl.h"
#include "tests/support/PixelChecks.h"
#include "tests/support/SpriteSheetText.h"
#include "tests/support/TestTexture.h"

namespace Mako {
namespace {

using MakoTest::HeadlessGl;
using MakoTest::Pixel;
using MakoTest::TestImage;
using MakoTest::TestTexture;

constexpr Pixel kBlack{0, 0, 0, 255};
constexpr Pixel kRed{255, 0, 0, 255};
constexpr Pixel kGreen{0, 255, 0, 255};
constexpr Pixel kBlue{0, 0, 255, 255};
constexpr Pixel kWhite{255, 255, 255, 255};
// Half of 255 is 127.5, truncated to 127 for the quad's bytes; the blend may round by one.
constexpr Pixel kHalfGrey{127, 127, 127, 255};

class SpriteRender : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(gl.ok());
        gl.startRenderer(renderer);
    }

    TestImage draw(Sprite& root) {
        renderer.clear(0, 0, 0);
        root.render(renderer);
        renderer.flush();
        return gl.readPixels();
    }

    // A child of `parent` at (x, y) filled with `fill` over a w x h box at the origin.
    static Sprite* addFilled(Sprite& parent, float x, float y, float w, float h, Pixel fill) {
        Sprite* s = new Sprite;
        s->x = x;
        s->y = y;
        s->frameBox = Rect{0, 0, w, h};
        s->fillColor.r = static_cast<float>(fill.r);
        s->fillColor.g = static_cast<float>(fill.g);
        s->fillColor.b = static_cast<float>(fill.b);
        s->fillColor.a = static_cast<float>(fill.a);
        s->fillColor.isSet = true;
        parent.addChild(s);
        return s;
    }

    // A child of `parent` at (x, y) showing the whole of `image` stretched over w x h.
    static Sprite* addTextured(Sprite& parent, float x, float y, float w, float h, Image& image) {
        Sprite* s = new Sprite;
        s->x = x;
        s->y = y;
        s->setTexture(&image);
        s->frameBox.w = w;
        s->frameBox.h = h;
        parent.addChild(s);
        return s;
    }

    // A child of `parent` showing the frame `name` stood on its foot (anchor (-0.5, -1)), placed
    // at (place.x, place.y), scaled by (place.w, place.h) and turned by `rotation`.
    static Sprite* addFrame(Sprite& parent, const char* name, Rect place, float rotation) {
        Sprite* node = createSprite(name);
        node->setAnchor(-0.5f, -1.0f);
        node->x = place.x;
        node->y = place.y;
        node->scaleX = place.w;
        node->scaleY = place.h;
        node->rotation = rotation;
        parent.addChild(node);
        return node;
    }

    HeadlessGl gl{160, 120};
    Renderer renderer;
    TestTexture white{4, 4, kWhite};
};

TEST_F(SpriteRender, TransformsAndAnchorsPlaceFrames) {
    Sprite root;
    addFilled(root, 10, 10, 20, 10, kRed);  // x 10-30, y 10-20
    Sprite* scaled = new Sprite;
    scaled->x = 60;
    scaled->y = 10;
    scaled->scaleX = scaled->scaleY = 2;
    root.addChild(scaled);
    addFilled(*scaled, 5, 0, 10, 5, kGreen);  // x 70-90, y 10-20
    Sprite* turned = addFilled(root, 120, 10, 30, 10, kBlue);
    turned->rotation = std::numbers::pi_v<float> / 2;  // clockwise: x 110-120, y 10-40
    addFilled(root, 40, 100, 20, 10, {255, 255, 0, 255})->setAnchor(-0.5f, -1.0f);  // 30-50, 90-100
    addFilled(root, 100, 80, 20, 20, kWhite)->centerAnchor();                       // 90-110, 70-90

    EXPECT_TRUE(MakoTest::pixelsMatch(draw(root), {
                                                      {20, 15, kRed},
                                                      {32, 15, kBlack},
                                                      {80, 15, kGreen},
                                                      {65, 15, kBlack},
                                                      {88, 18, kGreen},
                                                      {115, 30, kBlue},
                                                      {115, 42, kBlack},
                                                      {125, 15, kBlack},
                                                      {40, 95, {255, 255, 0, 255}},
                                                      {40, 102, kBlack},
                                                      {28, 95, kBlack},
                                                      {92, 72, kWhite},
                                                      {108, 88, kWhite},
                                                      {88, 80, kBlack},
                                                      {100, 92, kBlack},
                                                  }));
}

TEST_F(SpriteRender, ColourAndAlphaReachChildrenNotGrandchildren) {
    Sprite root;
    // Half alpha on a parent: its child is drawn at half, the grandchild opaque.
    Sprite* fading = new Sprite;
    fading->x = fading->y = 10;
    fading->color.setAlpha(0.5f);
    root.addChild(fading);
    Sprite* child = addTextured(*fading, 0, 0, 20, 20, white.image);
    addTextured(*child, 30, 0, 20, 20, white.image);
    // Half alpha on parent and child: the child's channels add up to 0 and it vanishes; its
    // own child gets the child's half.
    Sprite* fading2 = new Sprite;
    fading2->x = 10;
    fading2->y = 60;
    fading2->color.setAlpha(0.5f);
    root.addChild(fading2);
    Sprite* halfChild = addTextured(*fading2, 0, 0, 20, 20, white.image);
    halfChild->color.setAlpha(0.5f);
    addTextured(*halfChild, 30, 0, 20, 20, white.image);
    // A red tint on a parent: the child is red, the grandchild white again.
    Sprite* tinted = new Sprite;
    tinted->x = 90;
    tinted->y = 10;
    tinted->color.setRGB(0xFF0000);
    root.addChild(tinted);
    Sprite* redChild = addTextured(*tinted, 0, 0, 20, 20, white.image);
    addTextured(*redChild, 30, 0, 20, 20, white.image);

    EXPECT_TRUE(MakoTest::pixelsMatch(draw(root), {
                                                      {20, 20, kHalfGrey, 1},
                                                      {50, 20, kWhite},
                                                      {20, 70, kBlack},
                                                      {50, 70, kHalfGrey, 1},
                                                      {100, 20, kRed},
                                                      {130, 20, kWhite},
                                                  }));
}

TEST_F(SpriteRender, HiddenNodesHideTheirSubtreeOnly) {
    Sprite root;
    Sprite* hidden = addFilled(root, 10, 10, 20, 20, kRed);
    hidden->visible = false;
    addFilled(*hidden, 0, 30, 20, 20, kRed);
    addFilled(root, 40, 10, 20, 20, kGreen);
    Sprite* shown = addFilled(root, 70, 10, 20, 20, kBlue);
    addFilled(*shown, 30, 0, 20, 20, kRed)->visible = false;
    addFilled(*shown, 60, 0, 20, 20, kWhite);

    EXPECT_TRUE(MakoTest::pixelsMatch(draw(root), {
                                                      {20, 20, kBlack},
                                                      {20, 50, kBlack},
                                                      {50, 20, kGreen},
                                                      {80, 20, kBlue},
                                                      {110, 20, kBlack},
                                                      {140, 20, kWhite},
                                                  }));
}

TEST_F(SpriteRender, FillIsDrawnUnchangedAndTheTextureUntintedOnTop) {
    // Two texels: opaque red on the left, transparent on the right.
    TestTexture halfRed(2, 1, {255, 0, 0, 255, 0, 0, 0, 0});
    Sprite root;
    Sprite* fading = new Sprite;
    fading->color.setAlpha(0.5f);
    root.addChild(fading);
    // A fill and a texture: the fill ignores every colour, and the texture that follows it is
    // drawn white-tinted whatever the node's world colour.
    Sprite* both = addTextured(*fading, 10, 10, 40, 20, halfRed.image);
    both->fillColor.setRGB(0x00FF00);
    // The same texture without a fill takes the half alpha.
    addTextured(*fading, 10, 50, 40, 20, halfRed.image);

    EXPECT_TRUE(MakoTest::pixelsMatch(draw(root), {
                                                      {20, 20, kRed},
                                                      {40, 20, kGreen},
                                                      {20, 60, {127, 0, 0, 255}, 1},
                                                      {40, 60, kBlack},
                                                  }));
}

TEST_F(SpriteRender, ListOrderIsDrawingOrder) {
    Sprite root;
    Sprite* first = addFilled(root, 10, 10, 30, 30, kRed);
    addFilled(root, 20, 20, 30, 30, kGreen);
    root.addChild(first);  // moved to the end: drawn last, on top
    Sprite* parent = addFilled(root, 80, 10, 40, 40, kBlue);
    addFilled(*parent, 10, 10, 10, 10, kWhite);  // children over their parent

    EXPECT_TRUE(MakoTest::pixelsMatch(draw(root), {
                                                      {30, 30, kRed},
                                                      {45, 45, kGreen},
                                                      {95, 25, kWhite},
                                                      {85, 15, kBlue},
                                                  }));
}

// Draw calls of a tree, recorded through the renderer's seam.
struct BatchSizes : IDrawCallRecorder {
    std::vector<int> sizes;
    void onDrawCall(const DrawCall& call) override { sizes.push_back(call.quadCount); }
};

TEST_F(SpriteRender, TreeDrawCalls) {
    TestTexture other{4, 4, kWhite};
    struct Case {
        const char* name;
        std::vector<char> nodes;  // 'a', 'b': textured with a or b; 'f': fill; 'F': fill + a
        std::vector<int> sizes;
    };
    const std::vector<Case> cases = {
        {"one texture", std::vector<char>(2000, 'a'), {1024, 976}},
        {"fill node splits", {'a', 'a', 'a', 'f', 'a', 'a'}, {3, 1, 2}},
        {"fill and texture node joins the next run",
         {'a', 'a', 'a', 'F', 'a', 'a', 'a'},
         {3, 1, 4}},
        {"texture change", {'a', 'a', 'b', 'b', 'b', 'a'}, {2, 3, 1}},
    };
    for (const Case& c : cases) {
        Sprite root;
        for (char kind : c.nodes) {
            if (kind == 'f') {
                addFilled(root, 0, 0, 2, 2, kRed);
            } else {
                Sprite* s = addTextured(root, 0, 0, 2, 2, kind == 'b' ? other.image : white.image);
                if (kind == 'F') {
                    s->fillColor.isSet = true;
                }
            }
        }
        BatchSizes recorder;
        renderer.setDrawCallRecorder(&recorder);
        draw(root);
        renderer.setDrawCallRecorder(nullptr);
        EXPECT_EQ(recorder.sizes, c.sizes) << c.name;
    }
}

// A frame the sheet trimmed to its visible pixels (and one transparent texel around them) keeps
// the whole picture's size and anchor, and draws what the whole frame drew: filtered, scaled,
// turned and stood on its foot over a picture.
TEST_F(SpriteRender, TrimmedFramesDrawWhatTheWholeFrameDrew) {
    // A 16 x 8 texture: on the left the whole 8 x 8 picture, a 4 x 4 of colours (some half
    // transparent, premultiplied) inside a transparent border of 2; at (9, 1) its trimmed part,
    // 6 x 6, in a transparent ring.
    std::vector<std::uint8_t> texels(16 * 8 * 4, 0);
    const auto put = [&texels](int x, int y, Pixel p) {
        const int channels[4] = {p.r, p.g, p.b, p.a};
        for (int c = 0; c < 4; ++c) {
            texels[static_cast<std::size_t>((y * 16 + x) * 4 + c)] =
                static_cast<std::uint8_t>(channels[c]);
        }
    };
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            const auto v = static_cast<std::uint8_t>(60 * x + 10 * y);
            const Pixel p = (x + y) % 3 == 0 ? Pixel{60, 30, v, 128} : Pixel{v, 200, 40, 255};
            put(2 + x, 2 + y, p);
            put(10 + x, 2 + y, p);
        }
    }
    TestTexture sheetTexture(16, 8, texels);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(sheetTexture.image.texture));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    const MakoTest::RegisteredSheet sheet({{"whole", {0, 0, 8, 8}, {0, 0, 8, 8}, 8, 8},
                                           {"trimmed", {9, 1, 6, 6}, {1, 1, 6, 6}, 8, 8}},
                                          sheetTexture.image);
    const auto picture = [&](const char* name) {
        Sprite root;
        addFilled(root, 0, 0, 160, 60, kBlue);
        Sprite* node = addFrame(root, name, {80, 100, 9, 7}, 0.3f);
        const TestImage image = draw(root);
        EXPECT_EQ(node->frameBox.w, 8.0f) << name;
        EXPECT_EQ(node->frameBox.x, -4.0f) << name;
        EXPECT_EQ(node->frameBox.y, -8.0f) << name;
        return image;
    };
    const TestImage whole = picture("whole");
    const TestImage trimmed = picture("trimmed");
    // The driver may round a texel's filtering by one where the quad's corners differ.
    int differing = 0;
    int coloured = 0;
    for (std::size_t i = 0; i < whole.rgba.size(); ++i) {
        EXPECT_LE(std::abs(whole.rgba[i] - trimmed.rgba[i]), 1) << "byte " << i;
        differing += whole.rgba[i] != trimmed.rgba[i] ? 1 : 0;
        coloured += i % 4 == 1 && whole.rgba[i] > 100 ? 1 : 0;
    }
    EXPECT_GT(coloured, 300);
    EXPECT_LT(differing, static_cast<int>(whole.rgba.size() / 100));
}

// Draw calls of a tree with their quads and blending, recorded through the renderer's seam.
struct BlendedCalls : IDrawCallRecorder {
    std::vector<std::pair<int, bool>> calls;
    void onDrawCall(const DrawCall& call) override { calls.emplace_back(call.quadCount, call.blended); }
};

TEST_F(SpriteRender, FramesInPiecesDrawWhatTheWholeFrameDrew) {
    // A 16 x 12 picture: visible in columns 2-13 of rows 2-9, opaque in columns 4-11 of rows
    // 3-8, half transparent (premultiplied) elsewhere in that box, transparent around it.
    std::vector<std::uint8_t> texels(16 * 12 * 4, 0);
    for (int y = 2; y <= 9; ++y) {
        for (int x = 2; x <= 13; ++x) {
            const bool opaque = x >= 4 && x <= 11 && y >= 3 && y <= 8;
            const auto v = static_cast<std::uint8_t>(20 * x + 7 * y);
            const Pixel p = opaque ? Pixel{v, 200, 40, 255} : Pixel{60, 30, static_cast<std::uint8_t>(v / 2), 128};
            const int channels[4] = {p.r, p.g, p.b, p.a};
            for (int c = 0; c < 4; ++c) {
                texels[static_cast<std::size_t>((y * 16 + x) * 4 + c)] = static_cast<std::uint8_t>(channels[c]);
            }
        }
    }
    TestTexture sheetTexture(16, 12, texels);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(sheetTexture.image.texture));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // What filtering reads a visible texel in: rows 1-10, columns 1-14; what it reads only opaque
    // texels in: rows 4-7, columns 5-10. The pieces draw the first, that part of it opaque.
    const std::vector<MakoTest::SheetPiece> pieces = {{{1, 1, 14, 3}, false},
                                                      {{1, 4, 4, 4}, false},
                                                      {{5, 4, 6, 4}, true},
                                                      {{11, 4, 4, 4}, false},
                                                      {{1, 8, 14, 3}, false}};
    const MakoTest::RegisteredSheet sheet({{"whole", {0, 0, 16, 12}, {0, 0, 16, 12}, 16, 12},
                                           {"cut", {0, 0, 16, 12}, {0, 0, 16, 12}, 16, 12, pieces}},
                                          sheetTexture.image);
    const auto picture = [&](const char* name, float rotation, BlendedCalls* calls, bool cropped = false) {
        Sprite root;
        addFilled(root, 0, 0, 160, 120, kBlue);
        Sprite* node = addFrame(root, name, {80.3f, 110.6f, -9.25f, 7.5f}, rotation);  // mirrored
        if (cropped) {  // the owner shows the left 9 x 10 of the frame
            node->textureRect.w = node->frameBox.w = 9;
            node->textureRect.h = node->frameBox.h = 10;
        }
        renderer.setDrawCallRecorder(calls);
        const TestImage image = draw(root);
        renderer.setDrawCallRecorder(nullptr);
        return image;
    };
    for (const float rotation : {0.0f, 0.3f}) {
        BlendedCalls whole;
        BlendedCalls cut;
        EXPECT_EQ(picture("whole", rotation, &whole).rgba, picture("cut", rotation, &cut).rgba)
            << "rotation " << rotation;
        EXPECT_EQ(whole.calls, (std::vector<std::pair<int, bool>>{{1, false}, {1, true}}));
        // Upright, the opaque piece is drawn on its own without blending, then the rest; a turned
        // node is drawn whole.
        EXPECT_EQ(cut.calls, rotation == 0.0f
                                 ? (std::vector<std::pair<int, bool>>{{1, false}, {1, false}, {4, true}})
                                 : whole.calls)
            << "rotation " << rotation;
    }
    // An owner showing part of the frame has it drawn whole.
    BlendedCalls whole;
    BlendedCalls cut;
    EXPECT_EQ(picture("whole", 0.0f, &whole, true).rgba, picture("cut", 0.0f, &cut, true).rgba);
    EXPECT_EQ(cut.calls, whole.calls);
    // The picture really has its colours where the pieces are.
    const TestImage shown = picture("cut", 0.0f, nullptr);
    int coloured = 0;
    for (std::size_t i = 1; i < shown.rgba.size(); i += 4) {
        coloured += shown.rgba[i] > 150 ? 1 : 0;
    }
    EXPECT_GT(coloured, 1000);
}

// The quads a tree hands the renderer, counted through its seam.
struct QuadCount : IDrawCallRecorder {
    int quads = 0;
    void onDrawCall(const DrawCall& call) override { quads += call.quadCount; }
};

TEST_F(SpriteRender, FramesWhollyOutsideTheViewAreNotSubmitted) {
    struct Case {
        const char* name;
        Rect box;  // in the 160 x 120 view
        bool fill;
        int quads;
    };
    const std::vector<Case> cases = {
        {"left", {-30, 10, 20, 10}, false, 0},
        {"right edge on the view's left edge", {-20, 10, 20, 10}, false, 0},
        {"across the left edge", {-10, 10, 20, 10}, false, 1},
        {"right", {160, 10, 20, 10}, false, 0},
        {"above", {10, -15, 20, 10}, false, 0},
        {"below", {10, 120, 20, 10}, false, 0},
        {"across the bottom right corner", {150, 115, 20, 10}, false, 1},
        {"filled, right", {200, 10, 20, 10}, true, 0},
        {"filled, inside", {20, 10, 20, 10}, true, 1},
    };
    for (const Case& c : cases) {
        Sprite root;
        Sprite* node = c.fill ? addFilled(root, c.box.x, c.box.y, c.box.w, c.box.h, kRed)
                              : addTextured(root, c.box.x, c.box.y, c.box.w, c.box.h, white.image);
        QuadCount recorder;
        renderer.setDrawCallRecorder(&recorder);
        draw(root);
        renderer.setDrawCallRecorder(nullptr);
        EXPECT_EQ(recorder.quads, c.quads) << c.name;
        // The corners are those of this render, drawn or not (buttons test touches on them).
        EXPECT_FLOAT_EQ(node->corners[0], c.box.x) << c.name;
    }
}

TEST_F(SpriteRender, ChildrenOfAFrameOutsideTheViewAreStillDrawn) {
    Sprite root;
    Sprite* away = addTextured(root, -100, 10, 20, 20, white.image);
    addFilled(*away, 110, 0, 20, 20, kRed);  // x 10-30 in the view
    QuadCount recorder;
    renderer.setDrawCallRecorder(&recorder);
    const TestImage picture = draw(root);
    renderer.setDrawCallRecorder(nullptr);
    EXPECT_EQ(recorder.quads, 1);
    EXPECT_EQ(picture.at(20, 20), kRed);
}

}  // namespace
}  // namespace Mako
