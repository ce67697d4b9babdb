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
    std::printf("%s", buffer);
    std::putchar('\n');
    std::fflush(stdout);
}

}  // namespace Mako
