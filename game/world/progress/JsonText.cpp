// Parsing and printing the progress's JSON texts. Any thread.
#include "game/world/progress/JsonText.h"

#include <cjson/cJSON.h>

namespace Runa::JsonText {

namespace {

std::string take(char* printed) {
    std::string text = printed != nullptr ? printed : "";
    cJSON_free(printed);
    return text;
}

}  // namespace

Tree parse(const std::string& text) {
    return Tree(cJSON_ParseWithLength(text.data(), text.size()), cJSON_Delete);
}

bool forEachElement(const std::string& text,
                    const std::function<void(const cJSON* element, std::size_t position)>& take) {
    const Tree tree = parse(text);
    if (!cJSON_IsArray(tree.get())) {
        return false;
    }
    std::size_t position = 0;
    for (const cJSON* element = tree->child; element != nullptr; element = element->next) {
        take(element, position++);
    }
    return true;
}

std::string print(const cJSON* value) {
    return take(cJSON_Print(value));
}

std::string printUnformatted(const cJSON* value) {
    return take(cJSON_PrintUnformatted(value));
}

}  // namespace Runa::JsonText
