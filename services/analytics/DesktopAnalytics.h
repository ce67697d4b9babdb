// The desktop stand-in for both analytics clients: nothing leaves the machine. Each event can be
// appended as one JSON line to a local file. Main thread only.
#pragma once

#include <string>

#include "services/analytics/AnalyticsClients.h"

namespace Analytics {

// One event is one line of the file: {"kind":"event"|"timed"|"end","name":...,"params":{...}}
// ("params" null when the event has none). The tracker half writes nothing: it sees the same
// events. With no file set, events are only in the log line the analytics functions write.
class DesktopAnalytics : public IFlurryClient, public IGaClient {
  public:
    // `eventFile`: the file events are appended to; "" for none.
    explicit DesktopAnalytics(std::string eventFile = "") : eventFile_(std::move(eventFile)) {}

    void setEventFile(const std::string& path);

    void setCrashReportingEnabled(bool) override {}
    void startSession(const std::string&) override {}
    void logEvent(const std::string& name, const Params* params) override;
    void logTimedEvent(const std::string& name, const Params* params) override;
    void endTimedEvent(const std::string& name, const Params* params) override;

    void setTrackUncaughtExceptions(bool) override {}
    void setDispatchInterval(double) override {}
    void setLogLevel(int) override {}
    void trackerWithTrackingId(const std::string&) override {}
    void send(const std::string&, const std::string&, const std::string&,
              std::optional<long>) override {}

  private:
    void append(const char* kind, const std::string& name, const Params* params);

    std::string eventFile_;
    bool reportedFailure_ = false;
};

}  // namespace Analytics
