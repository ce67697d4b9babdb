// The recording analytics stand-in for tests. Test thread only.
#include "tests/support/RecordingAnalytics.h"

namespace MakoTest {

// Bools are recorded as "true" or "false", so expected Calls compare as plain text.
void RecordingAnalytics::setCrashReportingEnabled(bool enabled) {
    calls.push_back({"flurry", "setCrashReportingEnabled", enabled ? "true" : "false"});
}

void RecordingAnalytics::startSession(const std::string& key) {
    calls.push_back({"flurry", "startSession", key});
}

void RecordingAnalytics::logEvent(const std::string& name, const Analytics::Params* params) {
    flurryEvent("logEvent", name, params);
}

void RecordingAnalytics::logTimedEvent(const std::string& name, const Analytics::Params* params) {
    flurryEvent("logTimedEvent", name, params);
}

void RecordingAnalytics::endTimedEvent(const std::string& name, const Analytics::Params* params) {
    flurryEvent("endTimedEvent", name, params);
}

void RecordingAnalytics::setTrackUncaughtExceptions(bool enabled) {
    calls.push_back({"ga", "setTrackUncaughtExceptions", enabled ? "true" : "false"});
}

void RecordingAnalytics::setDispatchInterval(double seconds) {
    // std::to_string(double) writes six decimals, so 20 is recorded as "20.000000", and expected
    // Calls must spell it that way.
    calls.push_back({"ga", "setDispatchInterval", std::to_string(seconds)});
}

void RecordingAnalytics::setLogLevel(int level) {
    calls.push_back({"ga", "setLogLevel", std::to_string(level)});
}

void RecordingAnalytics::trackerWithTrackingId(const std::string& trackingId) {
    calls.push_back({"ga", "trackerWithTrackingId", trackingId});
}

void RecordingAnalytics::send(const std::string& category, const std::string& action,
                              const std::string& label, std::optional<long> value) {
    // The optional value is folded into the label: label "menu" with value 5 gives "menu value:5",
    // and no value leaves the label as it is. params stays nullopt for ga calls.
    calls.push_back({"ga", "send", category, std::nullopt, action,
                     label + (value ? " value:" + std::to_string(*value) : "")});
}

// Shared by the three flurry event calls. A null pointer becomes nullopt and a dictionary is held
// in the optional, so a test can tell no dictionary from an empty one.
void RecordingAnalytics::flurryEvent(const char* call, const std::string& name,
                                     const Analytics::Params* params) {
    calls.push_back(
        {"flurry", call, name, params != nullptr ? std::optional(*params) : std::nullopt});
}

}  // namespace MakoTest
