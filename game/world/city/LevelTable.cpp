// The four cities' chunk lists. The order inside each list is the level designers': it numbers
// the chunks in their pools. Main thread only.
#include "game/world/city/LevelTable.h"

#include "engine/core/Log.h"

namespace Runa {
namespace {

// A function-local static is built on first use, so levelTable and findLevelDef called before
// buildLevelTable see an empty map, not an uninitialised global.
std::map<int, LevelDef>& table() {
    static std::map<int, LevelDef> instance;
    return instance;
}

// The values fill LevelDef in field order (id, keyword, easy, medium, hard, special, bottle, can),
// so moving a list here puts it in another role.
LevelDef rio() {
    return {
        1,
        "gliding",
        {"rio_easy_01", "rio_easy_02", "rio_easy_03", "rio_easy_04", "rio_easy_05", "rio_easy_06"},
        {"rio_medium_01", "rio_medium_02", "rio_medium_03", "rio_medium_04", "rio_medium_05",
         "rio_medium_06"},
        {"rio_hard_01", "rio_hard_02", "rio_hard_03"},
        {"rio_special_01", "rio_special_02", "rio_special_03"},
        {"rio_bottle_01", "rio_bottle_02"},
        {"rio_can_01"}};
}

// List lengths differ between cities (here five medium and four hard against Rio's six and three),
// so code reading a row must take each list's size from the row itself.
LevelDef saoPaulo() {
    return {2,
            "tents",
            {"sp_easy_01", "sp_easy_02", "sp_easy_03", "sp_easy_04", "sp_easy_05", "sp_easy_06"},
            {"sp_medium_01", "sp_medium_02", "sp_medium_03", "sp_medium_04", "sp_medium_05"},
            {"sp_hard_01", "sp_hard_02", "sp_hard_03", "sp_hard_04"},
            {"sp_special_01", "sp_special_02", "sp_special_03"},
            {"sp_bottle_01", "sp_bottle_02"},
            {"sp_can_01"}};
}

LevelDef brasilia() {
    return {3,
            "helicopter",
            {"brasilia_easy_01", "brasilia_easy_02", "brasilia_easy_03", "brasilia_easy_04",
             "brasilia_easy_05", "brasilia_easy_06"},
            {"brasilia_medium_01", "brasilia_medium_02", "brasilia_medium_03", "brasilia_medium_04",
             "brasilia_medium_05"},
            {"brasilia_hard_01", "brasilia_hard_02", "brasilia_hard_03", "brasilia_hard_04"},
            {"brasilia_special_01", "brasilia_special_02"},
            {"brasilia_bottle_01", "brasilia_bottle_02"},
            {"brasilia_can_01"}};
}

LevelDef manaus() {
    // One special chunk: the sequencer cycles a one-chunk pool on that chunk.
    return {4,
            "rain",
            {"manaus_easy_01", "manaus_easy_02", "manaus_easy_03", "manaus_easy_04",
             "manaus_easy_05", "manaus_easy_06"},
            {"manaus_medium_01", "manaus_medium_02", "manaus_medium_03", "manaus_medium_04",
             "manaus_medium_05"},
            {"manaus_hard_01", "manaus_hard_02", "manaus_hard_03", "manaus_hard_04"},
            {"manaus_special_01"},
            {"manaus_bottle_01", "manaus_bottle_02"},
            {"manaus_can_01"}};
}

}  // namespace

const std::map<int, LevelDef>& levelTable() {
    return table();
}

void buildLevelTable() {
    // Each row is copied into the map under its own id; assignment overwrites an existing entry
    // instead of adding one, so repeated builds still hold exactly these four ids.
    for (const LevelDef& row : {rio(), saoPaulo(), brasilia(), manaus()}) {
        table()[row.id] = row;
    }
}

// find is used instead of operator[] so that looking up an unknown id never inserts an empty row
// into the table.
const LevelDef* findLevelDef(int city) {
    const auto it = table().find(city);
    if (it == table().end()) {
        Mako::printLog("[LevelTable] no level definition for city %d", city);
        return nullptr;
    }
    // The pointer refers to the row held in the static map, not to a copy.
    return &it->second;
}

}  // namespace Runa
