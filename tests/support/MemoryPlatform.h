// A platform for the world's tests: files and the key-value store in memory, no texture context.
// Installed for the life of the object. Test thread only.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/platform/Platform.h"

namespace RunaTest {

class MemoryPlatform : public Mako::IPlatform {
  public:
    MemoryPlatform() { Mako::setPlatform(this); }
    ~MemoryPlatform() override { Mako::setPlatform(nullptr); }
    MemoryPlatform(const MemoryPlatform&) = delete;
    MemoryPlatform& operator=(const MemoryPlatform&) = delete;

    std::string readTextFile(const std::string& name) override {
        const auto it = files.find(name);
        return it != files.end() ? it->second : std::string();
    }
    std::vector<std::uint8_t> readBinaryFile(const std::string&) override { return {}; }
    bool fileExists(const std::string&) override { return false; }
    void keyValueSave(const std::string& key, const std::string& value) override {
        values[key] = value;
        saved.push_back(key);
    }
    std::string keyValueLoad(const std::string& key) override {
        const auto it = values.find(key);
        return it != values.end() ? it->second : std::string();
    }
    void enableTextureContext() override {}
    void disableTextureContext() override {}

    // Text files by their name under the resource root ("default/resources.json").
    std::map<std::string, std::string> files;
    // What the store holds, and every key saved, in order.
    std::map<std::string, std::string> values;
    std::vector<std::string> saved;
};

}  // namespace RunaTest
