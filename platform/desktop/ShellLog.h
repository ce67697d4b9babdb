// The desktop shell's messages about its own set-up. Any thread.
#pragma once

// Writes one line, tagged "[Shell] ", to standard error, the desktop's system log (where the shell
// reports its own set-up, as opposed to the game's log on standard output).
void systemLog(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Writes the line, then ends the process at once with status 1. Used when the game cannot draw
// at all (no GL context, or one that cannot be made current): nothing sensible can follow, and
// the loader threads must not run on into a half-torn-down process.
[[noreturn]] void exitWithSystemError(const char* format, ...)
    __attribute__((format(printf, 1, 2)));
