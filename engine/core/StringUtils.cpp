// String and text-encoding helpers: pure functions, any thread.
#include "engine/core/StringUtils.h"

#include <charconv>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace Mako {

std::string toString(long long v) {
    return toPaddedString(v, 0);
}

std::string toPaddedString(long long v, int width) {
    // to_chars writes plain decimal digits, the same as a stream in the classic locale, and never
    // groups digits the way a stream in a user's locale might.
    char digits[24];
    const auto result = std::to_chars(digits, digits + sizeof digits, v);
    std::string text(digits, result.ptr);
    if (width > 0 && text.size() < static_cast<std::size_t>(width)) {
        text.insert(0, static_cast<std::size_t>(width) - text.size(), '0');
    }
    return text;
}

int toInt(const std::string& text) {
    // strtol reads the same text as atoi but reports overflow by saturating at LONG_MIN/LONG_MAX,
    // which then clamps to the range of int.
    const long value = std::strtol(text.c_str(), nullptr, 10);
    if (value > INT_MAX) {
        return INT_MAX;
    }
    if (value < INT_MIN) {
        return INT_MIN;
    }
    return static_cast<int>(value);
}

std::string formatString(const char* format, ...) {
    char buffer[kFormatStringBufferSize];
    va_list args;
    va_start(args, format);
    const int length = std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    if (length < 0) {
        return std::string();
    }
    // vsnprintf never writes past the buffer; a longer result was cut and is still zero-ended.
    return std::string(buffer);
}

std::vector<std::string> splitHash(const std::string& text) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    // Pieces are taken up to each "#"; whatever follows the last "#" is a piece only when it is
    // not empty, so a trailing "#" (and an empty text) adds no empty piece.
    while (start < text.size()) {
        const std::size_t hash = text.find('#', start);
        if (hash == std::string::npos) {
            pieces.push_back(text.substr(start));
            break;
        }
        pieces.push_back(text.substr(start, hash - start));
        start = hash + 1;
    }
    return pieces;
}

std::string extensionOf(const std::string& fileName) {
    const std::size_t dot = fileName.rfind('.');
    return dot == std::string::npos ? std::string() : fileName.substr(dot);
}

std::string urlDecode(const std::string& text) {
    std::string decoded;
    decoded.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+') {
            decoded.push_back(' ');
        } else if (c == '%') {
            if (i + 2 < text.size()) {
                const int byte = (hexDigitValue(text[i + 1]) * 16) | hexDigitValue(text[i + 2]);
                decoded.push_back(static_cast<char>(byte & 0xFF));
                i += 2;
            } else if (i + 1 < text.size()) {
                // "%" with one character after it: the "%" goes, the character stays.
                decoded.push_back(text[i + 1]);
                i += 1;
            }
        } else {
            decoded.push_back(c);
        }
    }
    return decoded;
}

int hexDigitValue(char c) {
    // The page's share text reaches here byte by byte, bytes above 0x7F included: work on the
    // unsigned byte and lower-case ASCII letters by hand rather than through the locale's tolower.
    const int byte = static_cast<unsigned char>(c);
    if (byte >= '0' && byte <= '9') {
        return byte - '0';
    }
    const int lower = (byte >= 'A' && byte <= 'Z') ? byte - 'A' + 'a' : byte;
    return lower - 'a' + 10;
}

WideString utf8ToWide(const std::string& text) {
    WideString wide;
    utf8ToUtf16(text.data(), text.data() + text.size(), wide);
    return wide;
}

void utf8ToUtf16(const char* begin, const char* end, WideString& out) {
    const char* cursor = begin;
    while (cursor < end) {
        const char32_t cp = decodeUtf8(cursor, end);
        if (cp < 0x10000) {
            out.push_back(static_cast<char16_t>(cp));
        } else {
            out.push_back(static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 | (cp & 0x3FF)));
        }
    }
}

namespace {

void appendUtf8(char32_t cp, std::string& out) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

bool isHighSurrogate(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}
bool isLowSurrogate(char16_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

}  // namespace

std::string wideToUtf8(const WideString& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        if (isHighSurrogate(unit) && i + 1 < text.size() && isLowSurrogate(text[i + 1])) {
            appendUtf8(0x10000 + ((char32_t(unit) - 0xD800) << 10) + (text[i + 1] - 0xDC00), out);
            ++i;
        } else if (isHighSurrogate(unit) || isLowSurrogate(unit)) {
            appendUtf8(0xFFFD, out);
        } else {
            appendUtf8(unit, out);
        }
    }
    return out;
}

char32_t decodeUtf8(const char*& cursor, const char* end) {
    if (cursor >= end) {
        return 0;
    }
    const auto* bytes = reinterpret_cast<const unsigned char*>(cursor);
    const char32_t b0 = bytes[0];
    int length = 1;
    char32_t cp = b0;
    if ((b0 & 0xE0) == 0xC0) {
        length = 2;
        cp = b0 & 0x1F;
    } else if ((b0 & 0xF0) == 0xE0) {
        length = 3;
        cp = b0 & 0x0F;
    } else if ((b0 & 0xF8) == 0xF0) {
        length = 4;
        cp = b0 & 0x07;
    }
    // A sequence cut short by the end of the text yields its lead byte alone, like a stray byte,
    // so that nothing past end is read and the bytes after it are still decoded.
    if (end - cursor < length) {
        ++cursor;
        return b0;
    }
    for (int i = 1; i < length; ++i) {
        cp = (cp << 6) | (bytes[i] & 0x3F);
    }
    cursor += length;
    return cp;
}

}  // namespace Mako
