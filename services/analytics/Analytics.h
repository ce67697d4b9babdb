// Analytics: usage events sent to both analytics services through their clients, fire and
// forget. Free functions over the installed clients. Main thread only.
#pragma once

#include <optional>
#include <string>

#include "services/analytics/AnalyticsClients.h"

namespace Analytics {

// Installs the clients the events go to. Not owned; each must outlive its use. Null (the
// start-up state) selects the desktop stand-in, which keeps events on this machine.
void setClients(IFlurryClient* flurry, IGaClient* ga);
// The file the desktop stand-in appends each event to as a JSON line; "" (the default) for none.
// The front end passes the path from its settings.
void setEventFile(const std::string& path);

// Starts both services: the session one with `flurryKey`, the tracker one with `gaKey` (the
// keys are logged masked). Called once at start-up.
void init(const std::string& flurryKey, const std::string& gaKey);
// `params`: pairs "key:value" joined by ",", e.g. "id:rio,score:340"; "" for none.
void logEvent(const std::string& name, const std::string& params = "");
void logTimedEvent(const std::string& name, const std::string& params = "");
void endTimedEvent(const std::string& name, const std::string& params = "");

// The parameter text as a dictionary: "" gives none; otherwise the text is split at every ",",
// each part at every ":", the key is the first piece, the value the second when there are
// exactly two pieces and "" otherwise; a later pair replaces an earlier one of the same key.
std::optional<Params> parseParams(const std::string& text);

}  // namespace Analytics
