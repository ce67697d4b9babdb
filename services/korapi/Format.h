// The backend client's own logger and string formatter, and the masking of secrets for log lines.
// Main thread (the logger itself is safe from any thread).
#pragma once

#include <string>

namespace KORAPI {

// The buffer both functions format into; log lines longer than it are cut.
inline constexpr int kFormatBufferSize = 32768;

// Prints "[KORAPI] " and the formatted text as one log line. Never writes past its buffer.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

// printf-style formatting into a string. Texts that do not fit the buffer (a large request body)
// are formatted again into a string of their exact size, so nothing is ever cut.
std::string format(const char* format, ...) __attribute__((format(printf, 1, 2)));

// A secret (application key, access token) as it may appear in a log line: its first four
// characters and an ellipsis when it is long enough for that to reveal little, otherwise only
// the ellipsis. The empty text stays empty so a missing setting is still visible.
std::string maskSecret(const std::string& secret);

}  // namespace KORAPI
