// Finds the folder the game's data files are read from: the resource root every file name is
// appended to. Main thread, once at start-up.
#pragma once

#include <string>

struct ResourceRootChoice {
    // Absolute, ending in "/"; empty only when `overrideDir` names no folder.
    std::string root;
    // Why the choice is not a folder that exists (a line for the log); empty when all is well.
    std::string problem;
};

// The resource root as an absolute path ending in "/", chosen in this order:
//  1. `overrideDir` when it is not empty (the command line's --data); it must be a folder, or
//     the root is left empty;
//  2. "data/" beside the executable (`executableDir`), where an installed game keeps it;
//  3. `sourceDataDir`, the data/ folder of the source tree the program was built from. It is
//     also the choice when no candidate exists (with `problem` set): the game then reads every
//     file as empty and says so in its own log lines, as it does for any missing file.
ResourceRootChoice findResourceRoot(const std::string& overrideDir,
                                    const std::string& executableDir,
                                    const std::string& sourceDataDir);

// The folder holding the running executable, absolute, without a trailing "/"; empty if unknown.
std::string executableDirectory();

// The data/ folder of the source tree this program was built from (a build-time constant).
std::string sourceTreeDataDirectory();
