// KORAPI::Request: builds, advances and completes one libcurl transfer. Main thread only.
#include "services/korapi/Request.h"

#include <curl/curl.h>

#include <cstring>

#include "engine/core/Log.h"
#include "services/korapi/Format.h"
#include "services/korapi/UrlPolicy.h"

namespace KORAPI {

namespace {

int curlMultiPerform(CURLM* multi, int* running) {
    return curl_multi_perform(multi, running);
}

MultiPerformFunction multiPerform = curlMultiPerform;

}  // namespace

void setMultiPerformForTesting(MultiPerformFunction perform) {
    multiPerform = perform != nullptr ? perform : curlMultiPerform;
}

Request::~Request() {
    releaseTransfer();
}

void Request::execute() {
    releaseTransfer();
    done = false;
    ok = false;
    httpStatus = 0;
    error.clear();
    response.clear();
    running = 0;
    started = true;
    Mako::printLog("[KORAPI::Request] execute %s - url:%s query:%s", method.c_str(), url.c_str(),
                   query.c_str());
    curlRequest(method, url, headers, body, query);
}

void Request::refuse(const std::string& reason) {
    releaseTransfer();
    done = false;
    started = true;
    setupFailure = reason;
    Mako::printLog("[KORAPI::Request] refused %s - %s", method.c_str(), reason.c_str());
}

void Request::curlRequest(std::string verb, std::string target,
                          std::vector<std::string> headerLines, std::string payload,
                          std::string queryText) {
    // The arguments are this call's own copies; everything libcurl keeps a pointer to is made
    // to live in the request itself (header list) or is copied by libcurl (body, strings).
    if (!isAllowedUrl(target)) {
        setupFailure = "refused: only https, or plain http to this machine, may carry the key";
        Mako::printLog("[KORAPI::Request] %s - url:%s", setupFailure.c_str(), target.c_str());
        return;
    }
    multi = curl_multi_init();
    easy = curl_easy_init();
    Mako::printLog("[KORAPI::Request] curlRequest %s", verb.c_str());
    if (multi == nullptr || easy == nullptr) {
        log("ERROR! Curl not initialized.");
        setupFailure = "curl not initialized";
        return;
    }
    if (!setUpTransfer(verb, target, headerLines, payload, queryText)) {
        setupFailure = "the transfer could not be set up";
        Mako::printLog("[KORAPI::Request] %s", setupFailure.c_str());
    }
}

bool Request::setUpTransfer(const std::string& verb, const std::string& target,
                            const std::vector<std::string>& headerLines, const std::string& payload,
                            const std::string& queryText) {
    for (const std::string& line : headerLines) {
        curl_slist* longer = curl_slist_append(headerList, line.c_str());
        if (longer == nullptr) {
            return false;
        }
        headerList = longer;
    }
    std::string fullUrl = target;
    if (verb == kMethodGet) {
        char* escaped =
            curl_easy_escape(easy, queryText.data(), static_cast<int>(queryText.size()));
        if (escaped == nullptr) {
            return false;
        }
        fullUrl = format("%s?%s", target.c_str(), escaped);
        curl_free(escaped);
        Mako::printLog("[KORAPI::URLGET] %s", fullUrl.c_str());
    }
    bool set = curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headerList) == CURLE_OK;
    // COPYPOSTFIELDS: libcurl keeps its own copy of the body for the life of the transfer.
    set = set && curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE,
                                  static_cast<long>(std::strlen(payload.c_str()))) == CURLE_OK;
    set = set && curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, payload.c_str()) == CURLE_OK;
    set = set && curl_easy_setopt(easy, CURLOPT_URL, fullUrl.c_str()) == CURLE_OK;
    set = set && curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, verb.c_str()) == CURLE_OK;
    set = set && curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Request::writeCallback) == CURLE_OK;
    set = set && curl_easy_setopt(easy, CURLOPT_WRITEDATA, &response) == CURLE_OK;
    set = set && curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, connectTimeoutMs) == CURLE_OK;
    set = set && curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, totalTimeoutMs) == CURLE_OK;
    // No signals from the resolver's time-outs; only http(s), and redirects are not followed.
    set = set && curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L) == CURLE_OK;
    set = set && curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https") == CURLE_OK;
    // TLS peer and host verification are libcurl's defaults and stay on.
    return set && curl_multi_add_handle(multi, easy) == CURLM_OK;
}

void Request::update() {
    if (!started || done) {
        return;
    }
    if (!setupFailure.empty()) {
        complete(false, setupFailure);
        return;
    }
    const auto advanced = static_cast<CURLMcode>(multiPerform(multi, &running));
    if (advanced != CURLM_OK) {
        // A multi handle that fails once keeps failing: waiting would leave it pending forever.
        complete(false, format("transfer error: %s", curl_multi_strerror(advanced)));
        return;
    }
    if (running > 0) {
        return;
    }
    finishTransfer();
}

void Request::finishTransfer() {
    CURLcode result = CURLE_GOT_NOTHING;
    bool finished = false;
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
        if (message->msg == CURLMSG_DONE) {
            result = message->data.result;
            finished = true;
        }
    }
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &httpStatus);
    if (!finished) {
        complete(false, "the transfer ended without a result");
    } else if (result != CURLE_OK) {
        complete(false, curl_easy_strerror(result));
    } else if (httpStatus < 200 || httpStatus > 299) {
        complete(false, format("HTTP status %ld", httpStatus));
    } else {
        complete(true, "");
    }
}

void Request::complete(bool succeeded, const std::string& reason) {
    done = true;
    ok = succeeded;
    error = reason;
    releaseTransfer();
    // The answer is the player's document (with the social network's token in it): only its
    // length is ever logged.
    if (ok) {
        Mako::printLog("[KORAPI::Request] complete response: %zu bytes, HTTP %ld", response.size(),
                       httpStatus);
    } else {
        Mako::printLog("[KORAPI::Request] complete response: %zu bytes, failed: %s",
                       response.size(), error.c_str());
    }
    if (callback) {
        // The callback may start other requests or execute this one again; nothing of this
        // request is touched after it.
        callback(this);
    }
}

void Request::releaseTransfer() {
    if (multi != nullptr && easy != nullptr) {
        curl_multi_remove_handle(multi, easy);
    }
    if (easy != nullptr) {
        curl_easy_cleanup(easy);
        easy = nullptr;
    }
    if (multi != nullptr) {
        curl_multi_cleanup(multi);
        multi = nullptr;
    }
    curl_slist_free_all(headerList);
    headerList = nullptr;
    setupFailure.clear();
}

size_t Request::writeCallback(char* data, size_t size, size_t count, void* response) {
    auto* text = static_cast<std::string*>(response);
    const size_t bytes = size * count;
    if (text->size() + bytes > kMaxResponseBytes) {
        // Taking fewer bytes than offered makes libcurl abort the transfer as a write error.
        return 0;
    }
    text->append(data, bytes);
    return bytes;
}

}  // namespace KORAPI
