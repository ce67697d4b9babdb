// The level table: the level definition of each of the four cities, by city id. Built once at
// start-up, read by the game when a run starts. Main thread only.
#pragma once

#include <map>

#include "game/world/city/LevelDef.h"

namespace Runa {

// The process-wide table, ordered by city id; empty until buildLevelTable, then never changed.
const std::map<int, LevelDef>& levelTable();

// Stores the four cities' rows under ids 1 to 4, replacing what was there, so a second call
// leaves the same table. The application calls it once from its init.
void buildLevelTable();

// The row of `city`, or null with a log line when the table has none (an id outside 1 to 4, or
// a table not built yet). Valid until the next buildLevelTable.
const LevelDef* findLevelDef(int city);

}  // namespace Runa
