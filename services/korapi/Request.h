// KORAPI::Request: one backend HTTP transfer on its own libcurl multi handle, advanced once a
// frame by its client and completed on the main thread. Main thread only.
#pragma once

#include <functional>
#include <string>
#include <vector>

// libcurl's handles, declared exactly as <curl/curl.h> declares them, so that including this
// header does not bring libcurl to the code that includes it.
typedef void CURL;
typedef void CURLM;
struct curl_slist;

namespace KORAPI {

// The request methods; the collections use GET and POST only.
inline constexpr const char* kMethodGet = "GET";
inline constexpr const char* kMethodPost = "POST";
inline constexpr const char* kMethodPut = "PUT";
inline constexpr const char* kMethodDelete = "DELETE";

// Transfer limits: a server that does not connect or does not finish answering in time makes
// the request complete as failed instead of leaving it pending.
inline constexpr long kDefaultConnectTimeoutMs = 10000;
inline constexpr long kDefaultTotalTimeoutMs = 30000;
// A larger answer aborts the transfer (failed); the backend's documents are a few kilobytes.
inline constexpr size_t kMaxResponseBytes = 8u << 20;

class Request;
// Called once, on the main thread, inside the frame's pump, when the request completes.
using RequestCallback = std::function<void(Request*)>;

// Owned by its client (Client::requests). Created by Client::createRequest; the caller sets
// callback and user, then calls execute. The client frees a request in the pass after its
// callback has run, so no one may keep a pointer to it past its callback.
class Request {
  public:
    Request() = default;
    ~Request();
    Request(const Request&) = delete;
    Request& operator=(const Request&) = delete;

    // Starts the transfer. It is first advanced by the next update, never inside this call.
    void execute();
    // Starts the request as already failed (a call the caller refuses to make): it completes,
    // failed, with `reason` as its error, at the next update.
    void refuse(const std::string& reason);
    // Advances the transfer; when it has finished, records the outcome and runs the callback.
    // Does nothing for a request that is done or was never started.
    void update();

    // libcurl's write function: appends to the response string `response`.
    static size_t writeCallback(char* data, size_t size, size_t count, void* response);

    std::string method;
    std::string url;
    std::string body;
    std::string query;
    std::vector<std::string> headers;
    std::string response;
    bool done = false;
    CURLM* multi = nullptr;
    int running = 0;
    RequestCallback callback;
    // The owner's context (the collection); not owned.
    void* user = nullptr;

    // The outcome, valid once done: ok when the transfer finished without a libcurl error and
    // the server answered with an HTTP 2xx status. A failed request may still hold the bytes
    // that arrived (an error page), which mean nothing.
    bool ok = false;
    long httpStatus = 0;
    std::string error;

    long connectTimeoutMs = kDefaultConnectTimeoutMs;
    long totalTimeoutMs = kDefaultTotalTimeoutMs;

  private:
    // Sets up and adds the transfer from copies of the request's fields.
    void curlRequest(std::string verb, std::string target, std::vector<std::string> headerLines,
                     std::string payload, std::string queryText);
    bool setUpTransfer(const std::string& verb, const std::string& target,
                       const std::vector<std::string>& headerLines, const std::string& payload,
                       const std::string& queryText);
    void finishTransfer();
    void complete(bool succeeded, const std::string& reason);
    void releaseTransfer();

    bool started = false;
    // Set when the transfer could not start; the next update completes the request with it.
    std::string setupFailure;
    CURL* easy = nullptr;
    // libcurl keeps a pointer to the header list, so it lives as long as the transfer.
    curl_slist* headerList = nullptr;
};

// Test seam: the function that advances a transfer (curl_multi_perform unless replaced), returning
// a CURLMcode. Null restores curl_multi_perform.
using MultiPerformFunction = int (*)(CURLM* multi, int* running);
void setMultiPerformForTesting(MultiPerformFunction perform);

}  // namespace KORAPI
