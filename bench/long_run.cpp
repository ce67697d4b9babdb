// The long runs: the whole game in its headless shell, each city played by the scripted player for
// a stretch of game time at full speed (a restart at every game over), watching the process's
// resident memory, the scene's node count, every level chunk's entity count and the log. The
// figures are printed per city; the exit status is 1 when a bound is broken. bench/long_runs.sh
// runs it for 30 minutes a city; the tests run a short one.
//
// With --tour FOLDER it plays a short road instead, for the replay test: in each city a pause,
// a special and a game over, then back to the title. It writes the taps it gave as a taps file
// (FOLDER/taps.txt), the frames it pictured (FOLDER/shots.txt, one frame a line) and their pictures
// (FOLDER/live_<frame>.png), so that a replay of the taps with the same seed can be compared. The
// same bounds are kept on the way: this is the tests' short long run.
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
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kJudgeMemory = false;
#else
constexpr bool kJudgeMemory = true;
#endif

// Resident memory may grow by less than this after a city's first minute (builds without the
// sanitizers, whose allocator holds freed blocks back for a while).
constexpr double kRssGrowthLimitMb = 2.0;
// The scene's nodes: a full party of forty with its effects over a screen of chunks comes to some
// 6,500; a node left behind every frame would pass this within minutes.
constexpr int kMostNodes = 10000;
// The seeds a rain keeps over a chunk at one time: a few dozen, each gone when it lands.
constexpr std::size_t kMostExtraThings = 200;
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
    // The most things a chunk on the ground held beyond those of its file.
    std::size_t extraMax = 0;
    // Chunks that held more things than their file's (beyond a rain's seeds), and how.
    int chunksChanged = 0;
    std::vector<std::string> changes;
    // At the end of every minute: resident memory and the most nodes of that minute.
    std::vector<std::pair<double, int>> minutes;
};

// A city's frames watched: resident memory, the scene's nodes and every chunk's things.
class CityWatch {
  public:
    CityWatch(GamePilot& pilot, CityFigures& figures)
        : pilot_(pilot),
          figures_(figures),
          built_(chunkEntities(*pilot.session().stage())),
          gameOversBefore_(pilot.gameOvers()) {
        figures_.chunks = built_.size();
        for (const auto& [chunk, count] : built_) {
            figures_.entitiesMax = std::max(figures_.entitiesMax, count);
        }
    }

    // After each frame of the city's runs, numbered from 1.
    void frame(int frame) {
        ++frames_;
        const int nodes = nodeCount(*pilot_.menus().root());
        figures_.nodesMax = std::max(figures_.nodesMax, nodes);
        minuteNodes_ = std::max(minuteNodes_, nodes);
        if (frame % kFramesPerMinute == 0) {
            figures_.minutes.emplace_back(residentMb(), minuteNodes_);
            minuteNodes_ = 0;
        }
        if (frame <= kFramesPerMinute) {
            figures_.nodesFirstMinute = figures_.nodesMax;
            figures_.rssAtMinuteMb = residentMb();
        }
        // Every chunk, every second: a chunk off the ground holds the things of its file, and one
        // on it only a few more (the seeds a rain drops over it, gone when they land or with it).
        const Runa::Stage* stage = pilot_.session().stage();
        if (frame % 60 == 0 && stage != nullptr) {
            const auto& active = stage->sequencer().active();
            for (const auto& [chunk, count] : chunkEntities(*stage)) {
                const std::size_t file = built_.at(chunk);
                const bool onGround =
                    std::find(active.begin(), active.end(), chunk) != active.end();
                figures_.extraMax = std::max(figures_.extraMax, count > file ? count - file : 0);
                if ((onGround ? count <= file + kMostExtraThings : count == file) ||
                    changed_[chunk]) {
                    continue;
                }
                changed_[chunk] = true;
                figures_.changes.push_back(chunk->name + (onGround ? " on" : " off") +
                                           " the ground had " + std::to_string(count) +
                                           " things instead of " + std::to_string(file) +
                                           " at frame " + std::to_string(frame));
            }
        }
    }

    void end() {
        figures_.rssAtEndMb = residentMb();
        figures_.frames = frames_;
        figures_.gameOvers = pilot_.gameOvers() - gameOversBefore_;
        figures_.chunksChanged = static_cast<int>(changed_.size());
    }

  private:
    GamePilot& pilot_;
    CityFigures& figures_;
    const std::map<const Runa::StageChunk*, std::size_t> built_;
    std::map<const Runa::StageChunk*, bool> changed_;
    int gameOversBefore_ = 0;
    int frames_ = 0;
    int minuteNodes_ = 0;
};

// One city played for `frames` frames of game time.
bool playCity(GamePilot& pilot, int city, int frames, CityFigures& figures) {
    figures.city = city;
    if (!pilot.startRun(city) || !pilot.pauseAndResume()) {
        return false;
    }
    CityWatch watch(pilot, figures);
    for (int frame = 1; frame <= frames; ++frame) {
        pilot.playFrame();
        watch.frame(frame);
    }
    watch.end();
    return pilot.exitToTitle();
}

// The replay test's road in one city: a pause, play until a special has started, then no more
// jumps until the game over, and out through the game-over screen. Pictures: the pause screen, the
// cut-in and the game-over screen.
bool tourCity(GamePilot& pilot, int city, std::vector<int>& shots, GameHarness& harness,
              CityFigures& figures) {
    constexpr int kMaxRunFrames = 20000;
    figures.city = city;
    if (!pilot.startRun(city)) {
        return false;
    }
    Runa::Game& run = pilot.session();
    CityWatch watch(pilot, figures);
    int watched = 0;
    pilot.afterFrame = [&] { watch.frame(++watched); };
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
        watch.frame(++watched);
    }
    // Into the cut-in.
    for (int i = 0; i < 20; ++i) {
        pilot.playFrame();
        watch.frame(++watched);
    }
    shots.push_back(harness.framesDrawn() + 1);
    pilot.jumping = false;
    for (int frame = 0; !pilot.gameOverReady(); ++frame) {
        if (frame == kMaxRunFrames) {
            std::fprintf(stderr, "long_run: the run in city %d never ended\n", city);
            return false;
        }
        pilot.playFrame();
        watch.frame(++watched);
    }
    shots.push_back(harness.framesDrawn() + 1);
    pilot.jumping = true;
    const bool home = pilot.exitToTitle();
    watch.end();
    return home;
}

int tour(GameHarness& harness, GamePilot& pilot, const Options& options,
         std::vector<CityFigures>& figures) {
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
        figures.emplace_back();
        const bool toured = tourCity(pilot, city, shots, harness, figures.back());
        // The city's watch has gone.
        pilot.afterFrame = nullptr;
        if (!toured) {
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
    std::printf("%-9s %7s %5s %9s %9s %7s %10s %9s %6s %12s %9s %7s\n", "city", "frames", "overs",
                "rss@1min", "rss@end", "growth", "nodes@1min", "nodesMax", "chunks", "entitiesMax",
                "extraMax", "broken");
    for (const CityFigures& f : all) {
        std::printf("%-9s %7d %5d %8.1fM %8.1fM %6.2fM %10d %9d %6zu %12zu %9zu %7d\n",
                    kCityNames[f.city], f.frames, f.gameOvers, f.rssAtMinuteMb, f.rssAtEndMb,
                    f.rssAtEndMb - f.rssAtMinuteMb, f.nodesFirstMinute, f.nodesMax, f.chunks,
                    f.entitiesMax, f.extraMax, f.chunksChanged);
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
        status = tour(harness, pilot, options, figures);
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
        const bool grew = kJudgeMemory && f.frames > kFramesPerMinute &&
                          f.rssAtEndMb - f.rssAtMinuteMb >= kRssGrowthLimitMb;
        const char* broken = grew                  ? "resident memory grew after the first minute"
                             : f.chunksChanged > 0 ? "a chunk held things it should not"
                             : f.nodesMax > kMostNodes ? "the scene's nodes kept growing"
                                                       : nullptr;
        if (broken != nullptr) {
            std::printf("%s: %s\n", kCityNames[f.city], broken);
            status = 1;
        }
        for (const std::string& change : f.changes) {
            std::printf("%s: %s\n", kCityNames[f.city], change.c_str());
        }
    }
    if (errors > 0) {
        status = 1;
    }
    std::fflush(stdout);
    std::fflush(stderr);
    std::_Exit(status);
}
