// Analytics: the event functions over the two clients. Main thread only.
#include "services/analytics/Analytics.h"

#include <vector>

#include "engine/core/Log.h"
#include "services/analytics/DesktopAnalytics.h"
#include "services/korapi/Format.h"

namespace Analytics {

namespace {

constexpr double kDispatchIntervalSeconds = 20.0;
constexpr int kTrackerLogLevel = 4;

DesktopAnalytics& desktop() {
    static DesktopAnalytics instance;
    return instance;
}

IFlurryClient* flurryClient = nullptr;
IGaClient* gaClient = nullptr;

IFlurryClient& flurry() {
    return flurryClient != nullptr ? *flurryClient : desktop();
}

IGaClient& ga() {
    return gaClient != nullptr ? *gaClient : desktop();
}

// Every piece between separators, empty ones included ("a:1," gives "a:1" and "").
std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> pieces;
    size_t start = 0;
    for (;;) {
        const size_t end = text.find(separator, start);
        pieces.push_back(text.substr(start, end - start));
        if (end == std::string::npos) {
            return pieces;
        }
        start = end + 1;
    }
}

enum class EventKind { kPlain, kTimedStart, kTimedEnd };

// One event to both services: the log line names the operation; the tracker's action is
// "event", "start" or "finish" and its label the parameter text unchanged.
void report(EventKind kind, const std::string& name, const std::string& params) {
    static constexpr const char* kOperation[] = {"logEvent", "logTimedEvent", "endTimedEvent"};
    static constexpr const char* kAction[] = {"event", "start", "finish"};
    const auto index = static_cast<size_t>(kind);
    Mako::printLog("[Analytics] %s: %s - %s", kOperation[index], name.c_str(), params.c_str());
    const std::optional<Params> values = parseParams(params);
    const Params* dictionary = values ? &*values : nullptr;
    switch (kind) {
        case EventKind::kPlain:
            flurry().logEvent(name, dictionary);
            break;
        case EventKind::kTimedStart:
            flurry().logTimedEvent(name, dictionary);
            break;
        case EventKind::kTimedEnd:
            flurry().endTimedEvent(name, dictionary);
            break;
    }
    ga().send(name, kAction[index], params, std::nullopt);
}

}  // namespace

void setClients(IFlurryClient* flurryImpl, IGaClient* gaImpl) {
    flurryClient = flurryImpl;
    gaClient = gaImpl;
}

void setEventFile(const std::string& path) {
    desktop().setEventFile(path);
}

void init(const std::string& flurryKey, const std::string& gaKey) {
    Mako::printLog("[Analytics] init flurry: %s", KORAPI::maskSecret(flurryKey).c_str());
    Mako::printLog("[Analytics] init ga: %s", KORAPI::maskSecret(gaKey).c_str());
    flurry().setCrashReportingEnabled(true);
    flurry().startSession(flurryKey);
    ga().setTrackUncaughtExceptions(true);
    ga().setDispatchInterval(kDispatchIntervalSeconds);
    ga().setLogLevel(kTrackerLogLevel);
    ga().trackerWithTrackingId(gaKey);
}

void logEvent(const std::string& name, const std::string& params) {
    report(EventKind::kPlain, name, params);
}

void logTimedEvent(const std::string& name, const std::string& params) {
    report(EventKind::kTimedStart, name, params);
}

void endTimedEvent(const std::string& name, const std::string& params) {
    report(EventKind::kTimedEnd, name, params);
}

std::optional<Params> parseParams(const std::string& text) {
    if (text.empty()) {
        return std::nullopt;
    }
    Params params;
    for (const std::string& part : split(text, ',')) {
        const std::vector<std::string> pieces = split(part, ':');
        params[pieces[0]] = pieces.size() == 2 ? pieces[1] : "";
    }
    return params;
}

}  // namespace Analytics
