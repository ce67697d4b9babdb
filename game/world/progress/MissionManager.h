// The player's missions: the list read from "achievements.json", each mission's count toward its
// target, the current group of three, and the progress text saved with the player's record.
// Module state; main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Runa {

// One mission of the list. Owned by MissionManager; a pointer to it stays valid until the list is
// parsed again (the game parses it once, at start-up).
struct Mission {
    std::string id;
    // Drawn with the small font by the mission rows.
    std::string desc;
    // At least 1.
    std::int32_t target = 0;
    // 0 <= count <= target in play; a restored count may lie above the target, never below 0.
    std::int32_t count = 0;
    // count >= target, kept in step by the operations below.
    bool achieved = false;
    // The group of three the mission belongs to: its position / 3.
    std::int32_t level = 0;
    // Its position in the list, from 0.
    std::int32_t index = 0;
    // Its position / 20: the mission rows give page 0 the brass medal, 1 silver, more gold.
    std::int32_t page = 0;
};

namespace MissionManager {

// The notification posted when a mission reaches its target; its text is the mission's id.
inline constexpr const char* kAchievementDone = "achievementDone";
// The resource text of the mission list.
inline constexpr const char* kListResource = "achievements.json";

// Parses the loaded resource "achievements.json" (a missing resource parses as an empty text).
void load();
// Replaces the list by the missions of a JSON array of {"id", "desc", "target", "count"}. An empty
// text changes nothing; a text that is not a JSON array is logged and changes nothing; an element
// without a string "id" or a numeric "target", with a target below 1 or a count below 0, is
// skipped with a log line, and the missions kept are numbered in the order they come. A
// duplicated id keeps both entries, and look-ups by id find the later one.
void parse(const std::string& text);
// Restores counts from a progress text made by save. Elements are matched by "id"; an id not in
// the list is ignored, a mission the text does not name keeps its count, and only an element
// without "id" goes by its position (never past the end of the list). An element whose count is
// not a number, or is below 0, is skipped: its mission keeps its count. False, with a log line,
// when a non-empty text is not one whole JSON array (bytes after the array make it damaged;
// nothing changes then); an empty text is no progress at all and gives true.
bool update(const std::string& progress);
// The progress text: a formatted JSON array of {"id", "count"}, one per mission in list order.
std::string save();

// The mission with this id, or null (with a log line) when the list has none.
Mission* get(const std::string& id);
// Counts one toward the mission's target; true when this reached the target, which achieves it
// (and so posts "achievementDone" before returning). An unknown id, or a mission already at its
// target, changes nothing and logs nothing.
bool increase(const std::string& id);
// Sets the mission's count to its target, recomputes the current level, then posts
// "achievementDone", so listeners see the new level. An unknown id logs a line and does nothing.
void achieve(const std::string& id);
// count >= target; false (with a log line) for an unknown id.
bool isAchieved(const std::string& id);
// For a mission that must be done within one run: back to 0 unless achieved. The level is not
// recomputed. An unknown id logs a line and does nothing.
void resetIfNotAchieved(const std::string& id);
// Every count back to 0, then the level recomputed.
void resetAll();

// The current group of three: the group of the first mission still below its target. When every
// mission is achieved it keeps the value it had.
std::int32_t currentLevel();
void updateLevel();
// The missions of the current group (up to three; fewer at the end of the list). A copy.
std::vector<Mission*> currentMissions();
// Every mission, in list order.
const std::vector<Mission*>& missions();

// Forgets the list and sets the level back to 0. The game never calls it; tests do.
void clear();

}  // namespace MissionManager
}  // namespace Runa
