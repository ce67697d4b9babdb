// The process-wide catalogue of every skeleton animation the game plays: skeleton data by movie
// name, each parsed from its skeleton resource with its animations' speeds and loop modes set.
// Main thread only.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Mako {
class SkeletonData;
}

namespace Runa {

// Filled once by registerAll after the "default" group has loaded; from then on every screen,
// behaviour and hero that builds a Mako::SkeletonMovie takes its data here by name. The catalogue
// owns the data and keeps it for the process, so a movie's pointer stays valid. A movie whose
// skeleton file is missing or empty is still registered, as empty data (it shows and plays
// nothing), with a log line.
namespace SkeletonMovieCatalog {

// Parses `text` into new data stored under `name` and returns it; null, changing nothing, when
// data is already stored under that name.
Mako::SkeletonData* add(const std::string& name, std::string_view text);
// The same, with the text of the loaded resource Mako::Resources finds for `resource`.
Mako::SkeletonData* addResource(const std::string& name, const std::string& resource);

// The data stored under `name`, or null (with a log line) when none is. Asking does not register
// the name: a later add of it still succeeds.
Mako::SkeletonData* get(const std::string& name);

// Registers one character movie from `resource`: every motion animation at 2/3 speed, "bottle"
// at 1/3, all looping; "dead" keeps the defaults (speed 1, looping).
void registerCharacter(const std::string& name, const std::string& resource);

// The ten characters, their ten black skins and the game's other movies, each with its
// animations' settings. Runs once per process; later calls do nothing.
void registerAll();

// Every registered name, in name order.
std::vector<std::string> names();

// Deletes every movie's data and forgets that registerAll ran. The game never calls it (movies
// keep pointers into the data); tests do, between catalogues of their own.
void clear();

}  // namespace SkeletonMovieCatalog
}  // namespace Runa
