// The player's missions and their progress text. Main thread only.
#include "game/world/progress/MissionManager.h"

#include <cjson/cJSON.h>

#include <map>
#include <memory>

#include "engine/core/JsonParse.h"
#include "engine/core/Log.h"
#include "engine/core/NotificationCenter.h"
#include "engine/resources/Resources.h"
#include "game/world/progress/JsonText.h"

namespace Runa::MissionManager {

namespace {

// Missions are grouped by list position: index 7 is level 2, page 0, and index 23 is level 7, page
// 1.
constexpr std::int32_t kMissionsPerLevel = 3;
constexpr std::int32_t kMissionsPerPage = 20;

// Owns every mission. list and byId hold raw pointers into it, which is why clear empties all
// three together.
std::vector<std::unique_ptr<Mission>> owned;
// The same missions, for callers that walk the list.
std::vector<Mission*> list;
// For a duplicated id, the later mission.
std::map<std::string, Mission*> byId;
// The level of the first unfinished mission, set by updateLevel. It keeps its value when every
// mission is finished.
std::int32_t level = 0;

Mission* find(const std::string& id) {
    const auto it = byId.find(id);
    return it != byId.end() ? it->second : nullptr;
}

// The mission, or null with a log line naming the operation.
Mission* findLogged(const std::string& id, const char* operation) {
    Mission* mission = find(id);
    if (mission == nullptr) {
        Mako::printLog("[MissionManager] %s: no mission \"%s\"", operation, id.c_str());
    }
    return mission;
}

// A mission from one element of the list, or null when the element lacks what a mission needs or
// breaks its promise: a target of at least 1 and a count of at least 0.
std::unique_ptr<Mission> missionFrom(const cJSON* element) {
    // An empty id or a target below 1 is refused. A count that is not a number counts as absent
    // and gives 0. Example: target 5 with count 7 gives an achieved mission keeping count 7.
    const cJSON* id = cJSON_GetObjectItem(element, "id");
    const cJSON* target = cJSON_GetObjectItem(element, "target");
    if (!cJSON_IsString(id) || id->valuestring[0] == '\0' || !cJSON_IsNumber(target) ||
        target->valueint < 1) {
        return nullptr;
    }
    const cJSON* count = cJSON_GetObjectItem(element, "count");
    if (cJSON_IsNumber(count) && count->valueint < 0) {
        return nullptr;
    }
    auto mission = std::make_unique<Mission>();
    mission->id = id->valuestring;
    const cJSON* desc = cJSON_GetObjectItem(element, "desc");
    mission->desc = cJSON_IsString(desc) ? desc->valuestring : "";
    mission->target = target->valueint;
    mission->count = cJSON_IsNumber(count) ? count->valueint : 0;
    mission->achieved = mission->count >= mission->target;
    return mission;
}

// The mission an element of a progress text speaks of: by its "id", or by position when it has
// none; null when there is no such mission.
Mission* missionFor(const cJSON* element, std::size_t position) {
    // An element without "id" takes the mission at its position; an id that is not a string
    // matches nothing.
    const cJSON* id = cJSON_GetObjectItem(element, "id");
    if (id == nullptr) {
        return position < list.size() ? list[position] : nullptr;
    }
    return cJSON_IsString(id) ? find(id->valuestring) : nullptr;
}

}  // namespace

void load() {
    const std::string* text = Mako::Resources::getText(kListResource);
    // A missing resource becomes empty text, which parse ignores, so the current list stays.
    parse(text != nullptr ? *text : std::string());
}

void parse(const std::string& text) {
    Mako::printLog("[MissionManager] load");
    if (text.empty()) {
        return;
    }
    std::vector<std::unique_ptr<Mission>> fresh;
    // Missions collect in a separate vector, so the current list survives when the text is not an
    // array. A bad element is only skipped, which shifts the indices of the missions after it.
    const bool isArray = JsonText::forEachElement(text, [&](const cJSON* element, std::size_t at) {
        if (std::unique_ptr<Mission> mission = missionFrom(element)) {
            fresh.push_back(std::move(mission));
        } else {
            Mako::printLog("[MissionManager] element %zu of the list is not a mission; skipped",
                           at);
        }
    });
    if (!isArray) {
        Mako::printLog(
            "[MissionManager] the mission list is not a JSON array; kept the list as it was");
        return;
    }
    // clear also resets level to 0 before updateLevel recomputes it.
    clear();
    for (std::unique_ptr<Mission>& mission : fresh) {
        // index is the position among kept missions, not in the text, and level and page follow
        // from it.
        const auto index = static_cast<std::int32_t>(list.size());
        mission->index = index;
        mission->level = index / kMissionsPerLevel;
        mission->page = index / kMissionsPerPage;
        // A duplicated id stays in list at both positions, while byId ends up pointing to the
        // later one.
        if (find(mission->id) != nullptr) {
            Mako::printLog("[MissionManager] mission \"%s\" is listed twice; the later one counts",
                           mission->id.c_str());
        }
        byId[mission->id] = mission.get();
        list.push_back(mission.get());
        owned.push_back(std::move(mission));
    }
    updateLevel();
}

bool update(const std::string& progress) {
    Mako::printLog("[MissionManager] update");
    // Empty progress counts as success with nothing restored.
    if (progress.empty()) {
        return true;
    }
    // Stored text: read whole, so that bytes after the array make it damaged.
    const JsonText::Tree tree = Mako::Json::parseWhole(progress);
    const bool isArray =
        JsonText::forEachElement(tree.get(), [](const cJSON* element, std::size_t position) {
            Mission* mission = missionFor(element, position);
            const cJSON* count = cJSON_GetObjectItem(element, "count");
            // Elements naming an unknown mission or lacking a numeric count are ignored without a
            // log line.
            if (mission == nullptr || !cJSON_IsNumber(count)) {
                return;
            }
            if (count->valueint < 0) {
                Mako::printLog(
                    "[MissionManager] element %zu of the progress has a count below 0; "
                    "skipped",
                    position);
                return;
            }
            // A count above the target is kept as it is.
            mission->count = count->valueint;
        });
    if (!isArray) {
        Mako::printLog(
            "[MissionManager] the progress text is not a whole JSON array; nothing restored");
        return false;
    }
    // Recomputed for every mission, including those the text did not mention.
    for (Mission* mission : list) {
        mission->achieved = mission->count >= mission->target;
    }
    updateLevel();
    return true;
}

std::string save() {
    // Writes id and count in list order, so a duplicated id is written once per list entry.
    cJSON* array = cJSON_CreateArray();
    for (const Mission* mission : list) {
        cJSON* element = cJSON_CreateObject();
        cJSON_AddStringToObject(element, "id", mission->id.c_str());
        cJSON_AddNumberToObject(element, "count", mission->count);
        cJSON_AddItemToArray(array, element);
    }
    const JsonText::Tree tree(array, cJSON_Delete);
    return JsonText::print(tree.get());
}

Mission* get(const std::string& id) {
    return findLogged(id, "get");
}

bool increase(const std::string& id) {
    Mission* mission = find(id);
    // Stops at the target: an unknown mission or one already at or past its target is not counted
    // and returns false.
    if (mission == nullptr || mission->count >= mission->target) {
        return false;
    }
    mission->count += 1;
    Mako::printLog("[MissionManager] increasing %s - count: %i - level %i:%i", id.c_str(),
                   mission->count, mission->level, level);
    // True only on the increment that reaches the target exactly. With target 3, counts 1 and 2
    // return false and reaching 3 returns true.
    if (mission->count != mission->target) {
        return false;
    }
    // A copy: a listener of the notification may rebuild whatever the caller's id lives in.
    achieve(std::string(id));
    return true;
}

void achieve(const std::string& id) {
    Mission* mission = findLogged(id, "achieve");
    if (mission == nullptr) {
        return;
    }
    // Sets the count to the target even when it was higher: count 7 with target 5 becomes 5.
    mission->count = mission->target;
    mission->achieved = true;
    Mako::printLog("[MissionManager] achieved: %s", id.c_str());
    updateLevel();
    // The notification carries a pointer to this local copy, which lives only until post returns.
    const std::string text = id;
    Mako::NotificationCenter::post(kAchievementDone, nullptr, &text);
}

bool isAchieved(const std::string& id) {
    const Mission* mission = findLogged(id, "isAchieved");
    // Compares counts rather than reading the achieved flag.
    return mission != nullptr && mission->count >= mission->target;
}

void resetIfNotAchieved(const std::string& id) {
    Mission* mission = findLogged(id, "resetIfNotAchieved");
    // Only an unfinished mission drops to 0; a finished one keeps its count.
    if (mission != nullptr && mission->count < mission->target) {
        mission->count = 0;
    }
}

void resetAll() {
    for (Mission* mission : list) {
        mission->count = 0;
        mission->achieved = false;
    }
    updateLevel();
}

std::int32_t currentLevel() {
    return level;
}

// Takes the first mission in list order still below its target. With missions 0 to 4 done and 5
// not, level becomes 5 / 3 = 1. With every mission done or an empty list, level keeps its previous
// value.
void updateLevel() {
    for (const Mission* mission : list) {
        if (mission->count < mission->target) {
            level = mission->index / kMissionsPerLevel;
            return;
        }
    }
}

std::vector<Mission*> currentMissions() {
    std::vector<Mission*> current;
    // Up to three missions starting at level times three, fewer at the end of the list.
    const std::size_t first = static_cast<std::size_t>(level) * kMissionsPerLevel;
    for (std::size_t i = first; i < first + kMissionsPerLevel && i < list.size(); ++i) {
        current.push_back(list[i]);
    }
    return current;
}

const std::vector<Mission*>& missions() {
    return list;
}

void clear() {
    // list and byId are emptied before owned frees the missions they point to.
    list.clear();
    byId.clear();
    owned.clear();
    level = 0;
}

}  // namespace Runa::MissionManager
