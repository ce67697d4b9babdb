// Resource root discovery for the desktop shell; main thread, once at start-up.
#include "platform/desktop/ResourceRoot.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// The error_code overload of is_directory makes a missing or unreadable path give false instead of
// throwing. An empty path is answered false without asking the filesystem.
bool isDirectory(const fs::path& path) {
    std::error_code ec;
    return !path.empty() && fs::is_directory(path, ec);
}

// Absolute, without "." or ".." parts, ending in "/": file names are appended with no separator.
std::string asRoot(const fs::path& dir) {
    std::error_code ec;
    // weakly_canonical resolves the part of the path that exists and normalises the rest, which
    // removes "." and ".." parts. Both calls share `ec`, and if it ends up set, the plain absolute
    // path is used unnormalised.
    fs::path absolute = fs::weakly_canonical(fs::absolute(dir, ec), ec);
    if (ec) {
        absolute = fs::absolute(dir);
    }
    std::string root = absolute.string();
    // The separator is added only when missing: "/opt/game/data" becomes "/opt/game/data/", while
    // "/" stays as it is.
    if (root.empty() || root.back() != '/') {
        root += '/';
    }
    return root;
}

}  // namespace

ResourceRootChoice findResourceRoot(const std::string& overrideDir,
                                    const std::string& executableDir,
                                    const std::string& sourceDataDir) {
    // A given override is never replaced by the later candidates. If it is not a folder, the root
    // stays empty, and the caller treats that as a bad command line.
    if (!overrideDir.empty()) {
        if (isDirectory(overrideDir)) {
            return {asRoot(overrideDir), ""};
        }
        return {"", "--data " + overrideDir + ": no such folder"};
    }
    // An empty executableDir means the executable's folder is unknown, so the installed candidate
    // is skipped.
    if (!executableDir.empty()) {
        const fs::path installed = fs::path(executableDir) / "data";
        if (isDirectory(installed)) {
            return {asRoot(installed), ""};
        }
    }
    if (isDirectory(sourceDataDir)) {
        return {asRoot(sourceDataDir), ""};
    }
    // The source-tree folder is returned even though it does not exist, so the root is never empty
    // here; only `problem` reports the failure.
    return {asRoot(sourceDataDir), "no data folder beside the program (" + executableDir +
                                       "/data) nor in the source tree (" + sourceDataDir +
                                       "); give one with --data DIR"};
}

std::string executableDirectory() {
    std::error_code ec;
    // On Linux, /proc/self/exe is a symlink to the running executable. For example,
    // "/usr/games/runa" gives "/usr/games". A failed read gives an empty string instead of
    // throwing.
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : exe.parent_path().string();
}

std::string sourceTreeDataDirectory() {
    // MAKO_SOURCE_DATA_DIR has to be defined as a string at compile time, or this file does not
    // build.
    return MAKO_SOURCE_DATA_DIR;
}
