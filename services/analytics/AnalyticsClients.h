// The two analytics services' client packages as the game calls them: a session service with
// parameter dictionaries and a tracker service with category/action/label events. Our own
// stand-ins implement them (DesktopAnalytics; a recording one in the tests). Main thread only.
#pragma once

#include <map>
#include <optional>
#include <string>

namespace Analytics {

// An event's parameters: string keys to string values.
using Params = std::map<std::string, std::string>;

// The session service's client. `params` null means the event has no parameters.
class IFlurryClient {
  public:
    virtual ~IFlurryClient() = default;
    virtual void setCrashReportingEnabled(bool enabled) = 0;
    virtual void startSession(const std::string& key) = 0;
    virtual void logEvent(const std::string& name, const Params* params) = 0;
    virtual void logTimedEvent(const std::string& name, const Params* params) = 0;
    virtual void endTimedEvent(const std::string& name, const Params* params) = 0;
};

// The tracker service's client, through its shared instance.
class IGaClient {
  public:
    virtual ~IGaClient() = default;
    virtual void setTrackUncaughtExceptions(bool enabled) = 0;
    virtual void setDispatchInterval(double seconds) = 0;
    virtual void setLogLevel(int level) = 0;
    // Makes a tracker for the id; it becomes the default tracker that send uses.
    virtual void trackerWithTrackingId(const std::string& trackingId) = 0;
    virtual void send(const std::string& category, const std::string& action,
                      const std::string& label, std::optional<long> value) = 0;
};

}  // namespace Analytics
