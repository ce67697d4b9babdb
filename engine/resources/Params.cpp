// The configuration dictionary: an append-only list of typed members. Main thread only.
#include "engine/resources/Params.h"

#include <cjson/cJSON.h>

#include <memory>
#include <variant>
#include <vector>

#include "engine/core/Log.h"

namespace Mako::Params {
namespace {

// A key as merged, with its case kept, and the value taken from the JSON member; every JSON number
// is held as a double.
struct Member {
    std::string key;
    std::variant<bool, double, std::string> value;
};

// Made on first use and only ever appended to; find walks it from the front, so the member merged
// earliest for a key shadows any merged later.
std::vector<Member>& dictionary() {
    static std::vector<Member> members;
    return members;
}

char lowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Lengths must match, then each byte is folded by lowerAscii; bytes outside A-Z, non-ASCII ones
// included, must be equal. "Debug" matches "DEBUG", but not "Debug ".
bool sameKey(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (lowerAscii(a[i]) != lowerAscii(b[i])) {
            return false;
        }
    }
    return true;
}

// A linear scan in merge order; every miss logs the key again, once per call.
const Member* find(const std::string& key) {
    for (const Member& member : dictionary()) {
        if (sameKey(member.key, key)) {
            return &member;
        }
    }
    printLog("[Params] %s not found", key.c_str());
    return nullptr;
}

}  // namespace

void merge(const std::string& text) {
    // The unique_ptr frees the parsed tree on every return; a failed parse gives null, which
    // cJSON_IsObject rejects.
    std::unique_ptr<cJSON, decltype(&cJSON_Delete)> root(cJSON_Parse(text.c_str()), cJSON_Delete);
    if (!cJSON_IsObject(root.get())) {
        printLog("[Params] parameter text is not a JSON object; nothing merged");
        return;
    }
    for (const cJSON* item = root->child; item != nullptr; item = item->next) {
        // Skips a member without a name, since building the key std::string from null is
        // undefined.
        if (item->string == nullptr) {
            continue;
        }
        if (cJSON_IsBool(item)) {
            // The comparison yields a bool, so the variant takes its bool alternative rather than
            // converting an int.
            dictionary().push_back({item->string, cJSON_IsTrue(item) != 0});
        } else if (cJSON_IsNumber(item)) {
            dictionary().push_back({item->string, item->valuedouble});
        } else if (cJSON_IsString(item)) {
            dictionary().push_back({item->string, std::string(item->valuestring)});
        }
    }
}

std::string getString(const std::string& key) {
    const Member* member = find(key);
    if (member == nullptr) {
        return {};
    }
    const auto* text = std::get_if<std::string>(&member->value);
    // A member of another type reads as empty just like a miss, but without a log line.
    return text != nullptr ? *text : std::string();
}

bool getBool(const std::string& key) {
    const Member* member = find(key);
    if (member == nullptr) {
        return false;
    }
    const auto* flag = std::get_if<bool>(&member->value);
    return flag != nullptr && *flag;
}

void clear() {
    dictionary().clear();
}

}  // namespace Mako::Params
