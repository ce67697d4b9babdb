// Parsing and printing the JSON texts the player's progress keeps (mission progress, purchases, the
// player's record), over the JSON library. Any thread; no state.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "engine/core/JsonParse.h"

struct cJSON;

namespace Runa::JsonText {

// A parsed tree, freed with the object; null when the text does not parse.
using Tree = Mako::Json::Tree;
// The first JSON value of a shipped text (the lists and level chunks of the bundle). What the game
// stored or received is read whole instead, through Mako::Json::parseWhole: bytes after its value
// make it a damaged text.
Tree parse(const std::string& text);

// Calls `take` with each element of a JSON array, with its position. False, and no call, when
// the value is not an array (or null).
bool forEachElement(const cJSON* array,
                    const std::function<void(const cJSON* element, std::size_t position)>& take);
// The same over the array a shipped text holds (read as parse reads it).
bool forEachElement(const std::string& text,
                    const std::function<void(const cJSON* element, std::size_t position)>& take);

// The JSON library's formatted print (members one a line, tab-indented) and its print without
// white space; "" when the value cannot be printed.
std::string print(const cJSON* value);
std::string printUnformatted(const cJSON* value);

}  // namespace Runa::JsonText
