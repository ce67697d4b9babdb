// Stored player records of any shape restored as a launch restores them, played on (a run's seeds
// and fans, a score, a purchase), saved and restored again: the second restore must give the
// record that was saved. Fuzzing thread only.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "game/world/progress/MissionManager.h"
#include "game/world/progress/PlayerStats.h"
#include "tests/fuzz/BundleText.h"
#include "tests/fuzz/FuzzPlatform.h"

namespace PlayerStats = Runa::PlayerStats;
namespace MissionManager = Runa::MissionManager;

namespace {

void startFrom(const std::string& stored) {
    static const std::string list = MakoFuzz::bundleText("achievements.json");
    PlayerStats::clear();
    MissionManager::clear();
    MissionManager::parse(list);
    Mako::KeyValueStore::save(PlayerStats::kStoreKey, stored);
    PlayerStats::loadLocal();
}

bool sameRecord(const Runa::PlayerRecord& a, const Runa::PlayerRecord& b) {
    for (const Runa::RecordNumber& member : Runa::kRecordNumbers) {
        if (a.*member.field != b.*member.field) {
            return false;
        }
    }
    return a.unlockLevel == b.unlockLevel && a.items == b.items && a.achievements == b.achievements;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static MakoFuzz::FuzzPlatform platform;
    startFrom(MakoFuzz::text(data, size));
    PlayerStats::addFruits(120);
    PlayerStats::addFans(7);
    // A purchase the shop would allow: never more than the credits the player holds.
    PlayerStats::addCredits(-std::min(300, PlayerStats::getCredits()));
    PlayerStats::setScore(PlayerStats::kScoreRio, 5000);
    for (int kind = PlayerStats::kScoreSum; kind <= PlayerStats::kScoreManaus; ++kind) {
        (void)PlayerStats::getScore(kind);
    }
    (void)PlayerStats::rankingJson();
    PlayerStats::saveLocal();

    const Runa::PlayerRecord saved = PlayerStats::record();
    const bool tutorialDone = PlayerStats::isTutorialDone();
    startFrom(platform.values[PlayerStats::kStoreKey]);
    if (!sameRecord(saved, PlayerStats::record()) ||
        tutorialDone != PlayerStats::isTutorialDone()) {
        __builtin_trap();  // the saved record does not read back as it was
    }
    PlayerStats::clear();
    MissionManager::clear();
    platform.values.clear();
    return 0;
}
