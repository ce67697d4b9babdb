// KORAPI::Client and the per-frame pump. Main thread only.
#include "services/korapi/Client.h"

#include <curl/curl.h>

#include <algorithm>
#include <mutex>

#include "services/korapi/Format.h"
#include "services/korapi/UrlPolicy.h"

namespace KORAPI {

std::vector<Client*> clients;

Client::Client(const std::string& url, const std::string& key, const std::string& id) {
    // libcurl's global state is set up once for the process and never torn down.
    static std::once_flag curlReady;
    std::call_once(curlReady, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    init(url, key, id);
    clients.push_back(this);
}

Client::~Client() {
    std::erase(clients, this);
}

void Client::init(const std::string& url, const std::string& key, const std::string& id) {
    log("init - url:%s key:%s appId:%s", url.c_str(), maskSecret(key).c_str(), id.c_str());
    if (!isAllowedUrl(url)) {
        log("init - %s may not carry the key: only https, or plain http to this machine; "
            "every request will be refused",
            url.c_str());
    }
    baseUrl = url;
    appKey = key;
    appId = id;
    headers.clear();
    headers.push_back("Content-Type: application/json");
    headers.push_back(format("X-App-Id: %s", id.c_str()));
    headers.push_back(format("X-App-Key: %s", key.c_str()));
}

Request* Client::createRequest(const std::string& method, const std::string& path,
                               const Document& document, const std::string& query) {
    auto request = std::make_unique<Request>();
    request->query = query;
    request->body = format("{\"data\":%s}", document.toString().c_str());
    request->url = format("%s/%s", baseUrl.c_str(), path.c_str());
    request->method = method;
    request->headers = headers;
    request->connectTimeoutMs = connectTimeoutMs;
    request->totalTimeoutMs = totalTimeoutMs;
    requests.push_back(std::move(request));
    return requests.back().get();
}

void Client::update() {
    // Requests whose callback ran in an earlier pass are no longer needed by anyone.
    std::erase_if(requests, [](const std::unique_ptr<Request>& r) { return r->done; });
    const size_t count = requests.size();
    for (size_t i = count; i-- > 0;) {
        // Indexed, not iterated: a callback may append requests and move the vector.
        requests[i]->update();
    }
}

void updateAll() {
    for (size_t i = clients.size(); i-- > 0;) {
        if (i < clients.size()) {
            clients[i]->update();
        }
    }
}

}  // namespace KORAPI
