// The shell's set-up messages; any thread.
#include "platform/desktop/ShellLog.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace {

// vsnprintf cuts a message longer than 1023 characters to fit the buffer and still ends it with a
// null. The tag and the newline are added outside the buffer.
__attribute__((format(printf, 1, 0))) void writeLine(const char* format, va_list args) {
    char buffer[1024];
    std::vsnprintf(buffer, sizeof buffer, format, args);
    std::fprintf(stderr, "[Shell] %s\n", buffer);
}

}  // namespace

void systemLog(const char* format, ...) {
    va_list args;
    va_start(args, format);
    writeLine(format, args);
    va_end(args);
}

void exitWithSystemError(const char* format, ...) {
    va_list args;
    va_start(args, format);
    writeLine(format, args);
    va_end(args);
    // std::_Exit skips stdio's flushing at exit, so both streams are flushed first, or buffered
    // lines would be lost.
    std::fflush(stdout);
    std::fflush(stderr);
    std::_Exit(1);
}
