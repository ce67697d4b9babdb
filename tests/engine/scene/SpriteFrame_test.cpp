// Sprite sheets read into frames: scaling to the texture, look-ups by part of a name, sorted
// series, stable records, nodes made from frames, and sheets that are not well formed.
#include "engine/scene/SpriteFrame.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/Image.h"
#include "engine/scene/Sprite.h"

namespace {

std::string frameJson(const std::string& name, int x, int y, int w, int h) {
    const std::string rect = "{\"x\": " + std::to_string(x) + ", \"y\": " + std::to_string(y) +
                             ", \"w\": " + std::to_string(w) + ", \"h\": " + std::to_string(h) +
                             "}";
    return "{\"filename\": \"" + name + "\", \"frame\": " + rect +
           ", \"spriteSourceSize\": {\"x\": 3, \"y\": 4, \"w\": " + std::to_string(w) +
           ", \"h\": " + std::to_string(h) + "}, \"sourceSize\": {\"w\": " + std::to_string(w + 6) +
           ", \"h\": " + std::to_string(h + 8) + "}}";
}

std::string sheet(const std::vector<std::string>& frames, int sheetWidth, int sheetHeight) {
    std::string text = "{\"frames\": [";
    for (std::size_t i = 0; i < frames.size(); ++i) {
        text += (i > 0 ? ", " : "") + frames[i];
    }
    return text + "], \"meta\": {\"app\": \"x\", \"size\": {\"w\": " + std::to_string(sheetWidth) +
           ", \"h\": " + std::to_string(sheetHeight) + "}}}";
}

class SpriteFrameTest : public ::testing::Test {
  protected:
    SpriteFrameTest() {
        image_.width = 1024;
        image_.height = 512;
        image_.loaded.store(true);
    }
    void SetUp() override { Mako::clearSpriteFrames(); }
    void TearDown() override { Mako::clearSpriteFrames(); }

    Mako::Image image_;
};

// Art made at half the size the sheet describes keeps the layout's sizes on screen; a trimmed
// frame's node has the whole picture's size and draws the part the sheet kept.
TEST_F(SpriteFrameTest, FramesScaleToTheTextureAndNodesKeepTheSheetSize) {
    Mako::readSpriteSheet(sheet({frameJson("btn_play", 100, 40, 50, 30)}, 2048, 1024), &image_);
    const Mako::SpriteFrame* frame = Mako::findFrame("btn_play");
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->texture, &image_);
    EXPECT_EQ(frame->index, 0);
    EXPECT_FLOAT_EQ(frame->x, 50.0f);
    EXPECT_FLOAT_EQ(frame->y, 20.0f);
    EXPECT_FLOAT_EQ(frame->w, 25.0f);
    EXPECT_FLOAT_EQ(frame->h, 15.0f);
    EXPECT_FLOAT_EQ(frame->scaleX, 0.5f);
    EXPECT_FLOAT_EQ(frame->sourceX, 3.0f);
    EXPECT_FLOAT_EQ(frame->sourceY, 4.0f);
    EXPECT_FLOAT_EQ(frame->sourceWidth, 50.0f);
    EXPECT_FLOAT_EQ(frame->fullWidth, 56.0f);
    EXPECT_FLOAT_EQ(frame->fullHeight, 38.0f);

    std::unique_ptr<Mako::Sprite> node(Mako::createSprite("btn_play"));
    node->frameBox.x = -7.0f;  // an anchor set before a frame change stays
    Mako::setFrame(node.get(), "btn_play");
    EXPECT_EQ(node->texture, &image_);
    EXPECT_FLOAT_EQ(node->textureRect.x, 50.0f);
    EXPECT_FLOAT_EQ(node->textureRect.w, 25.0f);
    EXPECT_FLOAT_EQ(node->frameBox.w, 56.0f);
    EXPECT_FLOAT_EQ(node->frameBox.h, 38.0f);
    EXPECT_FLOAT_EQ(node->frameBox.x, -7.0f);
    EXPECT_FLOAT_EQ(node->visiblePart.x, 3.0f);
    EXPECT_FLOAT_EQ(node->visiblePart.y, 4.0f);
    EXPECT_FLOAT_EQ(node->visiblePart.w, 50.0f);
    EXPECT_FLOAT_EQ(node->visiblePart.h, 30.0f);
    EXPECT_FLOAT_EQ(node->wholeWidth, 56.0f);
    // A texture of its own shows the whole of it again.
    node->setTexture(&image_);
    EXPECT_FLOAT_EQ(node->visiblePart.w, 0.0f);
}

// Only a JSON true makes a frame opaque; nodes take it from their frame and lose it with a texture
// of their own.
TEST_F(SpriteFrameTest, OpaqueFramesAreThoseTheSheetMarks) {
    const auto marked = [](const std::string& name, const std::string& opaque) {
        std::string frame = frameJson(name, 0, 0, 8, 8);
        return frame.insert(frame.size() - 1, ", \"opaque\": " + opaque);
    };
    Mako::readSpriteSheet(sheet({marked("sky", "true"), marked("one", "1"),
                                 marked("text", "\"true\""), frameJson("plain", 0, 0, 8, 8)},
                                64, 64),
                          &image_);
    for (const auto& [name, opaque] : std::vector<std::pair<std::string, bool>>{
             {"sky", true}, {"one", false}, {"text", false}, {"plain", false}}) {
        ASSERT_NE(Mako::findFrame(name), nullptr);
        EXPECT_EQ(Mako::findFrame(name)->opaque, opaque) << name;
        std::unique_ptr<Mako::Sprite> node(Mako::createSprite(name));
        EXPECT_EQ(node->opaqueFrame, opaque) << name;
    }
    std::unique_ptr<Mako::Sprite> node(Mako::createSprite("sky"));
    node->setTexture(&image_);
    EXPECT_FALSE(node->opaqueFrame);
}

// A frame's pieces are read only when each is a rectangle of whole pixels inside the frame's kept
// part; nodes point at their frame's pieces and lose them with a texture of their own.
TEST_F(SpriteFrameTest, PiecesAreReadOnlyWhenEachLiesInsideTheFrame) {
    struct Case {
        const char* name;
        std::string pieces;  // the "pieces" member's value
        std::vector<std::pair<Mako::Rect, bool>> read;
    };
    const std::vector<Case> cases = {
        {"band", R"([{"x": 0, "y": 0, "w": 20, "h": 4}, {"x": 2, "y": 4, "w": 16, "h": 6, "opaque": true}])",
         {{{0, 0, 20, 4}, false}, {{2, 4, 16, 6}, true}}},
        {"whole", R"([{"x": 0, "y": 0, "w": 20, "h": 10, "opaque": true}])", {{{0, 0, 20, 10}, true}}},
        {"only true is opaque", R"([{"x": 0, "y": 0, "w": 4, "h": 4, "opaque": 1}])",
         {{{0, 0, 4, 4}, false}}},
        {"past the right edge", R"([{"x": 0, "y": 0, "w": 4, "h": 4}, {"x": 17, "y": 0, "w": 4, "h": 4}])",
         {}},
        {"past the bottom", R"([{"x": 0, "y": 8, "w": 4, "h": 3}])", {}},
        {"left of the part", R"([{"x": -1, "y": 0, "w": 4, "h": 4}])", {}},
        {"part of a pixel", R"([{"x": 0.5, "y": 0, "w": 4, "h": 4}])", {}},
        {"empty", R"([{"x": 0, "y": 0, "w": 0, "h": 4}])", {}},
        {"no height", R"([{"x": 0, "y": 0, "w": 4}])", {}},
        {"not a list", R"({"x": 0, "y": 0, "w": 4, "h": 4})", {}},
        {"none", "[]", {}},
    };
    for (const Case& c : cases) {
        std::string frame = frameJson("cut", 0, 0, 20, 10);
        frame.insert(frame.size() - 1, ", \"pieces\": " + c.pieces);
        Mako::clearSpriteFrames();
        Mako::readSpriteSheet(sheet({frame}, 64, 64), &image_);
        const Mako::SpriteFrame* read = Mako::findFrame("cut");
        ASSERT_NE(read, nullptr) << c.name;
        std::vector<std::pair<Mako::Rect, bool>> got;
        for (const Mako::FramePiece& piece : read->pieces.list) {
            got.emplace_back(piece.area, piece.opaque);
        }
        EXPECT_TRUE(got == c.read) << c.name;
        std::unique_ptr<Mako::Sprite> node(Mako::createSprite("cut"));
        EXPECT_EQ(node->pieces, c.read.empty() ? nullptr : &read->pieces) << c.name;
        if (!c.read.empty()) {
            EXPECT_EQ(read->pieces.width, 20.0f);
            EXPECT_EQ(read->pieces.height, 10.0f);
            node->setTexture(&image_);
            EXPECT_EQ(node->pieces, nullptr) << c.name;
        }
    }
}

TEST_F(SpriteFrameTest, LookUpsMatchAnyPartOfANameFromTheLastRead) {
    Mako::readSpriteSheet(
        sheet({frameJson("btn_play", 0, 0, 8, 8), frameJson("btn_play_pressed", 8, 0, 8, 8)}, 1024,
              512),
        &image_);
    EXPECT_EQ(Mako::findFrame("btn_play")->name, "btn_play_pressed");
    EXPECT_EQ(Mako::findFrame("play_p")->index, 1);
    EXPECT_EQ(Mako::findFrame("absent"), nullptr);
    // A second sheet repeating a name: its frame is the one found, the first stays registered.
    Mako::Image other;
    Mako::readSpriteSheet(sheet({frameJson("btn_play_pressed", 1, 2, 3, 4)}, 1, 1), &other);
    EXPECT_EQ(Mako::findFrame("btn_play_pressed")->texture, &other);
    EXPECT_EQ(Mako::framesMatching("btn_play_pressed").size(), 2u);
}

TEST_F(SpriteFrameTest, SeriesComeSortedByName) {
    Mako::readSpriteSheet(
        sheet({frameJson("font_small_02", 0, 0, 1, 1), frameJson("font_large_01", 0, 0, 1, 1),
               frameJson("font_small_10", 0, 0, 1, 1), frameJson("font_small_01", 0, 0, 1, 1)},
              1024, 512),
        &image_);
    std::vector<std::string> names;
    for (const Mako::SpriteFrame* frame : Mako::framesMatching("font_small")) {
        names.push_back(frame->name);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"font_small_01", "font_small_02", "font_small_10"}));
}

// Fonts and skeleton slots keep frame pointers while later groups add sheets.
TEST_F(SpriteFrameTest, FramesStayInPlaceAsSheetsAreAdded) {
    Mako::readSpriteSheet(sheet({frameJson("glyph_a", 1, 2, 3, 4)}, 1024, 512), &image_);
    const Mako::SpriteFrame* kept = Mako::findFrame("glyph_a");
    for (int i = 0; i < 300; ++i) {
        Mako::readSpriteSheet(
            sheet({frameJson("later_" + std::to_string(i), i, 0, 1, 1)}, 1024, 512), &image_);
    }
    EXPECT_EQ(Mako::findFrame("glyph_a"), kept);
    EXPECT_EQ(kept->name, "glyph_a");
    EXPECT_FLOAT_EQ(kept->w, 3.0f);
}

TEST_F(SpriteFrameTest, SheetsThatAreNotWellFormedReadWhatTheyCan) {
    // Not JSON, no "frames", "frames" as an object: nothing.
    for (const char* text : {"", "{", "{\"meta\": {}}", "{\"frames\": {\"a\": {}}}"}) {
        Mako::readSpriteSheet(text, &image_);
    }
    EXPECT_TRUE(Mako::framesMatching("").empty());
    // No sheet size: scale 1. A frame without a name is skipped but keeps its position.
    Mako::readSpriteSheet(
        R"({"frames": [{"frame": {"x": 1}}, )" + frameJson("named", 10, 0, 4, 4) + "]}", &image_);
    const Mako::SpriteFrame* frame = Mako::findFrame("named");
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->index, 1);
    EXPECT_FLOAT_EQ(frame->x, 10.0f);
    EXPECT_EQ(Mako::framesMatching("").size(), 1u);
    // A sheet size of 0 would divide by zero.
    Mako::readSpriteSheet(sheet({frameJson("zero_size", 6, 0, 4, 4)}, 0, 0), &image_);
    EXPECT_FLOAT_EQ(Mako::findFrame("zero_size")->x, 6.0f);
}

TEST_F(SpriteFrameTest, UnknownNamesLeaveNodesAsTheyWere) {
    Mako::Sprite node;
    Mako::setFrame(&node, "nothing_here");
    EXPECT_EQ(node.texture, nullptr);
    EXPECT_FLOAT_EQ(node.frameBox.w, 0.0f);
    std::unique_ptr<Mako::Sprite> made(Mako::createSprite("nothing_here"));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->texture, nullptr);
}

}  // namespace
