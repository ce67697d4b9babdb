// What the run's screens' tests share: test movies under the screens' names with the slots the
// screens use, the pictures they name, digit fonts for their counters, and a mission list and
// products for the pause screen and the HUD. Test thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "tests/support/ScreenKit.h"

namespace RunaInGameTest {

// "hud" (6 slots), "pausescreen" (8), "special" (4, its "hide" 16 frames long), "gameover" (10),
// and the cut-in's characters "character1" ("bottle", "gliding"), "helicopter" ("idle") and
// "character10"
// ("running").
std::vector<MakoTest::TestMovie> runMovies();

// The pictures the run's screens name, and ten digit glyphs for each number font.
std::vector<std::string> runPictures();

// A ScreenKit over `movies` and runPictures at width x height, with the fonts "number-small",
// "number-large" and "small" (digits only) built afresh over its pictures, six missions
// "m0".."m5" of target 2, and three products of items 1 to 3 ("desc1".."desc3").
std::unique_ptr<MakoTest::ScreenKit> makeRunKit(
    const std::vector<MakoTest::TestMovie>& movies = runMovies(), int width = 960,
    int height = 540);

// The three fonts made again over whatever frames match now (none: fonts without glyphs). Fonts
// live for the process and keep their frames: a test program makes them again whenever it
// replaces the frames.
void buildRunFonts();

// Empties what makeRunKit filled besides the kit itself (missions, products, player stats).
void clearRunState();

}  // namespace RunaInGameTest
