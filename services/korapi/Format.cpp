// The backend client's logger and formatter. Main thread.
#include "services/korapi/Format.h"

#include <cstdarg>
#include <cstdio>

#include "engine/core/Log.h"

namespace KORAPI {

namespace {

// The first vsnprintf consumes args, so the copy `again` is kept for a second pass. For example, a
// 40000-character result reports needed = 40000, and the string is sized to 40000 and formatted
// again with room for the terminating NUL. A negative result (encoding error) gives "".
__attribute__((format(printf, 1, 0))) std::string formatList(const char* format, va_list args) {
    char buffer[kFormatBufferSize];
    va_list again;
    va_copy(again, args);
    const int needed = std::vsnprintf(buffer, sizeof buffer, format, args);
    std::string text;
    // The buffer holds needed characters plus the NUL. So needed = 32767 fits, while 32768 takes
    // the second pass.
    if (needed >= 0 && needed < kFormatBufferSize) {
        text.assign(buffer, static_cast<size_t>(needed));
    } else if (needed >= kFormatBufferSize) {
        text.resize(static_cast<size_t>(needed));
        std::vsnprintf(text.data(), text.size() + 1, format, again);
    }
    va_end(again);
    return text;
}

}  // namespace

void log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    const std::string text = formatList(format, args);
    va_end(args);
    // printLog cuts the line at its own buffer size.
    Mako::printLog("[KORAPI] %s", text.c_str());
}

std::string format(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string text = formatList(format, args);
    va_end(args);
    return text;
}

// For example, a 16-character key "abcdefghijklmnop" is shown as "abcd…", while a 15-character one
// is shown as the ellipsis alone.
std::string maskSecret(const std::string& secret) {
    constexpr size_t kShownPrefix = 4;
    constexpr size_t kMinLengthForPrefix = 16;
    if (secret.empty()) {
        return secret;
    }
    if (secret.size() < kMinLengthForPrefix) {
        return "\u2026";
    }
    return secret.substr(0, kShownPrefix) + "\u2026";
}

}  // namespace KORAPI
