// The game's configuration: one process-wide dictionary filled from the resource list's parameter
// files and read by key. Main thread only.
#pragma once

#include <string>

namespace Mako::Params {

// Parses one parameter file's text (a JSON object) and appends its boolean, number and string
// members in file order; null, array and object members are dropped. Nothing already merged is
// replaced: a key merged again stays in the dictionary but is never found. Text that is empty or
// not a JSON object adds nothing (with a log line).
void merge(const std::string& text);

// Keys match whole, ignoring the case of ASCII letters; the member merged first wins.
// getString: the member's string, or "" when no member matches or it holds no string.
std::string getString(const std::string& key);
// getBool: true only for a member holding the boolean true; numbers (1 too) and strings ("true"
// too) read false, and so does a key no member matches.
bool getBool(const std::string& key);

// Empties the dictionary. The game never calls it; tests do, between configurations of their own.
void clear();

}  // namespace Mako::Params
