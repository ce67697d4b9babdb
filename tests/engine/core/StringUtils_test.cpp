// Tables of cases for the string and text-encoding helpers.
#include "engine/core/StringUtils.h"

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using Mako::WideString;

// Zeros fill the value out to `width` characters, and they go in front of the minus sign: -5 at
// width 3 gives "0-5". A width of zero or less adds nothing, and LLONG_MIN comes out whole.
TEST(StringUtils, ToPaddedString) {
    struct Case {
        long long value;
        int width;
        const char* expected;
    };
    const Case cases[] = {
        {7, 3, "007"},
        {1234, 3, "1234"},
        {7, 0, "7"},
        {-5, 3, "0-5"},
        {0, 0, "0"},
        {42, -4, "42"},
        {LLONG_MIN, 0, "-9223372036854775808"},
        {1000000, 0, "1000000"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Mako::toPaddedString(c.value, c.width), c.expected)
            << c.value << " width " << c.width;
    }
    EXPECT_EQ(Mako::toString(-12), "-12");
}

// Leading whitespace and one sign are skipped, and digits are read until the first non-digit.
// Values past the int range clamp to INT_MAX or INT_MIN, a sign followed by a space reads nothing,
// and "0x1F" stops at the 'x' after reading 0.
TEST(StringUtils, ToIntReadsLeadingDecimalAndClamps) {
    struct Case {
        const char* text;
        int expected;
    };
    const Case cases[] = {
        {"12abc", 12},
        {"abc", 0},
        {"", 0},
        {"  \t\n-34", -34},
        {"+8", 8},
        {"- 8", 0},
        {"007", 7},
        {"2147483647", INT_MAX},
        {"-2147483648", INT_MIN},
        {"99999999999", INT_MAX},
        {"-99999999999", INT_MIN},
        {"999999999999999999999999999999", INT_MAX},
        {"0x1F", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Mako::toInt(c.text), c.expected) << '"' << c.text << '"';
    }
}

// The result holds at most kFormatStringBufferSize - 1 characters; anything longer is cut to that
// length.
TEST(StringUtils, FormatStringFormatsAndCutsAtItsBuffer) {
    EXPECT_EQ(Mako::formatString("%s/%s", "default", "resources.json"), "default/resources.json");
    EXPECT_EQ(Mako::formatString("%03d-%.1f", 7, 2.5), "007-2.5");

    const std::string longest(Mako::kFormatStringBufferSize - 1, 'x');
    EXPECT_EQ(Mako::formatString("%s", longest.c_str()), longest);
    const std::string tooLong(Mako::kFormatStringBufferSize + 50, 'y');
    EXPECT_EQ(Mako::formatString("%s", tooLong.c_str()),
              std::string(Mako::kFormatStringBufferSize - 1, 'y'));
}

// A separator at the very end adds no empty piece ("a#" gives one), but each separator before it
// does ("a##" gives "a" and ""), and the empty string gives no pieces at all.
TEST(StringUtils, SplitHash) {
    struct Case {
        const char* text;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"a#b#c", {"a", "b", "c"}},
        {"a##", {"a", ""}},
        {"#a", {"", "a"}},
        {"a#", {"a"}},
        {"", {}},
        {"#", {""}},
        {"a##b", {"a", "", "b"}},
        {"no separator", {"no separator"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Mako::splitHash(c.text), c.expected) << '"' << c.text << '"';
    }
}

// "+" becomes a space. A "%" with fewer than two characters after it is dropped and those
// characters kept ("%4" gives "4"). Two characters after "%" combine as (first << 4) | second,
// keeping the low byte: for "%zz", 'z' is 35 (0x23), and (0x23 << 4) | 0x23 is 0x233, whose low
// byte 0x33 is '3'.
TEST(StringUtils, UrlDecode) {
    struct Case {
        std::string text;
        std::string expected;
    };
    const Case cases[] = {
        {"%20", " "},
        {"%41", "A"},
        {"a+b", "a b"},
        {"%", ""},
        {"ab%", "ab"},
        {"%4", "4"},
        {"%C3%A1", "\xC3\xA1"},
        {"%c3%a1", "\xC3\xA1"},
        // Not hexadecimal digits: their values are combined all the same, low 8 bits kept.
        {"%zz", "3"},
        // "%" followed by the two bytes of a non-ASCII letter: bytes above 0x7F are safe here.
        {"%\xC3\xA9",
         std::string(1, static_cast<char>((((0xC3 - 'a' + 10) * 16) | (0xA9 - 'a' + 10)) & 0xFF))},
        {"%00", std::string(1, '\0')},
        {"plain", "plain"},
        {"a%2Bb%23c", "a+b#c"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Mako::urlDecode(c.text), c.expected) << '"' << c.text << '"';
    }
}

// Digits map to 0 to 9 and letters of either case count on from 10, so 'z' gives 35. There is no
// range check, and a byte above 0x7F is taken as unsigned before 'a' - 10 is subtracted from it.
TEST(StringUtils, HexDigitValue) {
    struct Case {
        char c;
        int expected;
    };
    const Case cases[] = {
        {'0', 0},
        {'9', 9},
        {'a', 10},
        {'f', 15},
        {'A', 10},
        {'F', 15},
        {'z', 35},
        {'Z', 35},
        // Bytes above 0x7F (negative in a signed char) go through as their unsigned value.
        {static_cast<char>(0xC3), 0xC3 - 'a' + 10},
        {static_cast<char>(0xFF), 0xFF - 'a' + 10},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Mako::hexDigitValue(c.c), c.expected) << int(static_cast<unsigned char>(c.c));
    }
}

// Code points above 0xFFFF become surrogate pairs: U+1F600 minus 0x10000 is 0xF600; its top 10
// bits, 0x3D, give 0xD83D, and its low 10 bits, 0x200, give 0xDE00. A byte that starts no complete
// sequence becomes one unit of its own value.
TEST(StringUtils, Utf8ToWide) {
    struct Case {
        std::string text;
        WideString expected;
    };
    const Case cases[] = {
        {"", u""},
        {"abc", u"abc"},
        {"\xC3\xA1", {0xE1}},                           // á
        {"\xE2\x82\xAC", {0x20AC}},                     // €
        {"\xF0\x9F\x98\x80", {0xD83D, 0xDE00}},         // an emoji: a surrogate pair
        {"a\xF4\x8F\xBF\xBF", {u'a', 0xDBFF, 0xDFFF}},  // U+10FFFF
        // Stray continuation bytes and 0xF8-0xFF stand for themselves.
        {"\x80\xFF", {0x80, 0xFF}},
        // Sequences cut short by the end: the lead byte alone, then what follows.
        {"a\xE2\x82", {u'a', 0xE2, 0x82}},
        {"\xF0\x9F\x98", {0xF0, 0x9F, 0x98}},
        {"\xC3", {0xC3}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Mako::utf8ToWide(c.text), c.expected) << '"' << c.text << '"';
    }
}

// decodeUtf8 moves the cursor past what it decodes; each cut-short sequence is decoded one byte at
// a time, so the count equals the byte count, and at the end it returns 0 and leaves the cursor
// where it is.
TEST(StringUtils, DecodeUtf8NeverReadsPastTheEnd) {
    // Each cut-short sequence sits at the very end of its own heap block, so that AddressSanitizer
    // reports any read of the byte after it.
    for (const std::string text : {"\xC3", "\xE2\x82", "\xF0\x9F\x98", "\xF0"}) {
        auto bytes = std::make_unique<char[]>(text.size());
        std::copy(text.begin(), text.end(), bytes.get());
        const char* cursor = bytes.get();
        const char* end = bytes.get() + text.size();
        std::size_t decoded = 0;
        while (cursor < end) {
            Mako::decodeUtf8(cursor, end);
            ++decoded;
        }
        EXPECT_EQ(cursor, end);
        EXPECT_EQ(decoded, text.size());
        EXPECT_EQ(Mako::decodeUtf8(cursor, end), U'\0');
        EXPECT_EQ(cursor, end);
    }
}

// utf8ToUtf16 decodes [begin, end) and appends the result to `out`, keeping what is already there;
// the first two bytes are U+00E7 and the last four are the surrogate pair.
TEST(StringUtils, Utf8ToUtf16AppendsARange) {
    WideString out = u"x";
    const std::string text = "\xC3\xA7\xF0\x9F\x98\x80";
    Mako::utf8ToUtf16(text.data(), text.data() + 2, out);
    EXPECT_EQ(out, (WideString{u'x', 0xE7}));
    Mako::utf8ToUtf16(text.data() + 2, text.data() + text.size(), out);
    EXPECT_EQ(out, (WideString{u'x', 0xE7, 0xD83D, 0xDE00}));
}

// Surrogate pairs join into one four-byte sequence, and a lone surrogate of either half becomes EF
// BF BD (U+FFFD). The final round trip through utf8ToWide must give back the same bytes.
TEST(StringUtils, WideToUtf8) {
    struct Case {
        WideString wide;
        std::string expected;
    };
    const Case cases[] = {
        {u"", ""},
        {u"font", "font"},
        {{0xE1, 0x20AC}, "\xC3\xA1\xE2\x82\xAC"},
        {{0xD83D, 0xDE00}, "\xF0\x9F\x98\x80"},
        // A lone surrogate is not text: it comes out as U+FFFD.
        {{u'a', 0xD800}, "a\xEF\xBF\xBD"},
        {{0xDC00, u'b'},
         "\xEF\xBF\xBD"
         "b"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Mako::wideToUtf8(c.wide), c.expected);
    }
    const std::string round = "Ol\xC3\xA1, S\xC3\xA3o Paulo \xF0\x9F\x8E\x89";
    EXPECT_EQ(Mako::wideToUtf8(Mako::utf8ToWide(round)), round);
}

}  // namespace
