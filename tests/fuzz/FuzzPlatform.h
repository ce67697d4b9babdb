// The platform the fuzz targets read through: text files and stored strings in memory, nothing
// else. One per target, installed for the life of the process. Fuzzing thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/platform/Platform.h"

namespace MakoFuzz {

class FuzzPlatform : public Mako::IPlatform {
  public:
    FuzzPlatform() { Mako::setPlatform(this); }
    ~FuzzPlatform() override { Mako::setPlatform(nullptr); }
    FuzzPlatform(const FuzzPlatform&) = delete;
    FuzzPlatform& operator=(const FuzzPlatform&) = delete;

    std::string readTextFile(const std::string& name) override {
        const auto found = files.find(name);
        return found != files.end() ? found->second : std::string();
    }
    std::vector<std::uint8_t> readBinaryFile(const std::string&) override { return {}; }
    bool fileExists(const std::string&) override { return false; }
    void keyValueSave(const std::string& key, const std::string& value) override {
        values[key] = value;
    }
    std::string keyValueLoad(const std::string& key) override {
        const auto found = values.find(key);
        return found != values.end() ? found->second : std::string();
    }
    void enableTextureContext() override {}
    void disableTextureContext() override {}

    // Text files by their name under the resource root ("default/resources.json").
    std::map<std::string, std::string> files;
    // The key-value store.
    std::map<std::string, std::string> values;
};

// The fuzzer's bytes as a string.
inline std::string text(const std::uint8_t* data, std::size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

}  // namespace MakoFuzz
