// The pause screen's touches never reach the runners, through the game program itself: a replay
// that pauses a run on the ground, touches the pause screen and resumes plays the run of the same
// road without the pause, its taps moved by the pause's length.
#include <sys/wait.h>

#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/platform/desktop/ShellTestSupport.h"
#include "tests/support/TempDir.h"

// Named apart: the tests of this folder compile as one unit.
namespace paused_run {
namespace {

// The lines of a game's log that tell what its runs did: the chunks laid, the missions raised, the
// analytics events (the game over with its score among them), the player's record saved. The
// pause's own events are left out.
std::vector<std::string> runLines(const std::string& log) {
    static const char* const kKept[] = {"[Stage]", "[MissionManager]", "[Analytics]", "[GameOver]",
                                        "[PlayerStats]"};
    std::vector<std::string> lines;
    std::istringstream in(log);
    for (std::string line; std::getline(in, line);) {
        bool kept = false;
        for (const char* prefix : kKept) {
            kept = kept || line.rfind(prefix, 0) == 0;
        }
        if (kept && line.find("game_pause") == std::string::npos &&
            line.find("game_resume") == std::string::npos) {
            lines.push_back(line);
        }
    }
    return lines;
}

// The game's log over a fresh record (every city open, the jump hints seen), playing `taps` with
// seed 7 for `frames` frames.
std::string play(const std::string& taps, int frames) {
    MakoTest::TempDir dir;
    dir.write("settings.json", R"({"player_stats": "{\"unlockLevel\": 3, \"tutorial\": 0}"})");
    const std::string tapsFile = dir.write("taps.txt", taps);
    const ShellTest::ScopedEnv folder("RUNA_DATA_DIR", dir.path().c_str());
    const ShellTest::ScopedEnv sound("ALSOFT_DRIVERS", "null");
    std::string output;
    const int status = ShellTest::runCollectingOutput(
        {MAKO_RUNA, "--headless", "--fast", "--seed", "7", "--language", "en", "--size", "960x540",
         "--frames", std::to_string(frames), "--taps", tapsFile},
        output);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status << "\n"
                                                               << output;
    return output;
}

// Rio de Janeiro from the title (its play, then the city's), one jump on the way, and the game
// over at the next obstacle. Paused on the ground 7 frames before that jump, the run has the
// pause screen over it for 60 frames: a touch on an empty spot of it, then the resume button's
// press and release. Neither may reach the runners: the first frames after the resume are on the
// ground, and the jump comes as it came without the pause. (The road ends on the jumps alone: the
// game's random draws follow the clock's second, which the pause moves on, and a longer road
// would meet them.)
TEST(PausedRun, ThePauseScreensTouchesLeaveTheRunAsWithoutThePause) {
    constexpr int kPause = 60;
    const std::string road = "102 423 412\n126 427 475\n";
    const std::string unpaused = play(road + "307 480 400\n", 600);
    const std::string paused = play(road +
                                        "300 887 56\n"   // the pause button
                                        "320 90 480\n"   // an empty spot of the pause screen
                                        "360 518 435\n"  // the resume button
                                        + std::to_string(307 + kPause) + " 480 400\n",
                                    600 + kPause);

    ASSERT_NE(paused.find("[Analytics] logEvent: game_resume"), std::string::npos) << paused;
    const std::vector<std::string> expected = runLines(unpaused);
    const std::string gameOver = "[Analytics] logEvent: gameOver - id:rio,score:";
    ASSERT_NE(unpaused.find(gameOver), std::string::npos) << unpaused;
    EXPECT_EQ(runLines(paused), expected);
}

}  // namespace
}  // namespace paused_run
