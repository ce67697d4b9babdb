// The desktop shell's command line: window size, fullscreen, the resource folder and the headless
// run (frame count, scripted taps, screenshots, the seed of a replay). Parsed once on the main
// thread at start-up.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// A tap replayed in a headless run: pressed just before frame `frame` runs and released just
// before the frame after it, at (x, y) in points from the top-left of the view.
struct ScriptedTap {
    int frame = 0;
    float x = 0.0f;
    float y = 0.0f;
    // Where it was given, for messages: empty for --tap, "FILE line N" for a line of --taps.
    std::string origin;
};

// A screenshot of a headless run: the picture of frame `frame`, written as a PNG file at `path`.
struct ScriptedShot {
    int frame = 0;
    std::string path;
};

// The smallest view the screens are laid out for, in points: a third of their design height, and
// no narrower than 4:3.
inline constexpr int kMinViewWidth = 240;
inline constexpr int kMinViewHeight = 180;

struct ShellOptions {
    // The view in points, landscape, at least kMinViewWidth x kMinViewHeight and at least 4:3.
    // 960x540 is the 16:9 default; 720x540 gives a 4:3 screen.
    int width = 960;
    int height = 540;
    // Pixels per point of the window (1 or more); the game still sees `width` x `height` points.
    int scale = 1;
    bool fullscreen = false;
    // Resource folder given on the command line; empty means "find it" (see ResourceRoot.h).
    std::string dataDir;
    // The two-letter language code the game starts with; empty means the system's
    // (systemLanguage).
    std::string language;

    bool headless = false;
    // Frames a headless run draws before it ends; frames are numbered from 1, the first one
    // drawn right after init.
    int frames = 600;
    // In a headless run, frames follow each other at once instead of every 1/60 s.
    bool fast = false;
    // From --tap and the lines of --taps files, in the order given.
    std::vector<ScriptedTap> taps;
    std::vector<ScriptedShot> shots;
    // Set for a replay: the same seed and taps give the same frames, pixel for pixel. The random
    // draws start from it and every clock the game reads moves exactly 1/60 s a frame (see
    // DesktopShell).
    std::optional<std::uint32_t> seed;

    bool help = false;
    // --check-options: the command line is only checked; the game does not run.
    bool checkOnly = false;
};

// Reads the arguments after argv[0], and the files of taps they name. Returns the options, or
// nothing with `error` set to a one-line explanation when an argument is unknown, malformed or out
// of range, or a taps file cannot be read or has a bad line (its number is given).
std::optional<ShellOptions> parseShellOptions(int argc, const char* const* argv,
                                              std::string& error);

// The language of the user's locale settings: the first of LC_ALL, LC_MESSAGES and LANG that is
// set and names a language, as its two lower-case letters ("pt_BR.UTF-8" gives "pt"); "en" when
// none does (unset, "C" or "POSIX"). The arguments are those variables' values, null for unset.
std::string systemLanguage(const char* lcAll, const char* lcMessages, const char* lang);
// The same from the environment.
std::string systemLanguage();

// The text --help prints: every option, what the headless run is for, and examples.
std::string shellUsage(const char* programName);
