// The engine's platform in tests and benchmarks: real files under a resource root, stored strings
// kept in memory, no upload context of its own. Files on any thread, stored strings on the test
// thread.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/platform/Platform.h"

namespace MakoTest {

// Install it with Mako::setPlatform; it must outlive every platform call. Switching the texture
// context does nothing here: uploads use whatever context the calling thread has current.
class TestPlatform : public Mako::IPlatform {
  public:
    // resourceRoot is prepended to file names as it is (end it with "/").
    explicit TestPlatform(std::string resourceRoot);

    // The whole regular file; empty when it does not open or is not a regular file.
    std::string readTextFile(const std::string& name) override;
    std::vector<std::uint8_t> readBinaryFile(const std::string& name) override;
    // Whether `path`, used as given, can be opened for reading.
    bool fileExists(const std::string& path) override;
    // Kept for the object's life; "" for a key never saved.
    void keyValueSave(const std::string& key, const std::string& value) override;
    std::string keyValueLoad(const std::string& key) override;
    void enableTextureContext() override {}
    void disableTextureContext() override {}

  private:
    std::string resourceRoot_;
    std::map<std::string, std::string> values_;
};

}  // namespace MakoTest
