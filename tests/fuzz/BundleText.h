// The shipped bundle's texts that fuzz targets start from (the mission and product lists), read
// once. Fuzzing thread only.
#pragma once

#include <fstream>
#include <sstream>
#include <string>

namespace MakoFuzz {

// data/default/<name>, or "" when it cannot be read.
inline std::string bundleText(const std::string& name) {
    std::ifstream file(std::string(MAKO_SOURCE_DIR) + "/data/default/" + name, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

}  // namespace MakoFuzz
