// Mission lists of any shape parsed, then played as a run and the missions screen play them:
// counters raised, a mission achieved, the current group read and the progress text made and
// read back. Fuzzing thread only.
#include <cstddef>
#include <cstdint>
#include <string>

#include "game/world/progress/MissionManager.h"
#include "tests/fuzz/FuzzPlatform.h"

namespace MissionManager = Runa::MissionManager;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    MissionManager::parse(MakoFuzz::text(data, size));
    for (Runa::Mission* mission : MissionManager::currentMissions()) {
        MissionManager::increase(mission->id);
    }
    if (!MissionManager::missions().empty()) {
        MissionManager::achieve(MissionManager::missions().front()->id);
    }
    MissionManager::updateLevel();
    const std::string progress = MissionManager::save();
    MissionManager::resetAll();
    if (!MissionManager::update(progress)) {
        __builtin_trap();  // the game could not read back its own progress text
    }
    MissionManager::clear();
    return 0;
}
