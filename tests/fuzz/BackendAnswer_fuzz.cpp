// Backend answers of any shape taken as the answer to a logged-in player's sync: the documents are
// read and merged into the player's record, which is saved. The record on the store must still
// read back, with no best or total below what it held before the sync. Fuzzing thread only.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/resources/Params.h"
#include "game/world/progress/MissionManager.h"
#include "game/world/progress/PlayerStats.h"
#include "services/korapi/Collection.h"
#include "services/korapi/Request.h"
#include "services/social/Facebook.h"
#include "tests/fuzz/BundleText.h"
#include "tests/fuzz/FuzzPlatform.h"

namespace PlayerStats = Runa::PlayerStats;
namespace MissionManager = Runa::MissionManager;

namespace {

// The player's record before the sync.
constexpr const char* kLocalRecord =
    R"({"score":900,"scoreRio":400,"scoreSp":300,"scoreBrasilia":200,"scoreManaus":0,)"
    R"("totalFruits":5000,"totalFans":70,"credits":2500,"achievements":"","items":"",)"
    R"("tutorial":0,"unlockLevel":1})";

const std::string& missionList() {
    static const std::string list = MakoFuzz::bundleText("achievements.json");
    return list;
}

void setUp() {
    static MakoFuzz::FuzzPlatform platform;
    static const bool configured = [] {
        // A port nothing listens on: the sync's requests are made but never pumped here.
        Mako::Params::merge(R"({"korapi_rel_url":"http://127.0.0.1:9","korapi_rel_key":"k",)"
                            R"("korapi_rel_id":"i"})");
        return true;
    }();
    (void)configured;
    PlayerStats::clear();
    MissionManager::clear();
    MissionManager::parse(missionList());
    platform.values.clear();
    Mako::KeyValueStore::save(PlayerStats::kStoreKey, kLocalRecord);
    PlayerStats::init();
    PlayerStats::loadLocal();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    setUp();
    Facebook::userId = "fb-fuzz";
    Facebook::userName = "Fuzz";
    PlayerStats::syncUser();
    const Runa::PlayerRecord before = PlayerStats::record();

    // The fetch's answer arrives as the backend client's pump delivers it.
    KORAPI::Collection answer;
    answer.name = PlayerStats::kPlayersCollection;
    answer.callback = &PlayerStats::onFetchComplete;
    answer.pendingOp = KORAPI::Collection::kFetch;
    KORAPI::Request request;
    request.ok = true;
    request.httpStatus = 200;
    request.response = MakoFuzz::text(data, size);
    request.user = &answer;
    KORAPI::Collection::onRequestComplete(&request);

    // What the store holds now is what the next launch starts from.
    PlayerStats::clear();
    MissionManager::clear();
    MissionManager::parse(missionList());
    PlayerStats::loadLocal();
    const Runa::PlayerRecord& after = PlayerStats::record();
    for (int i = 0; i < Runa::kMergedNumbers; ++i) {
        const Runa::RecordNumber& member = Runa::kRecordNumbers[i];
        if (after.*member.field < before.*member.field) {
            __builtin_trap();  // the sync lost part of the player's record
        }
    }
    if (!Mako::KeyValueStore::load(PlayerStats::kBackupKey).empty()) {
        __builtin_trap();  // the sync stored a record the game cannot read back
    }
    PlayerStats::clear();
    MissionManager::clear();
    Facebook::userId.clear();
    Facebook::userName.clear();
    return 0;
}
