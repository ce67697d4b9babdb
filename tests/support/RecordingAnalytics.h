// A recording stand-in for both analytics clients, for tests that check which events a screen or
// the game sends. Install it with Analytics::setClients(&rec, &rec). Test thread only.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "services/analytics/AnalyticsClients.h"

namespace MakoTest {

class RecordingAnalytics : public Analytics::IFlurryClient, public Analytics::IGaClient {
  public:
    // One call on either client. `service` is "flurry" or "ga"; `call` the operation's name.
    struct Call {
        Call(std::string serviceName, std::string callName, std::string subject,
             std::optional<Analytics::Params> dictionary = std::nullopt,
             std::string sentAction = "", std::string sentLabel = "")
            : service(std::move(serviceName)),
              call(std::move(callName)),
              name(std::move(subject)),
              params(std::move(dictionary)),
              action(std::move(sentAction)),
              label(std::move(sentLabel)) {}
        bool operator==(const Call&) const = default;

        std::string service;
        std::string call;
        std::string name;                         // event name, key, id or category
        std::optional<Analytics::Params> params;  // flurry events: the dictionary, if any
        std::string action;                       // ga send
        std::string label;                        // ga send
    };

    void setCrashReportingEnabled(bool enabled) override;
    void startSession(const std::string& key) override;
    void logEvent(const std::string& name, const Analytics::Params* params) override;
    void logTimedEvent(const std::string& name, const Analytics::Params* params) override;
    void endTimedEvent(const std::string& name, const Analytics::Params* params) override;

    void setTrackUncaughtExceptions(bool enabled) override;
    void setDispatchInterval(double seconds) override;
    void setLogLevel(int level) override;
    void trackerWithTrackingId(const std::string& trackingId) override;
    void send(const std::string& category, const std::string& action, const std::string& label,
              std::optional<long> value) override;

    std::vector<Call> calls;

  private:
    void flurryEvent(const char* call, const std::string& name, const Analytics::Params* params);
};

}  // namespace MakoTest
