// Proof that the leader alone can cross a level chunk, by the game's own code: a stage of the
// chunk after a plain lead-in street, its things moved by their own behaviours, searched for every
// way of tapping on a grid of frames with a real hero's motion and the collision rules' landings,
// and the best way found played again on a fresh stage as a player would tap it. Test and tool
// threads; one at a time (the stage uses the process-wide run speed and front runner).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/world/level/ChunkSequencer.h"

namespace MakoTest {

// One crossing to prove: a chunk of a city in one of its roles, reached at a run speed.
struct CrossingCourse {
    int city = 1;
    std::string name;  // the chunk's resource name
    std::string text;  // its level file
    Runa::ChunkRole role = Runa::ChunkRole::Easy;
    // The run speed when the leader reaches the chunk (the bottle glider adds its own 10 to it).
    float speed = 6.0f;
    // The run's first chunk: the leader drops in from the top at the run's start, at speed 6.
    bool dropIn = false;
};

// A touch of a crossing: in frame `frame` of the course (counted from the run's start) the screen
// is pressed (or, gliding, let go), reaching the stage in the next frame.
struct CrossingTouch {
    int frame = 0;
    bool press = true;
};

struct CrossingResult {
    // Some way of tapping crossed in the search, and the fewest-taps one crossed again when played
    // on a fresh stage.
    bool crossed = false;
    bool confirmed = false;
    // Distinct input sequences on the grid that cross (gliding: an estimate, nearly equal flights
    // taken as one).
    double sequences = 0.0;
    std::vector<CrossingTouch> touches;  // the confirmed crossing (or the best one searched)
    int searchFrames = 0;                // frames from the search's start to the chunk's end
    int grid = 0;                        // the grid of frames searched
    std::size_t widestFrontier = 0;      // the most distinct leader states in one frame
    std::string failure;                 // why not, for a person to read
};

// Tapping is searched on this grid of frames (a course that no way crosses on it is searched again
// on finer ones, down to every frame); during a glide the touch may change every kGlideGrid frames.
inline constexpr int kTapGrid = 4;
inline constexpr int kGlideGrid = 6;

// The leader alone takes `course`: from standing on the street as the chunk starts (a special
// or bottle chunk: from the special's start on the lead-in, where the can's chunk would leave
// it; the first chunk: from the drop-in) to the first frame its box reaches the chunk's end,
// standing on the next chunk's street (gliding: within 60 above it), not lost on the way. The
// random draws and the clock are pinned with `seed` for every stage it builds. Needs the
// headless world (movies, sounds) and builds its own text bundle of the chunk and its lead-in.
// With RUNA_CROSSING_TRACE set, the crossing's frames are printed as searched and as played.
CrossingResult proveCrossing(const CrossingCourse& course, std::uint32_t seed = 1);

// The slowest and fastest run speeds a chunk of `role` meets (before the bottle glider's 10).
float slowestSpeed(Runa::ChunkRole role);
float fastestSpeed(Runa::ChunkRole role);
const char* roleName(Runa::ChunkRole role);

}  // namespace MakoTest
