// Mission lists for tests, built from ids and targets. Any thread.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace RunaTest {

// "achievements.json" text for the given (id, target) pairs, descriptions "mission <id>".
inline std::string missionList(const std::vector<std::pair<std::string, int>>& missions) {
    std::string text = "[";
    for (const auto& [id, target] : missions) {
        text += (text.size() > 1 ? "," : "") + std::string("{\"id\":\"") + id +
                "\",\"desc\":\"mission " + id + "\",\"target\":" + std::to_string(target) +
                ",\"count\":0}";
    }
    return text + "]";
}

// n missions "m0", "m1", ... each with the same target.
inline std::string numberedMissions(int n, int target) {
    std::vector<std::pair<std::string, int>> missions;
    for (int i = 0; i < n; ++i) {
        missions.emplace_back("m" + std::to_string(i), target);
    }
    return missionList(missions);
}

}  // namespace RunaTest
