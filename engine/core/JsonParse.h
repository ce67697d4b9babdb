// Reading a stored or received JSON text as one whole value, over the JSON library. Pure
// functions; any thread.
#pragma once

#include <memory>
#include <string_view>

struct cJSON;

namespace Mako::Json {

// A parsed tree, freed with the object.
using Tree = std::unique_ptr<cJSON, void (*)(cJSON*)>;

// The one JSON value the whole text holds, white space around it allowed; null when the text does
// not parse, or when anything but white space (space, tab, line feed, carriage return) follows the
// value: "{}x", "[]," and "{}}" are damaged texts, not the values they start with. Nothing of the
// text is kept.
Tree parseWhole(std::string_view text);

}  // namespace Mako::Json
