// Parsing and printing the JSON texts the player's progress keeps (mission progress, purchases, the
// player's record), over the JSON library. Any thread; no state.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

struct cJSON;

namespace Runa::JsonText {

// A parsed tree, freed with the object; null when the text does not parse.
using Tree = std::unique_ptr<cJSON, void (*)(cJSON*)>;
Tree parse(const std::string& text);

// Calls `take` with each element of the array a text holds, with its position. False, and no
// call, when the text is not a JSON array.
bool forEachElement(const std::string& text,
                    const std::function<void(const cJSON* element, std::size_t position)>& take);

// The JSON library's formatted print (members one a line, tab-indented) and its print without
// white space; "" when the value cannot be printed.
std::string print(const cJSON* value);
std::string printUnformatted(const cJSON* value);

}  // namespace Runa::JsonText
