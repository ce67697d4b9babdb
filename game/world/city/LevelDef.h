// A city's level definition: the city, its special and the level chunks of each role, in the
// order the chunk sequencer numbers them. Plain value; main thread only.
#pragma once

#include <string>
#include <vector>

namespace Runa {

// Copied freely: the stage and the city backdrop each keep their own copy of a row of the level
// table. Each chunk name is also the name of the text resource holding that chunk's file, loaded
// with the city's resource group. A name's position in its list (from 0) is the chunk's index in
// its pool; the easy chunk at index 4 is held back unless the shop's item 6 is in use.
struct LevelDef {
    // City: 1 Rio de Janeiro, 2 Sao Paulo, 3 Brasilia, 4 Manaus.
    int id = 0;
    // The name of the city's special: "gliding", "tents", "helicopter", "rain".
    std::string keyword;
    std::vector<std::string> easy;    // tier 1
    std::vector<std::string> medium;  // tier 2
    std::vector<std::string> hard;    // tier 3
    // Placed when the city's special starts.
    std::vector<std::string> special;
    // Placed when the bottle glider starts.
    std::vector<std::string> bottle;
    // Placed at the sequencer's can spacing.
    std::vector<std::string> can;

    bool operator==(const LevelDef&) const = default;
};

}  // namespace Runa
