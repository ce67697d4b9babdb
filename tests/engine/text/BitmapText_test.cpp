// Text labels: glyph nodes, the line layout and its widths, alignment shifts, characters without
// glyphs, and the label's ownership of its nodes.
#include "engine/text/BitmapText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/text/Font.h"

namespace {

using Mako::BitmapText;
using Mako::Font;
using Mako::Sprite;
using Mako::SpriteFrame;
using Mako::TextAlignment;

constexpr std::size_t kGlyphW = 71;  // "W" in the full set: the one wide glyph
constexpr std::size_t kGlyphA = 49;  // "A": trimmed, 6 units below the top of its cell

// A font of the whole default set whose glyphs are 30 wide (15 in their half-size texture) and
// 40 tall, glyph i at texture x = 16 i; "W" is 50 wide. Letter spacing -18, space width 13.
class BitmapTextTest : public ::testing::Test {
  protected:
    BitmapTextTest() : records_(106) {
        for (std::size_t i = 0; i < records_.size(); ++i) {
            SpriteFrame& f = records_[i];
            f.x = 16.0f * static_cast<float>(i);
            f.y = 2.0f;
            f.w = 15.0f;
            f.h = 20.0f;
            f.sourceX = 5.0f;  // never used by the layout
            f.sourceWidth = 30.0f;
            f.sourceHeight = 40.0f;
            f.fullWidth = 30.0f;
            f.fullHeight = 40.0f;
        }
        records_[kGlyphW].sourceWidth = 50.0f;
        records_[kGlyphA].sourceY = 6.0f;
        records_[kGlyphA].sourceHeight = 34.0f;
        std::vector<const SpriteFrame*> list;
        for (const SpriteFrame& f : records_) {
            list.push_back(&f);
        }
        font_ = Font::create("label-test", list);
        font_->letterSpacing = -18.0f;
        font_->spaceWidth = 13.0f;
    }

    // The glyph position each node shows, read back from its texture rectangle.
    static std::vector<int> glyphsShown(const BitmapText& label) {
        std::vector<int> glyphs;
        for (const Sprite* node : label.glyphNodes()) {
            glyphs.push_back(static_cast<int>(node->textureRect.x / 16.0f));
        }
        return glyphs;
    }

    static std::vector<float> edges(const Mako::Rect& r) { return {r.x, r.y, r.w, r.h}; }

    std::vector<SpriteFrame> records_;
    Font* font_ = nullptr;
};

TEST_F(BitmapTextTest, GlyphsStandOnOneLineShiftedByTheAlignment) {
    struct Case {
        const char* text;
        TextAlignment alignment;
        std::vector<int> glyphs;
        std::vector<float> boxX;
        float total;
        float shift;
    };
    const Case cases[] = {
        // 30 - 18 + 13 = 25 to the second glyph; 25 + 30 - 18 = 37 in all.
        {"1 2", TextAlignment::Left, {1, 2}, {0, 25}, 37, 0},
        {"1 2", TextAlignment::Centre, {1, 2}, {0, 25}, 37, -18.5f},
        {"1 2", TextAlignment::Right, {1, 2}, {0, 25}, 37, -37},
        // Trailing spacing and trailing spaces count.
        {"12 ", TextAlignment::Left, {1, 2}, {0, 12}, 37, 0},
        {"   ", TextAlignment::Centre, {}, {}, 39, 0},
        {"", TextAlignment::Right, {}, {}, 0, 0},
        // A glyph's own width: "W" is 50 wide.
        {"W1", TextAlignment::Centre, {71, 1}, {0, 32}, 44, -22},
        // Accented letters and the upper case come through UTF-8.
        {"áA", TextAlignment::Right, {36, 49}, {0, 12}, 24, -24},
        // A character outside the set is left out of the line.
        {"1~2", TextAlignment::Left, {1, 2}, {0, 12}, 24, 0},
    };
    testing::internal::CaptureStdout();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        BitmapText label(font_);
        label.setAlignment(c.alignment);
        label.setText(c.text);
        EXPECT_EQ(glyphsShown(label), c.glyphs);
        EXPECT_FLOAT_EQ(label.totalWidth(), c.total);
        ASSERT_EQ(label.glyphNodes().size(), c.boxX.size());
        for (std::size_t i = 0; i < c.boxX.size(); ++i) {
            const Sprite& node = *label.glyphNodes()[i];
            EXPECT_FLOAT_EQ(node.frameBox.x, c.boxX[i]);
            EXPECT_FLOAT_EQ(node.x, c.shift);
            EXPECT_FLOAT_EQ(node.frameBox.w,
                            records_[static_cast<std::size_t>(c.glyphs[i])].sourceWidth);
        }
        EXPECT_EQ(label.root()->children(), label.glyphNodes());
    }
    testing::internal::GetCapturedStdout();
}

TEST_F(BitmapTextTest, GlyphNodesShowTheirFramesCentredOnTheCell) {
    BitmapText label(font_);
    label.setText("1A");
    ASSERT_EQ(label.glyphNodes().size(), 2u);
    const Sprite& one = *label.glyphNodes()[0];
    const Sprite& a = *label.glyphNodes()[1];
    EXPECT_FLOAT_EQ(label.cellHeight(), 40.0f);
    // The texture rectangle is the frame's piece of the texture; the box its untrimmed size.
    EXPECT_FLOAT_EQ(one.textureRect.x, 16.0f);
    EXPECT_FLOAT_EQ(one.textureRect.y, 2.0f);
    EXPECT_FLOAT_EQ(one.textureRect.w, 15.0f);
    EXPECT_FLOAT_EQ(one.textureRect.h, 20.0f);
    EXPECT_FLOAT_EQ(one.frameBox.h, 40.0f);
    EXPECT_FLOAT_EQ(one.frameBox.y, -20.0f);
    // A trimmed glyph keeps its place in the cell: 6 - 40 / 2.
    EXPECT_FLOAT_EQ(a.frameBox.y, -14.0f);
    EXPECT_FLOAT_EQ(a.frameBox.h, 34.0f);
}

TEST_F(BitmapTextTest, NumbersShowTheirSign) {
    BitmapText label(font_);
    label.setNumber(-7);
    EXPECT_EQ(label.text(), "-7");
    // "-" is glyph 95 of the full set, "7" glyph 7.
    EXPECT_EQ(glyphsShown(label), (std::vector<int>{95, 7}));
}

// Alignment moves the nodes, never the root, and adds its shift at every layout of the same nodes.
TEST_F(BitmapTextTest, AlignmentShiftsTheNodesItLaysOut) {
    Sprite owner;
    BitmapText label(font_);
    owner.addChild(label.root());
    label.root()->x = 100.0f;
    label.setText("1 2");
    label.setAlignment(TextAlignment::Centre);
    EXPECT_FLOAT_EQ(label.glyphNodes()[0]->x, -18.5f);
    label.setAlignment(TextAlignment::Centre);
    EXPECT_FLOAT_EQ(label.glyphNodes()[1]->x, -37.0f);
    // New text: fresh nodes, shifted once by the new half width (30 - 18 = 12).
    label.setText("1");
    ASSERT_EQ(label.glyphNodes().size(), 1u);
    EXPECT_FLOAT_EQ(label.glyphNodes()[0]->x, -6.0f);
    EXPECT_FLOAT_EQ(label.root()->x, 100.0f);
}

// A character set changed under a label must not pair its nodes with other glyphs or run past
// them when the label is laid out again; missing characters are logged once per text.
TEST_F(BitmapTextTest, LayoutKeepsTheGlyphsFoundForTheText) {
    BitmapText label(font_);
    testing::internal::CaptureStdout();
    label.setText("1~2");
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
    EXPECT_NE(log.find("[Font] label-test - character ~ not found"), std::string::npos);

    font_->charset = "2";
    testing::internal::CaptureStdout();
    label.setAlignment(TextAlignment::Right);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    ASSERT_EQ(label.glyphNodes().size(), 2u);
    EXPECT_FLOAT_EQ(label.totalWidth(), 24.0f);
    EXPECT_FLOAT_EQ(label.glyphNodes()[1]->frameBox.x, 12.0f);
    EXPECT_FLOAT_EQ(label.glyphNodes()[1]->x, -24.0f);
}

// A counter rewritten as it counts keeps its glyph nodes: those it had show the new text (the
// text's first nodes, in order), nodes are made only for a longer text and leave the tree for a
// shorter one. Whatever an owner did to the old nodes, the label then looks exactly like one given
// the new text fresh.
TEST_F(BitmapTextTest, ANewTextReusesTheGlyphNodesAndLooksAsIfSetFresh) {
    struct Case {
        std::vector<long long> before;  // set in turn before the last number
        long long number;
        TextAlignment alignment;
    };
    const Case cases[] = {
        {{12}, 34, TextAlignment::Left},
        {{0}, 0, TextAlignment::Centre},
        {{7}, 1234, TextAlignment::Right},
        {{1234}, 7, TextAlignment::Centre},
        {{-5}, 5, TextAlignment::Right},
        {{5}, -5, TextAlignment::Left},
        {{9}, LLONG_MIN, TextAlignment::Centre},
        {{LLONG_MAX}, LLONG_MIN, TextAlignment::Right},
        {{LLONG_MIN}, 0, TextAlignment::Left},
        // Grown again after shrinking: the nodes set aside come back.
        {{100, 99}, 100, TextAlignment::Centre},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        BitmapText label(font_);
        label.setAlignment(c.alignment);
        // Every node the label ever showed, and the most it showed at once.
        std::set<const Sprite*> seen;
        std::size_t most = 0;
        for (long long n : c.before) {
            label.setNumber(n);
            most = std::max(most, label.glyphNodes().size());
            for (Sprite* node : label.glyphNodes()) {
                seen.insert(node);
                node->x += 40.0f;
                node->y = 3.0f;
                node->scaleX = 2.0f;
                node->visible = false;
                node->color.setAlpha(0.5f);
                node->fillColor.isSet = true;
            }
        }
        const std::vector<Sprite*> last = label.glyphNodes();
        label.setNumber(c.number);
        most = std::max(most, label.glyphNodes().size());
        seen.insert(label.glyphNodes().begin(), label.glyphNodes().end());
        EXPECT_EQ(seen.size(), most) << "a node made where one could be reused";

        BitmapText fresh(font_);
        fresh.setAlignment(c.alignment);
        fresh.setNumber(c.number);
        EXPECT_EQ(label.text(), std::to_string(c.number));
        EXPECT_EQ(label.text(), fresh.text());
        EXPECT_FLOAT_EQ(label.totalWidth(), fresh.totalWidth());
        EXPECT_EQ(label.root()->children(), label.glyphNodes());
        ASSERT_EQ(label.glyphNodes().size(), fresh.glyphNodes().size());
        for (std::size_t i = 0; i < label.glyphNodes().size(); ++i) {
            const Sprite& node = *label.glyphNodes()[i];
            const Sprite& want = *fresh.glyphNodes()[i];
            if (i < last.size()) {
                EXPECT_EQ(&node, last[i]) << "node " << i << " kept";
            }
            EXPECT_EQ(node.texture, want.texture);
            EXPECT_EQ(edges(node.textureRect), edges(want.textureRect));
            EXPECT_EQ(edges(node.frameBox), edges(want.frameBox));
            EXPECT_FLOAT_EQ(node.x, want.x);
            EXPECT_FLOAT_EQ(node.y, want.y);
            EXPECT_FLOAT_EQ(node.scaleX, want.scaleX);
            EXPECT_TRUE(node.visible);
            EXPECT_FLOAT_EQ(node.color.a, want.color.a);
            EXPECT_FALSE(node.fillColor.isSet);
        }
    }
}

TEST_F(BitmapTextTest, ClearDeletesTheGlyphNodes) {
    BitmapText label(font_);
    label.setText("12 3");
    label.clear();
    EXPECT_TRUE(label.glyphNodes().empty());
    EXPECT_TRUE(label.root()->children().empty());
    EXPECT_EQ(label.text(), "12 3");
    // Laying out a cleared label has no nodes to move; only the space advances.
    label.setAlignment(TextAlignment::Centre);
    EXPECT_FLOAT_EQ(label.totalWidth(), 13.0f);
    label.setText("4");
    EXPECT_EQ(glyphsShown(label), std::vector<int>{4});
}

TEST_F(BitmapTextTest, DeletingTheLabelTakesItsRootOutOfTheOwnersTree) {
    Sprite owner;
    auto label = std::make_unique<BitmapText>(font_);
    owner.addChild(label->root());
    label->setText("123");
    label.reset();
    EXPECT_TRUE(owner.children().empty());
}

TEST_F(BitmapTextTest, CharactersBeyondTheBasicPlaneHaveNoGlyph) {
    BitmapText label(font_);
    testing::internal::CaptureStdout();
    label.setText("1😀2");
    const std::string log = testing::internal::GetCapturedStdout();
    // Two UTF-16 units, each looked up and logged on its own.
    EXPECT_EQ(label.wideText().size(), 4u);
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 2) << log;
    EXPECT_EQ(glyphsShown(label), (std::vector<int>{1, 2}));
}

TEST(BitmapTextWithoutFont, ShowsNothing) {
    testing::internal::CaptureStdout();
    BitmapText label(nullptr);
    label.setText("1 2");
    label.setAlignment(TextAlignment::Centre);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("[BitmapText]"), std::string::npos);
    EXPECT_TRUE(label.glyphNodes().empty());
    EXPECT_FLOAT_EQ(label.totalWidth(), 0.0f);
}

}  // namespace
