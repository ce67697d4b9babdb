// Parsing and printing the progress's JSON texts. Any thread.
#include "game/world/progress/JsonText.h"

#include <cjson/cJSON.h>

namespace Runa::JsonText {

namespace {

// Copies the library's printed buffer into a string and releases it with the library's own free; a
// null print gives "".
std::string take(char* printed) {
    std::string text = printed != nullptr ? printed : "";
    cJSON_free(printed);
    return text;
}

}  // namespace

Tree parse(const std::string& text) {
    // Reads exactly text.size() bytes, so no terminator is needed; the tree frees itself with
    // cJSON_Delete.
    return Tree(cJSON_ParseWithLength(text.data(), text.size()), cJSON_Delete);
}

bool forEachElement(const cJSON* array,
                    const std::function<void(const cJSON* element, std::size_t position)>& take) {
    if (!cJSON_IsArray(array)) {
        return false;
    }
    std::size_t position = 0;
    // Walks the child links directly; positions count from 0 in array order.
    for (const cJSON* element = array->child; element != nullptr; element = element->next) {
        take(element, position++);
    }
    return true;
}

bool forEachElement(const std::string& text,
                    const std::function<void(const cJSON* element, std::size_t position)>& take) {
    // The parsed tree is freed when this call returns, so take must not keep element pointers.
    return forEachElement(parse(text).get(), take);
}

std::string print(const cJSON* value) {
    return take(cJSON_Print(value));
}

std::string printUnformatted(const cJSON* value) {
    return take(cJSON_PrintUnformatted(value));
}

}  // namespace Runa::JsonText
