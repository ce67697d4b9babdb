// Whole-text JSON reading. Any thread.
#include "engine/core/JsonParse.h"

#include <cjson/cJSON.h>

namespace Mako::Json {

namespace {

bool isJsonWhitespace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

}  // namespace

Tree parseWhole(std::string_view text) {
    const char* end = nullptr;
    // The library stops after the first value and reports where; what follows is ours to judge.
    Tree tree(cJSON_ParseWithLengthOpts(text.data(), text.size(), &end, false), cJSON_Delete);
    if (!tree) {
        return tree;
    }
    const char* const stop = text.data() + text.size();
    while (end < stop && isJsonWhitespace(*end)) {
        ++end;
    }
    if (end != stop) {
        tree.reset();
    }
    return tree;
}

}  // namespace Mako::Json
