// A platform for tests and command-line tools: real files and the real key-value store, and no GL
// upload context. Files on any thread, the store on the main thread.
#pragma once

#include <atomic>
#include <string>

#include "engine/platform/Platform.h"
#include "platform/desktop/DesktopFiles.h"
#include "platform/desktop/KeyValueFileStore.h"

// Install it with Mako::setPlatform; it must outlive every platform call. Switching the texture
// context does nothing here (the caller keeps whatever context is current), and the first such
// call writes one log line.
class FilePlatform : public Mako::IPlatform {
  public:
    // resourceRoot is prepended to file names as it is (end it with "/"); storeFolder holds the
    // key-value store's file (see KeyValueFileStore), which is read here once.
    FilePlatform(std::string resourceRoot, std::string storeFolder);

    std::string readTextFile(const std::string& name) override;
    std::vector<std::uint8_t> readBinaryFile(const std::string& name) override;
    bool fileExists(const std::string& path) override;
    void keyValueSave(const std::string& key, const std::string& value) override;
    std::string keyValueLoad(const std::string& key) override;
    void enableTextureContext() override;
    void disableTextureContext() override;

  private:
    void noteNoTextureContext();

    DesktopFiles files_;
    KeyValueFileStore store_;
    std::atomic<bool> textureContextNoted_{false};
};
