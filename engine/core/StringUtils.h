// String and text-encoding helpers shared by the engine and the game: decimal text, printf into a
// string, "#"-separated pieces, URL decoding and UTF-8 to UTF-16. Pure functions; any thread.
#pragma once

#include <string>
#include <vector>

namespace Mako {

// Every string of the game is a byte string holding UTF-8. Only the fonts and text labels work on
// wide text, and its elements are UTF-16 code units (a character beyond U+FFFF takes a surrogate
// pair). std::wstring is not used for it: wchar_t is 32 bits on Linux, so a wstring would hold
// neither UTF-16 nor the same units on every platform. std::u16string holds exactly one UTF-16
// unit per element everywhere.
using WideString = std::u16string;

// The decimal text of v, with no padding: toPaddedString(v, 0).
std::string toString(long long v);

// The decimal text of v (no digit grouping, whatever the locale); then, while the text is shorter
// than width, "0" is put in front. The sign is padded too: (-5, 3) gives "0-5".
std::string toPaddedString(long long v, int width);

// The decimal integer at the start of text: leading white space skipped, an optional sign, then
// digits up to the first other character; 0 when there are none. Text beyond the range of int
// gives INT_MAX or INT_MIN instead of overflowing.
int toInt(const std::string& text);

// The longest text formatString returns, plus its terminating zero.
inline constexpr int kFormatStringBufferSize = 200;

// printf formatting of the arguments, as a string. A result longer than kFormatStringBufferSize - 1
// bytes is cut to that length.
std::string formatString(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The pieces between "#" characters. An empty text gives no pieces; a "#" at the start gives an
// empty first piece; a "#" at the end adds no empty piece; "##" gives an empty piece between.
std::vector<std::string> splitHash(const std::string& text);

// The text from the last "." of a file name to its end (".png"); empty when there is no ".".
std::string extensionOf(const std::string& fileName);

// "+" becomes a space and "%" with two more characters becomes one byte made from their digit
// values (they are not checked to be hexadecimal digits). A "%" at the very end is dropped; a "%"
// followed by one character is dropped and that character kept. Every other byte is copied.
std::string urlDecode(const std::string& text);

// The value of one hexadecimal digit, either case. Any other byte gives a meaningless value (its
// lower-case ASCII code minus that of "a", plus 10), never undefined behaviour.
int hexDigitValue(char c);

// The UTF-16 units of UTF-8 text, one per element.
WideString utf8ToWide(const std::string& text);

// Appends the UTF-16 units of the UTF-8 bytes [begin, end) to out.
void utf8ToUtf16(const char* begin, const char* end, WideString& out);

// The UTF-8 byte sequence of the wide text, for log lines and back-conversion. Units that are not
// valid UTF-16 (a lone surrogate) come out as U+FFFD.
std::string wideToUtf8(const WideString& text);

// Decodes the code point that starts at cursor and moves cursor past it, never beyond end.
// Continuation bytes are not checked. A byte that cannot start a sequence (a stray continuation
// byte, 0xF8-0xFF) and a lead byte whose sequence is cut short by end both yield the byte itself
// and move one byte on. At or past end: 0, and cursor stays.
char32_t decodeUtf8(const char*& cursor, const char* end);

}  // namespace Mako
