// KORAPI::Document over cJSON. Main thread.
#include "services/korapi/Document.h"

#include <cjson/cJSON.h>

#include <cstdlib>

#include "services/korapi/Format.h"

namespace KORAPI {

namespace {

// The deleter runs cJSON_Delete, which frees the whole tree with its children, once the last
// Document copy sharing this pointer goes away.
std::shared_ptr<cJSON> ownTree(cJSON* tree) {
    return std::shared_ptr<cJSON>(tree, [](cJSON* t) { cJSON_Delete(t); });
}

}  // namespace

Document::Document() : tree(ownTree(cJSON_CreateObject())) {}

// cJSON_AddItemToObject appends to the member list without looking for an existing name, so a
// second setString("a", …) adds a second "a" that getString never reaches. The new string item
// becomes part of the tree and is freed with it.
void Document::setString(const std::string& key, const std::string& value) {
    cJSON_AddItemToObject(tree.get(), key.c_str(), cJSON_CreateString(value.c_str()));
}

std::string Document::getString(const std::string& key) const {
    // cJSON_GetObjectItem compares names ignoring ASCII case and returns the first match.
    const cJSON* item = cJSON_GetObjectItem(tree.get(), key.c_str());
    // An absent key gives a null item, which cJSON_IsString rejects, so absent and non-string
    // members both end up as "".
    if (!cJSON_IsString(item) || item->valuestring == nullptr) {
        return "";
    }
    return item->valuestring;
}

std::string Document::keyAt(int i) const {
    // A negative index is stopped here. cJSON_GetArrayItem walks the child list, so each call
    // costs time linear in i.
    const cJSON* item = i >= 0 ? cJSON_GetArrayItem(tree.get(), i) : nullptr;
    if (item == nullptr || item->string == nullptr) {
        return "";
    }
    // Every found name goes through the client's logger, so a loop over size() writes one line per
    // member.
    log("[Document] keyAt - %s", item->string);
    return item->string;
}

int Document::size() const {
    // On an object, cJSON_GetArraySize counts its members, duplicates included.
    return cJSON_GetArraySize(tree.get());
}

std::string Document::toString() const {
    // cJSON_Print allocates the text, or returns null when allocation fails. It is copied into the
    // string and then released with cJSON_free.
    char* text = cJSON_Print(tree.get());
    if (text == nullptr) {
        return "";
    }
    std::string result(text);
    cJSON_free(text);
    return result;
}

void Document::parse(const std::string& text) {
    // The explicit length means the text needs no terminating NUL. A failed parse gives null,
    // which cJSON_IsObject rejects and cJSON_Delete ignores.
    cJSON* parsed = cJSON_ParseWithLength(text.data(), text.size());
    if (!cJSON_IsObject(parsed)) {
        log("[Document] parse - not a JSON object (%zu bytes), keeping an empty one", text.size());
        cJSON_Delete(parsed);
        parsed = cJSON_CreateObject();
    }
    // Only this copy gets the new pointer. The old tree is freed only if no other copy still holds
    // it.
    tree = ownTree(parsed);
}

}  // namespace KORAPI
