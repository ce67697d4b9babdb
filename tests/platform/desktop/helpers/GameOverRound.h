// What the game-over durability test's child plays and the test checks: a mission list with a
// counter of game overs and a long progress text, and one game over's effect on the record.
// Test threads only.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "game/world/progress/MissionManager.h"
#include "game/world/progress/PlayerStats.h"
#include "game/world/stage/RunStats.h"
#include "tests/support/MissionListText.h"

namespace RunaTest {

inline constexpr const char* kGameOversMission = "game_overs";
inline constexpr int kSeedsPerGameOver = 137;
inline constexpr int kFansPerGameOver = 3;

// The game-over counter first, then enough missions to make the saved record some 20 KiB long.
inline std::string gameOverMissions() {
    std::vector<std::pair<std::string, int>> missions = {{kGameOversMission, 1000000000}};
    for (int i = 0; i < 200; ++i) {
        missions.emplace_back("mission_" + std::to_string(i), 1000000000);
    }
    return missionList(missions);
}

// One run and its game over, as the running game records them: the run's counts, the player's
// totals and best score, the per-city bests and the record saved (logged out, so only locally).
inline void playGameOver(Runa::RunStats& stats, int round) {
    stats.city = 1 + round % 4;
    stats.reset();
    stats.addSeeds(kSeedsPerGameOver);
    for (int i = 0; i < kFansPerGameOver; ++i) {
        stats.addFans(+1, 1 + round % 9);
    }
    Runa::MissionManager::increase("mission_" + std::to_string(round % 200));
    Runa::MissionManager::increase(kGameOversMission);
    Runa::PlayerStats::addFruits(stats.seeds);
    Runa::PlayerStats::addFans(stats.fansGained);
    Runa::PlayerStats::setScore(stats.city, stats.checkScore() + round);
    stats.saveFansPerCity();
    Runa::PlayerStats::syncUser();
}

}  // namespace RunaTest
