// KORAPI::Client: the backend web service's client (base URL, application key and id) and the
// process-wide list of clients pumped once a frame. Main thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "services/korapi/Document.h"
#include "services/korapi/Request.h"

namespace KORAPI {

// The service's settings come from the caller (the player-stats sync reads them from the
// configuration: base URL, key and id). In the game one client lives until the process ends.
class Client {
  public:
    // Calls init, then adds the client to `clients`.
    Client(const std::string& url, const std::string& key, const std::string& appId);
    // Leaves `clients` and cancels every request still running (no callback runs).
    ~Client();
    Client(const Client&) = delete;
    Client& operator=(const Client&) = delete;

    // Stores the settings and builds the header lines. The key is logged masked; a base URL
    // that may not carry it (plain http to another machine) is logged here, and every request
    // to it is then refused.
    void init(const std::string& url, const std::string& key, const std::string& appId);
    // A new request to baseUrl + "/" + path carrying {"data":<document>}; the caller sets its
    // callback and user and executes it. The pointer stays valid until its callback has run.
    Request* createRequest(const std::string& method, const std::string& path,
                           const Document& document, const std::string& query);
    // Advances every request once, from the newest to the oldest. Requests made by callbacks
    // during this pass are first advanced by the next one.
    void update();

    std::vector<std::unique_ptr<Request>> requests;
    std::string baseUrl;
    std::string appKey;
    std::string appId;
    std::vector<std::string> headers;
    // Limits given to each request's transfer when it is created.
    long connectTimeoutMs = kDefaultConnectTimeoutMs;
    long totalTimeoutMs = kDefaultTotalTimeoutMs;
};

// Every live client, in creation order; not owned.
extern std::vector<Client*> clients;

// Advances every client's requests once; the main loop calls it once a frame, and completion
// callbacks run inside it.
void updateAll();

}  // namespace KORAPI
