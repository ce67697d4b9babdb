// Bitmap fonts: the character sets, the glyph of every class of character, the measures taken
// from the glyphs, fonts whose art is missing or short, and the registry.
#include "engine/text/Font.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/scene/SpriteFrame.h"
#include "tests/support/SpriteSheetText.h"

namespace {

using Mako::Font;
using Mako::SpriteFrame;
using Mako::utf8ToWide;

// `count` glyph records as a half-size sheet would give them: texture width 15 for a glyph 30
// wide, each 40 tall untrimmed. Glyph i sits at texture x = 16 i.
std::vector<SpriteFrame> glyphRecords(std::size_t count) {
    std::vector<SpriteFrame> records(count);
    for (std::size_t i = 0; i < count; ++i) {
        SpriteFrame& f = records[i];
        f.name = "glyph_" + std::to_string(i);
        f.index = static_cast<int>(i);
        f.x = 16.0f * static_cast<float>(i);
        f.w = 15.0f;
        f.h = 20.0f;
        f.sourceWidth = 30.0f;
        f.sourceHeight = 40.0f;
        f.scaleX = 0.5f;
        f.scaleY = 0.5f;
        f.fullWidth = 30.0f;
        f.fullHeight = 40.0f;
    }
    return records;
}

std::vector<const SpriteFrame*> pointers(const std::vector<SpriteFrame>& records) {
    std::vector<const SpriteFrame*> list;
    for (const SpriteFrame& f : records) {
        list.push_back(&f);
    }
    return list;
}

// The position of the glyph found for `character` in `records`, or -1 for none.
int glyphIndex(const Font& font, const std::vector<SpriteFrame>& records, const char* character) {
    const SpriteFrame* frame = font.findGlyph(utf8ToWide(character));
    return frame == nullptr ? -1 : static_cast<int>(frame - records.data());
}

TEST(Font, CharacterSetsAreAppendedInFlagOrder) {
    struct Case {
        int flags;
        std::size_t characters;
        const char* first;
        const char* last;
    };
    const Case cases[] = {
        {Mako::kCharsetDigits, 10, "0", "9"},
        {Mako::kCharsetLowercase, 39, "a", "ç"},
        {Mako::kCharsetUppercase, 39, "A", "Ç"},
        {Mako::kCharsetPunctuation, 18, ".", "/"},
        {Mako::kCharsetDigits | Mako::kCharsetPunctuation, 28, "0", "/"},
        {Mako::kCharsetAll, 106, "0", "/"},
        {0, 0, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        const Mako::WideString set = utf8ToWide(Font::buildCharset(c.flags));
        ASSERT_EQ(set.size(), c.characters);
        if (c.characters > 0) {
            EXPECT_EQ(set.substr(0, 1), utf8ToWide(c.first));
            EXPECT_EQ(set.substr(set.size() - 1), utf8ToWide(c.last));
        }
    }
    EXPECT_EQ(Font::buildCharset(Mako::kCharsetPunctuation), ".,;!?:'-()@#$%&+-/");
}

TEST(Font, EveryClassOfCharacterFindsItsGlyph) {
    const std::vector<SpriteFrame> records = glyphRecords(106);
    const Font& font = *Font::create("classes", pointers(records));
    struct Case {
        const char* character;
        int glyph;
    };
    const Case cases[] = {
        // digits
        {"0", 0},
        {"1", 1},
        {"9", 9},
        // lower case, then its accented letters
        {"a", 10},
        {"z", 35},
        {"á", 36},
        {"é", 37},
        {"ã", 41},
        {"ô", 45},
        {"ç", 48},
        // upper case, then its accented letters
        {"A", 49},
        {"Z", 74},
        {"Á", 75},
        {"Û", 85},
        {"Ç", 87},
        // punctuation; the second "-" (104) is never reached
        {".", 88},
        {",", 89},
        {";", 90},
        {"!", 91},
        {"?", 92},
        {":", 93},
        {"'", 94},
        {"-", 95},
        {"(", 96},
        {")", 97},
        {"@", 98},
        {"#", 99},
        {"$", 100},
        {"%", 101},
        {"&", 102},
        {"+", 103},
        {"/", 105},
        // not in the set
        {"~", -1},
        {"ñ", -1},
        {" ", -1},
        {"€", -1},
        {"😀", -1},
        {"", -1},
    };
    // The characters outside the set are logged; failures are reported after the capture.
    std::vector<int> found;
    testing::internal::CaptureStdout();
    for (const Case& c : cases) {
        found.push_back(glyphIndex(font, records, c.character));
    }
    testing::internal::GetCapturedStdout();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(found[i], cases[i].glyph) << cases[i].character;
    }
}

TEST(Font, ACharacterOutsideTheSetIsLoggedAsUtf8) {
    const std::vector<SpriteFrame> records = glyphRecords(3);
    Font& font = *Font::create("tiny", pointers(records));
    font.charset = "01ó";
    testing::internal::CaptureStdout();
    EXPECT_EQ(font.findGlyph(utf8ToWide("ñ")), nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "[Font] tiny - character ñ not found in charSet 01ó\n");
}

TEST(Font, MeasuresComeFromTheTextureWidthsOfTheGlyphs) {
    std::vector<SpriteFrame> records = glyphRecords(106);
    records[0].w = 20.0f;  // "0"
    records[1].w = 7.0f;   // "1"
    records[0].fullHeight = 44.0f;
    const Font& font = *Font::create("measures", pointers(records));
    EXPECT_FLOAT_EQ(font.cellHeight, 44.0f);
    EXPECT_FLOAT_EQ(font.spaceWidth, 7.0f);
    EXPECT_FLOAT_EQ(font.letterSpacing, -2.0f);
    EXPECT_EQ(font.name, "measures");
    EXPECT_EQ(font.glyphFrames.size(), 106u);
}

// Art that lacks a font's frames gives a font that measures 0 where it has no frame and draws
// nothing it has no glyph for: one log line, no crash.
TEST(Font, AFontWithTooFewFramesMeasuresZeroAndLogsOnce) {
    struct Case {
        std::size_t frames;
        float cellHeight;
        float spaceWidth;
        float letterSpacing;
    };
    const Case cases[] = {
        {0, 0.0f, 0.0f, 0.0f},
        {1, 40.0f, 0.0f, -1.5f},
        {2, 40.0f, 15.0f, -1.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frames);
        const std::vector<SpriteFrame> records = glyphRecords(c.frames);
        testing::internal::CaptureStdout();
        const Font& font = *Font::create("short", pointers(records));
        const std::string log = testing::internal::GetCapturedStdout();
        EXPECT_FLOAT_EQ(font.cellHeight, c.cellHeight);
        EXPECT_FLOAT_EQ(font.spaceWidth, c.spaceWidth);
        EXPECT_FLOAT_EQ(font.letterSpacing, c.letterSpacing);
        const auto lines = std::count(log.begin(), log.end(), '\n');
        EXPECT_EQ(lines, c.frames < 2 ? 1 : 0) << log;
        EXPECT_EQ(log.rfind("[Font] short", 0), c.frames < 2 ? 0u : std::string::npos) << log;

        // A character of the set beyond the list has no glyph and is not logged.
        testing::internal::CaptureStdout();
        EXPECT_EQ(font.findGlyph(u"5"), nullptr);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    }
}

TEST(Font, AReplacedCharacterSetIsUsedByTheNextLookUp) {
    const std::vector<SpriteFrame> records = glyphRecords(84);
    Font& font = *Font::create("small-test", pointers(records));
    EXPECT_EQ(glyphIndex(font, records, "á"), 36);
    // The set the game gives its small font: no punctuation and no ô, û, Ô or Û.
    font.charset =
        "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZáâàãçéêíóõúÁÂÀÃÇÉÊÍÓÕÚ";
    EXPECT_EQ(utf8ToWide(font.charset).size(), 84u);
    EXPECT_EQ(glyphIndex(font, records, "A"), 36);
    EXPECT_EQ(glyphIndex(font, records, "á"), 62);
    EXPECT_EQ(glyphIndex(font, records, "Ú"), 83);
    testing::internal::CaptureStdout();
    EXPECT_EQ(glyphIndex(font, records, "ô"), -1);
    EXPECT_EQ(glyphIndex(font, records, "-"), -1);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("character ô not found"),
              std::string::npos);
}

// Labels look up one UTF-16 unit at a time: the same glyph as the one-character text, through a
// replaced set too, and the same log line for a unit the set lacks.
TEST(Font, AUnitFindsTheGlyphOfItsOneCharacterText) {
    const std::vector<SpriteFrame> records = glyphRecords(106);
    Font& font = *Font::create("units", pointers(records));
    // The last is half of a surrogate pair, as a label meets it in text beyond the basic plane.
    const char16_t units[] = {u'0', u'9', u'a', u'á', u'Ç', u'-', u'/', u'~', char16_t{0xD83D}};
    // The full set first, then two replaced sets.
    for (const char* set : {static_cast<const char*>(nullptr), "0-/Ç", "á~9"}) {
        if (set != nullptr) {
            font.charset = set;
        }
        for (char16_t unit : units) {
            SCOPED_TRACE(testing::Message() << set << " " << static_cast<int>(unit));
            testing::internal::CaptureStdout();
            const SpriteFrame* byText = font.findGlyph(Mako::WideString(1, unit));
            const std::string textLog = testing::internal::GetCapturedStdout();
            testing::internal::CaptureStdout();
            EXPECT_EQ(font.findGlyph(unit), byText);
            EXPECT_EQ(testing::internal::GetCapturedStdout(), textLog);
        }
    }
}

TEST(Font, TheRegistryKeepsTheLastFontOfEachName) {
    EXPECT_EQ(Font::get("never-made"), nullptr);
    const std::vector<SpriteFrame> records = glyphRecords(2);
    Font* first = Font::create("twice", pointers(records));
    Font* second = Font::create("twice", pointers(records));
    EXPECT_NE(first, second);
    EXPECT_EQ(Font::get("twice"), second);
    // The replaced font stays usable by labels that still hold it.
    EXPECT_EQ(first->findGlyph(u"1"), &records[1]);
}

// The game builds its fonts from every frame whose name holds the font's part, in name order.
TEST(Font, GlyphsFollowTheNameOrderOfTheSheetsFrames) {
    std::vector<MakoTest::SheetFrame> frames;
    for (int i : {2, 0, 1}) {
        const float x = 10.0f * static_cast<float>(i);
        frames.push_back({"number_small_00" + std::to_string(i) + ".png",
                          {x, 0, 4.0f + static_cast<float>(i), 12},
                          {0, 1, 4.0f + static_cast<float>(i), 12},
                          8,
                          14});
    }
    frames.push_back({"button_number_large.png", {50, 0, 9, 9}, {0, 0, 9, 9}, 9, 9});
    const MakoTest::RegisteredSheet sheet(frames, 64, 16);

    const Font& font = *Font::create("number-small", Mako::framesMatching("number_small"));
    ASSERT_EQ(font.glyphFrames.size(), 3u);
    EXPECT_EQ(font.findGlyph(u"0")->name, "number_small_000.png");
    EXPECT_EQ(font.findGlyph(u"2")->name, "number_small_002.png");
    EXPECT_FLOAT_EQ(font.cellHeight, 14.0f);
    EXPECT_FLOAT_EQ(font.spaceWidth, 5.0f);
    EXPECT_FLOAT_EQ(font.letterSpacing, -0.4f);
}

}  // namespace
