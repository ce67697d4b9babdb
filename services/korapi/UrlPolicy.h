// What the backend client lets into its URLs: which base URLs may carry the application key, and
// how an id from the server becomes one path segment. Main thread.
#pragma once

#include <optional>
#include <string>

namespace KORAPI {

// True for an https URL, and for a plain http URL whose host is the loopback interface
// (localhost, 127.x.x.x, [::1]): the key and the player's document must not cross a network in
// clear. Anything else, an unparsable text included, is refused.
bool isAllowedUrl(const std::string& url);

// `text` percent-escaped so that it stays one segment of a URL path ("/", "?", "#" and the like
// cannot change the target). The empty text, "." and ".." name no document and give nothing.
std::optional<std::string> pathSegment(const std::string& text);

}  // namespace KORAPI
