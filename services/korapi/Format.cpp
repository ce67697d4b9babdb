// The backend client's logger and formatter. Main thread.
#include "services/korapi/Format.h"

#include <cstdarg>
#include <cstdio>

#include "engine/core/Log.h"

namespace KORAPI {

void log(const char* format, ...) {
    char buffer[kFormatBufferSize];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    Mako::printLog("[KORAPI] %s", buffer);
}

std::string format(const char* format, ...) {
    char buffer[kFormatBufferSize];
    va_list args;
    va_start(args, format);
    va_list again;
    va_copy(again, args);
    const int needed = std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    std::string text;
    if (needed < 0) {
        va_end(again);
        return text;
    }
    if (needed < kFormatBufferSize) {
        text.assign(buffer, static_cast<size_t>(needed));
    } else {
        text.resize(static_cast<size_t>(needed));
        std::vsnprintf(text.data(), text.size() + 1, format, again);
    }
    va_end(again);
    return text;
}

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
