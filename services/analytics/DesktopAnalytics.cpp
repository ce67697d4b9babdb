// The desktop analytics stand-in: events appended to a local JSON-lines file. Main thread only.
#include "services/analytics/DesktopAnalytics.h"

#include <cjson/cJSON.h>

#include <cstdio>

#include "engine/core/Log.h"

namespace Analytics {

void DesktopAnalytics::setEventFile(const std::string& path) {
    eventFile_ = path;
    reportedFailure_ = false;
}

void DesktopAnalytics::logEvent(const std::string& name, const Params* params) {
    append("event", name, params);
}

void DesktopAnalytics::logTimedEvent(const std::string& name, const Params* params) {
    append("timed", name, params);
}

void DesktopAnalytics::endTimedEvent(const std::string& name, const Params* params) {
    append("end", name, params);
}

void DesktopAnalytics::append(const char* kind, const std::string& name, const Params* params) {
    if (eventFile_.empty()) {
        return;
    }
    cJSON* line = cJSON_CreateObject();
    cJSON_AddStringToObject(line, "kind", kind);
    cJSON_AddStringToObject(line, "name", name.c_str());
    if (params != nullptr) {
        cJSON* values = cJSON_AddObjectToObject(line, "params");
        for (const auto& [key, value] : *params) {
            cJSON_AddStringToObject(values, key.c_str(), value.c_str());
        }
    } else {
        cJSON_AddNullToObject(line, "params");
    }
    char* text = cJSON_PrintUnformatted(line);
    cJSON_Delete(line);
    // Opened per event: events are rare (screen changes, runs), and nothing stays open.
    FILE* file = std::fopen(eventFile_.c_str(), "a");
    if (file != nullptr && text != nullptr) {
        std::fprintf(file, "%s\n", text);
    }
    if (file != nullptr) {
        std::fclose(file);
    } else if (!reportedFailure_) {
        reportedFailure_ = true;
        Mako::printLog("[Analytics] cannot append events to %s", eventFile_.c_str());
    }
    cJSON_free(text);
}

}  // namespace Analytics
