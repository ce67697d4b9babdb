// The values the durability test's saver writes: each carries its number and a checksum of
// itself, so a reader can tell a whole value from a torn or mixed one. Test threads only.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace MakoTest {

inline std::uint64_t fnv1a(const std::string& bytes) {
    std::uint64_t hash = 1469598103934665603ull;
    for (const char c : bytes) {
        hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    }
    return hash;
}

// "<n>|<body>|<checksum of the first two parts>", the body between about 1 and 40 KiB of text
// with newlines, quotes, backslashes, a control character and UTF-8, its length varying with n.
inline std::string makeDurableValue(std::uint64_t n) {
    static const std::string piece = "S\xC3\xA3o Paulo \"quoted\" back\\slash\ttab\x01\r\n";
    const std::size_t pieces = 1 + (n * 7919) % 1000;
    std::string body;
    body.reserve(pieces * piece.size());
    for (std::size_t i = 0; i < pieces; ++i) {
        body += piece;
    }
    std::string head = std::to_string(n) + "|" + body;
    return head + "|" + std::to_string(fnv1a(head));
}

// The number of a whole value made by makeDurableValue; nothing for anything else.
inline std::optional<std::uint64_t> durableValueNumber(const std::string& value) {
    const std::size_t bar = value.find('|');
    const std::size_t last = value.rfind('|');
    if (bar == std::string::npos || last == bar) {
        return std::nullopt;
    }
    const std::string head = value.substr(0, last);
    if (value.substr(last + 1) != std::to_string(fnv1a(head))) {
        return std::nullopt;
    }
    const std::uint64_t n = std::stoull(value.substr(0, bar));
    if (makeDurableValue(n) != value) {
        return std::nullopt;
    }
    return n;
}

}  // namespace MakoTest
