// Files and stored strings without a window: the platform tests and tools install.
#include "platform/desktop/FilePlatform.h"

#include <utility>

#include "engine/core/Log.h"

// The resource root goes to DesktopFiles and the store folder to KeyValueFileStore, whose
// constructor reads the store file right away.
FilePlatform::FilePlatform(std::string resourceRoot, std::string storeFolder)
    : files_(std::move(resourceRoot)), store_(std::move(storeFolder)) {}

std::string FilePlatform::readTextFile(const std::string& name) {
    return files_.readTextFile(name);
}

std::vector<std::uint8_t> FilePlatform::readBinaryFile(const std::string& name) {
    return files_.readBinaryFile(name);
}

bool FilePlatform::fileExists(const std::string& path) {
    return files_.fileExists(path);
}

// The store's true or false result is dropped, so a refused or unwritten save shows only in the
// store's own log line.
void FilePlatform::keyValueSave(const std::string& key, const std::string& value) {
    store_.save(key, value);
}

std::string FilePlatform::keyValueLoad(const std::string& key) {
    return store_.load(key);
}

void FilePlatform::enableTextureContext() {
    noteNoTextureContext();
}

void FilePlatform::disableTextureContext() {
    noteNoTextureContext();
}

void FilePlatform::noteNoTextureContext() {
    // exchange returns the earlier value, so only the first call on any thread sees false and
    // writes the log line.
    if (!textureContextNoted_.exchange(true)) {
        Mako::printLog("[FilePlatform] no texture context to switch; uploads use the current one");
    }
}
