// Small helpers for the tests of the player's progress and the run statistics: a mission list
// built from ids and targets, a recorder of notifications and the log. Test thread only.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/NotificationCenter.h"
#include "engine/resources/Resources.h"
#include "tests/world/progress/MemoryPlatform.h"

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

// Serves the given text files from the platform as the "default" group of a resource list, and
// loads that group, as the game has done by the time it reads its lists. Undo with
// Mako::Resources::reset().
inline void loadDefaultGroup(MemoryPlatform& platform,
                             const std::vector<std::pair<std::string, std::string>>& texts) {
    std::string items;
    for (const auto& [name, text] : texts) {
        platform.files["default/" + name] = text;
        items += (items.empty() ? "" : ",") + std::string("{\"group\":\"default\",\"files\":[\"") +
                 name + "\"]}";
    }
    platform.files["default/resources.json"] = "{\"items\":[" + items + "]}";
    Mako::Resources::loadConfig("resources.json");
    Mako::Resources::loadGroup("default");
}

// Records every notification while it lives; `onHeard` runs inside the delivery.
class NotificationRecorder final : public Mako::INotificationListener {
  public:
    struct Heard {
        std::string name;
        std::string text;
    };

    NotificationRecorder() { Mako::NotificationCenter::addListener(this); }
    ~NotificationRecorder() { Mako::NotificationCenter::removeListener(this); }
    NotificationRecorder(const NotificationRecorder&) = delete;
    NotificationRecorder& operator=(const NotificationRecorder&) = delete;

    void onNotification(Mako::Notification n) override {
        heard.push_back({n.name, n.text != nullptr ? *n.text : std::string()});
        if (onHeard) {
            onHeard(n);
        }
    }

    int count(const std::string& name) const {
        int c = 0;
        for (const Heard& h : heard) {
            c += h.name == name ? 1 : 0;
        }
        return c;
    }

    std::vector<Heard> heard;
    std::function<void(const Mako::Notification&)> onHeard;
};

// Captures what the game logs on standard output while it lives.
class LogCapture {
  public:
    LogCapture() { testing::internal::CaptureStdout(); }
    ~LogCapture() { testing::internal::GetCapturedStdout(); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // What was logged since the last call.
    std::string take() {
        std::string text = testing::internal::GetCapturedStdout();
        testing::internal::CaptureStdout();
        return text;
    }
};

// How many times `part` occurs in `text`.
inline int occurrences(const std::string& text, const std::string& part) {
    int n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++n;
    }
    return n;
}

}  // namespace RunaTest
