// Small helpers for the tests of the player's progress and the run statistics: lists served as the
// game loads them, a recorder of notifications and the log. Test thread only.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/NotificationCenter.h"
#include "engine/resources/Resources.h"
#include "tests/support/MemoryPlatform.h"
#include "tests/support/MissionListText.h"

namespace RunaTest {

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
