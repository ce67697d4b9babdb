// The logger every subsystem writes through: one printf-style line on standard output.
// Called from the main thread and the loader threads: each line is written whole, never mixed
// with another thread's.
#pragma once

namespace Mako {

// The longest line printLog writes whole, including its terminating zero; longer messages are cut.
inline constexpr int kLogBufferSize = 32768;

// Formats like printf into a buffer of kLogBufferSize bytes and writes it followed by one newline.
// The component's name in brackets is part of the format text:
// "[Resources] load start - group: %s".
void printLog(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace Mako
