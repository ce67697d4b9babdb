// URL checks of the backend client. Main thread.
#include "services/korapi/UrlPolicy.h"

#include <arpa/inet.h>
#include <curl/curl.h>
#include <strings.h>

#include <memory>

namespace KORAPI {

namespace {

struct UrlDeleter {
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
};
struct TextDeleter {
    void operator()(char* text) const { curl_free(text); }
};
using UrlText = std::unique_ptr<char, TextDeleter>;

// The returned text is allocated by libcurl and freed through curl_free by the deleter. Null means
// the part is absent or could not be read.
UrlText urlPart(CURLU* url, CURLUPart part) {
    char* text = nullptr;
    if (curl_url_get(url, part, &text, 0) != CURLUE_OK) {
        return nullptr;
    }
    return UrlText(text);
}

bool isLoopbackHost(const char* host) {
    if (strcasecmp(host, "localhost") == 0 || std::string(host) == "[::1]") {
        return true;
    }
    in_addr address{};
    if (inet_pton(AF_INET, host, &address) != 1) {
        return false;
    }
    // s_addr is in network byte order, so ntohl is needed before taking the top octet.
    return (ntohl(address.s_addr) >> 24) == 127;
}

}  // namespace

bool isAllowedUrl(const std::string& url) {
    std::unique_ptr<CURLU, UrlDeleter> parsed(curl_url());
    // With flags 0, curl_url_set needs an explicit scheme. A text such as "example.com/api"
    // therefore fails to parse and is refused.
    if (!parsed || curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) {
        return false;
    }
    const UrlText scheme = urlPart(parsed.get(), CURLUPART_SCHEME);
    const UrlText host = urlPart(parsed.get(), CURLUPART_HOST);
    if (!scheme || !host) {
        return false;
    }
    if (strcasecmp(scheme.get(), "https") == 0) {
        return true;
    }
    return strcasecmp(scheme.get(), "http") == 0 && isLoopbackHost(host.get());
}

std::optional<std::string> pathSegment(const std::string& text) {
    // "." and ".." are all unreserved characters, so escaping would leave them unchanged and they
    // would still climb the path. They are rejected before escaping.
    if (text.empty() || text == "." || text == "..") {
        return std::nullopt;
    }
    // Since libcurl 7.82 the handle argument of curl_easy_escape is ignored and may be null.
    const UrlText escaped(curl_easy_escape(nullptr, text.data(), static_cast<int>(text.size())));
    if (!escaped) {
        return std::nullopt;
    }
    return std::string(escaped.get());
}

}  // namespace KORAPI
