// Command-line parsing for the desktop shell; main thread, once at start-up.
#include "platform/desktop/ShellOptions.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string_view>

namespace {

// kMaxViewSide bounds each side given to --size, which also keeps width * 3 and height * 4 in
// checkScript far from int overflow (8192 * 4 = 32768). kMaxScale and kMaxFrames bound --scale and
// --frames.
constexpr int kMaxViewSide = 8192;
constexpr int kMaxScale = 4;
constexpr int kMaxFrames = 10'000'000;

// The whole text as one number, nothing before or after it.
template <typename Number>
bool parseNumber(std::string_view text, Number& out) {
    // from_chars accepts no leading blanks and no '+', so " 5" and "+5" fail. Checking ptr == end
    // rejects trailing text such as "5x". A value out of the type's range gives an error code, so
    // it fails too. For floats it accepts "inf" and "nan", which is why the tap parsers also check
    // isfinite.
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return !text.empty() && ec == std::errc() && ptr == end;
}

bool parseInt(std::string_view text, int& out) {
    return parseNumber(text, out);
}
bool parseFloat(std::string_view text, float& out) {
    return parseNumber(text, out);
}

// "WxH", both sides positive.
bool parseSize(std::string_view text, int& width, int& height) {
    // The text is split at the first 'x': "960x540" gives 960 and 540, while "960x540x2" fails
    // because "540x2" is not a number. A capital "X" is not accepted.
    const size_t x = text.find('x');
    return x != std::string_view::npos && parseInt(text.substr(0, x), width) &&
           parseInt(text.substr(x + 1), height) && width > 0 && height > 0 &&
           width <= kMaxViewSide && height <= kMaxViewSide;
}

// "FRAME:X,Y"
bool parseTap(std::string_view text, ScriptedTap& tap) {
    // "30:480,270" gives frame 30 at (480, 270). The frame's range is checked later, in
    // checkScript, because --frames may come after --tap.
    const size_t colon = text.find(':');
    if (colon == std::string_view::npos || !parseInt(text.substr(0, colon), tap.frame)) {
        return false;
    }
    const std::string_view point = text.substr(colon + 1);
    const size_t comma = point.find(',');
    return comma != std::string_view::npos && parseFloat(point.substr(0, comma), tap.x) &&
           parseFloat(point.substr(comma + 1), tap.y) && std::isfinite(tap.x) &&
           std::isfinite(tap.y);
}

// Splits at runs of blanks (spaces, tabs, a carriage return before the line's end).
std::vector<std::string_view> words(std::string_view line) {
    constexpr std::string_view kBlanks = " \t\r";
    std::vector<std::string_view> found;
    // "  30 480\t270\r" gives "30", "480" and "270". On the last word, find_first_of returns npos,
    // which min turns into the line's end.
    for (size_t start = line.find_first_not_of(kBlanks); start != std::string_view::npos;) {
        const size_t end = std::min(line.find_first_of(kBlanks, start), line.size());
        found.push_back(line.substr(start, end - start));
        start = line.find_first_not_of(kBlanks, end);
    }
    return found;
}

// "FRAME X Y", a comment from '#' on; a line of blanks or comment only gives no tap.
bool parseTapLine(std::string_view line, std::optional<ScriptedTap>& tap) {
    // The comment is cut off before splitting, so "30 480 270 # start" still gives three words.
    // Resetting `tap` first makes a blank line report no tap.
    const std::vector<std::string_view> parts = words(line.substr(0, line.find('#')));
    tap.reset();
    if (parts.empty()) {
        return true;
    }
    ScriptedTap read;
    // Any int frame and any finite coordinates, negative ones included, pass here. The frame's
    // range is checked by checkScript.
    if (parts.size() != 3 || !parseInt(parts[0], read.frame) || !parseFloat(parts[1], read.x) ||
        !parseFloat(parts[2], read.y) || !std::isfinite(read.x) || !std::isfinite(read.y)) {
        return false;
    }
    tap = read;
    return true;
}

// Appends the taps of a file, one "FRAME X Y" a line.
bool readTapsFile(const std::string& path, std::vector<ScriptedTap>& taps, std::string& error) {
    std::ifstream file(path);
    if (!file) {
        error = "--taps " + path + ": the file cannot be read";
        return false;
    }
    std::string line;
    // Line numbers count from 1. Each tap keeps its file and line in `origin`, so checkScript can
    // name the line when its frame is out of range.
    for (int number = 1; std::getline(file, line); ++number) {
        std::optional<ScriptedTap> tap;
        if (!parseTapLine(line, tap)) {
            error = "--taps " + path + " line " + std::to_string(number) +
                    ": expected FRAME X Y, e.g. 30 480 270";
            return false;
        }
        if (tap) {
            tap->origin = path + " line " + std::to_string(number);
            taps.push_back(*tap);
        }
    }
    // getline ends the loop on both end-of-file and a read error, so bad() is checked to tell a
    // failed read from a normal end.
    if (file.bad()) {
        error = "--taps " + path + ": the file cannot be read";
        return false;
    }
    return true;
}

// "FRAME:path.png"
bool parseShot(std::string_view text, ScriptedShot& shot) {
    // Only the first colon splits the text, so "120:a:b.png" writes to "a:b.png". Only an empty
    // path is rejected here.
    const size_t colon = text.find(':');
    if (colon == std::string_view::npos || !parseInt(text.substr(0, colon), shot.frame)) {
        return false;
    }
    shot.path = std::string(text.substr(colon + 1));
    return !shot.path.empty();
}

// Two ASCII letters, as the game's language codes are.
bool isLanguageCode(std::string_view text) {
    // The cast to unsigned char keeps a negative char away from isalpha, whose behaviour for
    // negative values other than EOF is undefined.
    return text.size() == 2 && std::isalpha(static_cast<unsigned char>(text[0])) &&
           std::isalpha(static_cast<unsigned char>(text[1]));
}

std::string lowerCase(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        // This uses the same unsigned char cast as isLanguageCode, so "PT" becomes "pt".
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return out;
}

// Checks that only make sense once every argument has been read.
bool checkScript(const ShellOptions& options, std::string& error) {
    // This check runs after every argument has been read, because --headless may come after --tap
    // or --shot.
    if (!options.headless &&
        (!options.taps.empty() || !options.shots.empty() || options.fast || options.seed)) {
        error = "--tap, --taps, --shot, --seed and --fast need --headless";
        return false;
    }
    // The checks run in order: landscape, then the minimum size, then 4:3. So 200x300 is reported
    // as not landscape, and 200x150 as too small.
    if (options.width < options.height) {
        error = "the view is landscape: --size needs a width at least as large as the height";
        return false;
    }
    const std::string size = std::to_string(options.width) + "x" + std::to_string(options.height);
    if (options.width < kMinViewWidth || options.height < kMinViewHeight) {
        error = "--size " + size + ": the screens need a view of at least " +
                std::to_string(kMinViewWidth) + "x" + std::to_string(kMinViewHeight) +
                " points, e.g. 960x540 (16:9) or 720x540 (4:3)";
        return false;
    }
    // Narrower than 4:3, the screens' sides would fall outside the view.
    if (options.width * 3 < options.height * 4) {
        error = "--size " + size +
                ": the screens need a view at least 4:3 wide (the width at least 4/3 of the "
                "height), e.g. 960x540 (16:9) or 720x540 (4:3)";
        return false;
    }
    for (const ScriptedTap& tap : options.taps) {
        // Frame 1 is drawn during start-up, before any input is read.
        if (tap.frame < 2 || tap.frame > options.frames) {
            const std::string where = tap.origin.empty() ? "--tap" : "--taps " + tap.origin + ":";
            error = where + " frame " + std::to_string(tap.frame) + " is outside 2.." +
                    std::to_string(options.frames);
            return false;
        }
    }
    for (const ScriptedShot& shot : options.shots) {
        if (shot.frame < 1 || shot.frame > options.frames) {
            error = "--shot frame " + std::to_string(shot.frame) + " is outside 1.." +
                    std::to_string(options.frames);
            return false;
        }
    }
    return true;
}

}  // namespace

// Each option that takes a value consumes the next argument. A repeated size, scale, frames, data,
// language or seed option keeps its last value, and taps and shots accumulate. The first error
// returns nothing, with `error` set.
std::optional<ShellOptions> parseShellOptions(int argc, const char* const* argv,
                                              std::string& error) {
    ShellOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // The next argument is read as a value before it is known whether `arg` takes one; flags
        // ignore it.
        const bool hasValue = i + 1 < argc;
        const std::string_view value = hasValue ? std::string_view(argv[i + 1]) : "";
        auto needsValue = [&](std::string_view name) {
            if (!hasValue) {
                error = std::string(name) + " needs a value";
            }
            return hasValue;
        };
        // The lambda returns std::nullopt_t, which converts to an empty
        // std::optional<ShellOptions> at each `return bad(...)`.
        auto bad = [&](std::string_view name, std::string_view expected) {
            error = std::string(name) + " " + std::string(value) + ": expected " +
                    std::string(expected);
            return std::nullopt;
        };

        if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--fullscreen") {
            options.fullscreen = true;
        } else if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--fast") {
            options.fast = true;
        } else if (arg == "--check-options") {
            options.checkOnly = true;
        } else if (arg == "--data" || arg == "--size" || arg == "--scale" || arg == "--frames" ||
                   arg == "--tap" || arg == "--taps" || arg == "--shot" || arg == "--seed" ||
                   arg == "--language") {
            if (!needsValue(arg)) {
                return std::nullopt;
            }
            // Skipping the value keeps it from being read as an option. This also means a value
            // may start with "--": "--data --help" takes "--help" as the folder.
            ++i;
            if (arg == "--data") {
                // Only emptiness is checked here. readCommandLine checks afterwards whether the
                // folder exists.
                options.dataDir = std::string(value);
                if (options.dataDir.empty()) {
                    return bad(arg, "a folder");
                }
            } else if (arg == "--language") {
                if (!isLanguageCode(value)) {
                    return bad(arg, "a two-letter language code, e.g. pt, es or en");
                }
                options.language = lowerCase(value);
            } else if (arg == "--size") {
                // This rejects a malformed or out-of-range size only. Landscape, the minimum size
                // and the 4:3 limit wait for checkScript.
                if (!parseSize(value, options.width, options.height)) {
                    return bad(arg, "WIDTHxHEIGHT in points, e.g. 960x540 or 720x540");
                }
            } else if (arg == "--scale") {
                if (!parseInt(value, options.scale) || options.scale < 1 ||
                    options.scale > kMaxScale) {
                    return bad(arg, "a whole number of pixels per point from 1 to 4");
                }
            } else if (arg == "--frames") {
                if (!parseInt(value, options.frames) || options.frames < 1 ||
                    options.frames > kMaxFrames) {
                    return bad(arg, "a positive number of frames");
                }
            } else if (arg == "--tap") {
                ScriptedTap tap;
                if (!parseTap(value, tap)) {
                    return bad(arg, "FRAME:X,Y, e.g. 30:480,270");
                }
                options.taps.push_back(tap);
            } else if (arg == "--taps") {
                // The file's taps are appended at this point, so they keep their order among the
                // --tap arguments.
                if (!readTapsFile(std::string(value), options.taps, error)) {
                    return std::nullopt;
                }
            } else if (arg == "--seed") {
                // The optional lets a seed of 0 count as a replay, apart from giving no seed at
                // all.
                std::uint32_t seed = 0;
                if (!parseNumber(value, seed)) {
                    return bad(arg, "a whole number from 0 to 4294967295");
                }
                options.seed = seed;
            } else {
                // --shot is the only option left in the valued group that is not handled above.
                ScriptedShot shot;
                if (!parseShot(value, shot)) {
                    return bad(arg, "FRAME:PATH.png, e.g. 120:shot.png");
                }
                options.shots.push_back(shot);
            }
        } else {
            // Any other argument, positional ones included, stops the parse.
            error = "unknown option " + std::string(arg);
            return std::nullopt;
        }
    }
    // With --help, checkScript is skipped, so "--help --size 10x10" still prints the usage.
    if (options.help) {
        return options;
    }
    if (!checkScript(options, error)) {
        return std::nullopt;
    }
    return options;
}

std::string systemLanguage(const char* lcAll, const char* lcMessages, const char* lang) {
    // The first variable that is set decides on its own. If it names no language, the loop breaks
    // rather than trying the next one. For example, LC_MESSAGES="C" with LANG="pt_BR.UTF-8" gives
    // "en".
    for (const char* value : {lcAll, lcMessages, lang}) {
        if (value == nullptr || value[0] == '\0') {
            continue;
        }
        // The first variable set decides, as it does for every program's messages.
        const std::string_view setting(value);
        // Two letters must be followed by the end of the value or '_', '.' or '@'. So
        // "pt_BR.UTF-8" gives "pt" and "sr@latin" gives "sr", while "POSIX" fails on its third
        // character and "C.UTF-8" on its first two.
        if (setting.size() >= 2 && isLanguageCode(setting.substr(0, 2)) &&
            (setting.size() == 2 || setting[2] == '_' || setting[2] == '.' || setting[2] == '@')) {
            return lowerCase(setting.substr(0, 2));
        }
        break;
    }
    return "en";
}

std::string systemLanguage() {
    // getenv returns null for an unset variable, which the three-argument form skips like an empty
    // one.
    return systemLanguage(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"));
}

std::string shellUsage(const char* programName) {
    std::string text = "Usage: ";
    text += programName;
    // The raw string keeps the text's line breaks and indentation as written. The examples below
    // repeat the program's name at the start of each line.
    text += R"( [options]

Runs the game in a window. Mouse clicks and touch screens act as touches.

Window:
  --size WxH        the view in points (default 960x540; 720x540 is 4:3), at least
                    240x180 and at least 4:3 wide
  --scale N         pixels per point, 1 to 4 (default 1): a larger window, same game view
  --fullscreen      fill the screen; the view keeps its height in points
  --data DIR        read the game's files from DIR instead of the data/ folder found
                    beside the program or in the source tree
  --language XX     the game's language: pt or es have texts of their own, any other code
                    shows the international ones (default: the system's, from LC_ALL,
                    LC_MESSAGES or LANG)

Headless run (no display needed: CI, servers, or a look at the game from a terminal):
  --headless        draw off screen with SDL's offscreen driver, without a window
  --frames N        frames to run before ending (default 600, ten seconds); frame 1 is the
                    one drawn right after start-up
  --tap F:X,Y       touch the view at (X, Y) points from its top-left just before frame F
                    and let go just before frame F+1; repeat for more taps (F from 2)
  --shot F:PATH     write the picture of frame F to PATH as a PNG; repeatable
  --fast            run the frames back to back instead of every 1/60 s; either way a
                    resource group loading in the background completes at the same frame
  --taps FILE       taps read from FILE, one "F X Y" a line, as --tap F:X,Y; a '#' starts a
                    comment; a bad line stops the run with its number
  --seed N          replay: the random draws start from N (0 to 4294967295) and the game's
                    clocks move exactly 1/60 s a frame, so the same N, taps and options
                    give the same frames, pixel for pixel, on the same machine

  --check-options   only check the other options: say what is wrong with them (status 2)
                    or nothing (status 0), and end without running the game
  --help            this text

Examples:
  )";
    text += programName;
    text += " --size 720x540\n  ";
    text += programName;
    text += " --headless --frames 180 --tap 90:480,270 --shot 180:game.png\n  ";
    text += programName;
    text += " --headless --fast --seed 7 --taps taps.txt --shot 600:replay.png\n";
    return text;
}
