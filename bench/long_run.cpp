// The long runs: the whole game in its headless shell, each city played by the scripted player for
// a stretch of game time at full speed (a restart at every game over), watching the process's
// resident memory, the scene's node count, every level chunk's entity count and the log. The
// figures are printed per city; the exit status is 1 when a bound is broken. bench/long_runs.sh
// runs it for 30 minutes a city; the tests run a short one.
//
// With --tour FOLDER it plays a short road instead, for the replay test: in each city a pause,
// a special and a game over, then back to the title. It writes the taps it gave as a taps file
// (FOLDER/taps.txt), the frames it pictured (FOLDER/shots.txt, one frame a line) and their pictures
// (FOLDER/live_<frame>.png), so that a replay of the taps with the same seed can be compared.
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "bench/support/GameHarness.h"
#include "bench/support/GamePilot.h"
#include "engine/core/Log.h"
#include "engine/scene/Sprite.h"
#include "game/front/App.h"
#include "game/front/Main.h"
#include "game/front/ingame/Game.h"
#include "game/front/ingame/GameHUD.h"
#include "game/world/level/ChunkSequencer.h"
#include "game/world/level/StageChunk.h"
#include "game/world/progress/PlayerStats.h"
#include "game/world/stage/RunStats.h"
#include "game/world/stage/Stage.h"
#include "platform/desktop/DesktopShell.h"
#include "platform/desktop/FramePixels.h"

namespace {

using MakoBench::GameHarness;
using MakoBench::GamePilot;

constexpr int kFramesPerMinute = 3600;
const char* const kCityNames[] = {"rio", "saopaulo", "brasilia", "manaus"};

// Resident memory may grow by less than this after a city's first minute.
constexpr double kRssGrowthLimitMb = 2.0;
// Log lines that tell of a fault: something missing, failed, refused or out of place.
const std::regex kErrorLine(
    R"(error|fail|cannot|could not|not found|missing|ignored|dropped|invalid|corrupt|warning)",
    std::regex::icase);

struct Options {
    double minutes = 30.0;
    std::vector<int> cities{0, 1, 2, 3};
    int width = 960;
    int height = 540;
    std::uint32_t seed = 1;
    std::string store;
    std::string tour;
};

const char* const kUsage =
    "usage: long_run [--minutes M] [--cities 0,1,2,3] [--size WxH] [--seed N] [--store DIR]\n"
    "                [--tour FOLDER]\n"
    "  --minutes M   game time per city (default 30), at 60 frames a second\n"
    "  --cities L    the cities played, by card (0 Rio de Janeiro .. 3 Manaus)\n"
    "  --size WxH    the view in points (default 960x540)\n"
    "  --seed N      the replay seed the run is played with (default 1)\n"
    "  --store DIR   the player's record's folder (default: a new temporary one)\n"
    "  --tour DIR    play the replay test's road instead and write its taps and pictures\n";

bool parse(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        if (value == nullptr) {
            return false;
        }
        ++i;
        if (arg == "--minutes") {
            options.minutes = std::atof(value);
        } else if (arg == "--cities") {
            options.cities.clear();
            std::stringstream list(value);
            for (std::string card; std::getline(list, card, ',');) {
                const int city = std::atoi(card.c_str());
                if (city < 0 || city > 3) {
                    return false;
                }
                options.cities.push_back(city);
            }
        } else if (arg == "--size") {
            if (std::sscanf(value, "%dx%d", &options.width, &options.height) != 2) {
                return false;
            }
        } else if (arg == "--seed") {
            options.seed = static_cast<std::uint32_t>(std::strtoul(value, nullptr, 10));
        } else if (arg == "--store") {
            options.store = value;
        } else if (arg == "--tour") {
            options.tour = value;
        } else {
            return false;
        }
    }
    return options.minutes > 0.0 && !options.cities.empty();
}

double residentMb() {
    long pages = 0;
    long resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) {
            resident = 0;
        }
        std::fclose(statm);
    }
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1048576.0;
}

int nodeCount(const Mako::Sprite& node) {
    int count = 1;
    for (const Mako::Sprite* child : node.children()) {
        count += nodeCount(*child);
    }
    return count;
}

// Every level chunk of the stage with its entity count.
std::map<const Runa::StageChunk*, std::size_t> chunkEntities(const Runa::Stage& stage) {
    std::map<const Runa::StageChunk*, std::size_t> counts;
    using Runa::ChunkRole;
    for (ChunkRole role : {ChunkRole::Easy, ChunkRole::Medium, ChunkRole::Hard, ChunkRole::Special,
                           ChunkRole::Can, ChunkRole::Bottle}) {
        for (const auto& chunk : stage.sequencer().pool(role).chunks) {
            counts[chunk.get()] = chunk->entityCount();
        }
    }
    return counts;
}

// The game's log, kept in a file while the game writes to standard output, then read back.
class LogCapture {
  public:
    LogCapture() {
        std::fflush(stdout);
        console_ = dup(STDOUT_FILENO);
        file_ = std::tmpfile();
        if (file_ != nullptr) {
            dup2(fileno(file_), STDOUT_FILENO);
        }
    }
    // Standard output back on the console; the lines written meanwhile.
    std::vector<std::string> end() {
        std::fflush(stdout);
        dup2(console_, STDOUT_FILENO);
        std::vector<std::string> lines;
        if (file_ == nullptr) {
            return lines;
        }
        std::rewind(file_);
        char buffer[4096];
        std::string line;
        while (std::fgets(buffer, sizeof buffer, file_) != nullptr) {
            line += buffer;
            if (!line.empty() && line.back() == '\n') {
                line.pop_back();
                lines.push_back(line);
                line.clear();
            }
        }
        std::fclose(file_);
        file_ = nullptr;
        return lines;
    }

  private:
    int console_ = -1;
    std::FILE* file_ = nullptr;
};

struct CityFigures {
    int city = 0;
    int frames = 0;
    int gameOvers = 0;
    double rssAtMinuteMb = 0.0;
    double rssAtEndMb = 0.0;
    int nodesFirstMinute = 0;
    int nodesMax = 0;
    std::size_t chunks = 0;
    std::size_t entitiesMax = 0;
    // Chunks whose entity count ever differed from the one they were built with.
    int chunksChanged = 0;
    // At the end of every minute: resident memory and the most nodes of that minute.
    std::vector<std::pair<double, int>> minutes;
};

// One city played for `frames` frames of game time.
bool playCity(GamePilot& pilot, int city, int frames, CityFigures& figures) {
    figures.city = city;
    if (!pilot.startRun(city) || !pilot.pauseAndResume()) {
        return false;
    }
    const int gameOversBefore = pilot.gameOvers();
    Runa::Game& run = pilot.session();
    const auto built = chunkEntities(*run.stage());
    figures.chunks = built.size();
    std::map<const Runa::StageChunk*, bool> changed;
    const Mako::Sprite& root = *pilot.menus().root();
    int minuteNodes = 0;
    for (int frame = 1; frame <= frames; ++frame) {
        pilot.playFrame();
        const int nodes = nodeCount(root);
        figures.nodesMax = std::max(figures.nodesMax, nodes);
        minuteNodes = std::max(minuteNodes, nodes);
        if (frame % kFramesPerMinute == 0) {
            figures.minutes.emplace_back(residentMb(), minuteNodes);
            minuteNodes = 0;
        }
        if (frame <= kFramesPerMinute) {
            figures.nodesFirstMinute = figures.nodesMax;
        }
        if (frame == std::min(kFramesPerMinute, frames)) {
            figures.rssAtMinuteMb = residentMb();
        }
        // Every chunk, every second: their things come and go only with the stage.
        if (frame % 60 == 0 && run.stage() != nullptr) {
            for (const auto& [chunk, count] : chunkEntities(*run.stage())) {
                figures.entitiesMax = std::max(figures.entitiesMax, count);
                const auto first = built.find(chunk);
                if (first == built.end() || first->second != count) {
                    changed[chunk] = true;
                }
            }
        }
    }
    figures.rssAtEndMb = residentMb();
    figures.frames = frames;
    figures.gameOvers = pilot.gameOvers() - gameOversBefore;
    figures.chunksChanged = static_cast<int>(changed.size());
    return pilot.exitToTitle();
}

// The replay test's road in one city: a pause, play until a special has started, then no more
// jumps until the game over, and out through the game-over screen. Pictures: the pause screen, the
// cut-in and the game-over screen.
bool tourCity(GamePilot& pilot, int city, std::vector<int>& shots, GameHarness& harness) {
    constexpr int kMaxRunFrames = 20000;
    if (!pilot.startRun(city)) {
        return false;
    }
    Runa::Game& run = pilot.session();
    harness.tapButton(*run.hud().pauseButton());
    if (!pilot.runUntil([&] { return pilot.pauseScreenReady(); }, 300, "no pause screen")) {
        return false;
    }
    shots.push_back(harness.framesDrawn() + 1);
    harness.frame();
    harness.tapButton(*run.hud().resumeButton());
    if (!pilot.runUntil([&] { return !run.paused(); }, 300, "the pause never ended")) {
        return false;
    }
    pilot.jumping = true;
    const int gameOvers = pilot.gameOvers();
    for (int frame = 0; run.specialCountdown() == 0; ++frame) {
        if (frame == kMaxRunFrames || pilot.gameOvers() != gameOvers) {
            std::fprintf(stderr, "long_run: no special in city %d before a game over\n", city);
            return false;
        }
        pilot.playFrame();
    }
    // Into the cut-in.
    for (int i = 0; i < 20; ++i) {
        pilot.playFrame();
    }
    shots.push_back(harness.framesDrawn() + 1);
    pilot.jumping = false;
    for (int frame = 0; !pilot.gameOverReady(); ++frame) {
        if (frame == kMaxRunFrames) {
            std::fprintf(stderr, "long_run: the run in city %d never ended\n", city);
            return false;
        }
        pilot.playFrame();
    }
    shots.push_back(harness.framesDrawn() + 1);
    pilot.jumping = true;
    return pilot.exitToTitle();
}

int tour(GameHarness& harness, GamePilot& pilot, const Options& options) {
    std::vector<int> shots;
    std::vector<int> shotsTaken;
    harness.shell().view().setFrameObserver([&](int frame) {
        if (std::find(shots.begin(), shots.end(), frame) == shots.end()) {
            return;
        }
        writePng(readFramePixels(harness.shell().view().geometry()),
                 options.tour + "/live_" + std::to_string(frame) + ".png");
        shotsTaken.push_back(frame);
    });
    for (int city : options.cities) {
        if (!tourCity(pilot, city, shots, harness)) {
            std::fprintf(stderr, "long_run: tour of city %d: %s\n", city, pilot.problem().c_str());
            return 1;
        }
    }
    std::ofstream(options.tour + "/taps.txt") << harness.tapsText();
    std::ofstream list(options.tour + "/shots.txt");
    for (int frame : shotsTaken) {
        list << frame << "\n";
    }
    list << "# frames " << harness.framesDrawn() << "\n";
    return shotsTaken.size() == shots.size() ? 0 : 1;
}

void printFigures(const std::vector<CityFigures>& all) {
    std::printf("%-9s %7s %5s %9s %9s %7s %10s %9s %6s %12s %8s\n", "city", "frames", "overs",
                "rss@1min", "rss@end", "growth", "nodes@1min", "nodesMax", "chunks", "entitiesMax",
                "changed");
    for (const CityFigures& f : all) {
        std::printf("%-9s %7d %5d %8.1fM %8.1fM %6.2fM %10d %9d %6zu %12zu %8d\n",
                    kCityNames[f.city], f.frames, f.gameOvers, f.rssAtMinuteMb, f.rssAtEndMb,
                    f.rssAtEndMb - f.rssAtMinuteMb, f.nodesFirstMinute, f.nodesMax, f.chunks,
                    f.entitiesMax, f.chunksChanged);
    }
    for (const CityFigures& f : all) {
        std::printf("%s, each minute (resident memory / most nodes):", kCityNames[f.city]);
        for (const auto& [rss, nodes] : f.minutes) {
            std::printf(" %.1fM/%d", rss, nodes);
        }
        std::printf("\n");
    }
}

}  // namespace

int main(int argc, char** argv) {
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    Options options;
    if (!parse(argc, argv, options)) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    std::string store = options.store;
    if (store.empty()) {
        char folder[] = "/tmp/runa-long-run-XXXXXX";
        if (mkdtemp(folder) == nullptr) {
            std::perror("long_run: mkdtemp");
            return 1;
        }
        store = folder;
    }

    LogCapture log;
    GameHarness harness(
        {store, options.seed, options.width, options.height, "en", !options.tour.empty()});
    GamePilot pilot(harness);
    int status = 0;
    std::vector<CityFigures> figures;
    if (!pilot.toTitle()) {
        status = 1;
    } else if (!options.tour.empty()) {
        status = tour(harness, pilot, options);
    } else {
        // Every city open, as after a few thousand seeds. (A tour's record comes from its
        // store, as its replay's does.)
        Runa::PlayerStats::setUnlockLevel(3);
        const int frames = static_cast<int>(options.minutes * kFramesPerMinute);
        for (int city : options.cities) {
            CityFigures city_figures;
            if (!playCity(pilot, city, frames, city_figures)) {
                status = 1;
                break;
            }
            figures.push_back(city_figures);
        }
    }
    const std::vector<std::string> lines = log.end();

    if (!pilot.problem().empty()) {
        std::fprintf(stderr, "long_run: %s (frame %d)\n", pilot.problem().c_str(),
                     harness.framesDrawn());
    }
    printFigures(figures);
    int errors = 0;
    for (const std::string& line : lines) {
        if (std::regex_search(line, kErrorLine)) {
            std::printf("log: %s\n", line.c_str());
            ++errors;
        }
    }
    std::printf("%zu log lines, %d telling of a fault\n", lines.size(), errors);
    for (const CityFigures& f : figures) {
        const bool grew =
            f.frames > kFramesPerMinute && f.rssAtEndMb - f.rssAtMinuteMb >= kRssGrowthLimitMb;
        if (grew || f.chunksChanged > 0) {
            std::printf("%s: %s\n", kCityNames[f.city],
                        grew ? "resident memory grew after the first minute"
                             : "a chunk's things changed in number");
            status = 1;
        }
    }
    if (errors > 0) {
        status = 1;
    }
    std::fflush(stdout);
    std::fflush(stderr);
    std::_Exit(status);
}
