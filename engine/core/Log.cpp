// The logger: called from the main thread and the loader threads.
#include "engine/core/Log.h"

#include <cstdarg>
#include <cstdio>

namespace Mako {

void printLog(const char* format, ...) {
    char buffer[kLogBufferSize];
    va_list args;
    va_start(args, format);
    // vsnprintf never writes past the buffer: an over-long message is cut, not overflowed.
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    // The message and its newline go out under one hold of the stream, so a loader thread's line
    // can never land between a main-thread message and its line end.
    flockfile(stdout);
    std::fputs(buffer, stdout);
    std::putc('\n', stdout);
    std::fflush(stdout);
    funlockfile(stdout);
}

}  // namespace Mako
