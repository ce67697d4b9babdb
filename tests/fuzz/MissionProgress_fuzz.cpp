// Stored mission progress of any shape restored over the shipped mission list; what it restores is
// saved and read back to the same counts. Fuzzing thread only.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "game/world/progress/MissionManager.h"
#include "tests/fuzz/BundleText.h"
#include "tests/fuzz/FuzzPlatform.h"

namespace MissionManager = Runa::MissionManager;

namespace {

std::vector<std::int32_t> counts() {
    std::vector<std::int32_t> out;
    for (const Runa::Mission* mission : MissionManager::missions()) {
        out.push_back(mission->count);
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string list = MakoFuzz::bundleText("achievements.json");
    MissionManager::parse(list);
    if (MissionManager::update(MakoFuzz::text(data, size))) {
        MissionManager::updateLevel();
        (void)MissionManager::currentMissions();
        const std::vector<std::int32_t> restored = counts();
        const std::string saved = MissionManager::save();
        MissionManager::resetAll();
        if (!MissionManager::update(saved) || counts() != restored) {
            __builtin_trap();  // the saved progress does not read back as it was
        }
    }
    MissionManager::clear();
    return 0;
}
