// Forwards the engine's platform calls to the installed shell. Any thread may read the pointer;
// it is set before the loader threads start.
#include "engine/platform/Platform.h"

#include <atomic>

#include "engine/core/Log.h"

namespace Mako {
namespace {

std::atomic<IPlatform*> gPlatform{nullptr};

IPlatform* installed(const char* operation) {
    IPlatform* p = gPlatform.load(std::memory_order_acquire);
    if (p == nullptr) {
        printLog("[Platform] %s: no platform installed", operation);
    }
    return p;
}

}  // namespace

void setPlatform(IPlatform* platform) { gPlatform.store(platform, std::memory_order_release); }

IPlatform* platform() { return gPlatform.load(std::memory_order_acquire); }

std::string readTextFile(const std::string& name) {
    IPlatform* p = installed("readTextFile");
    return p ? p->readTextFile(name) : std::string();
}

std::vector<std::uint8_t> readBinaryFile(const std::string& name) {
    IPlatform* p = installed("readBinaryFile");
    return p ? p->readBinaryFile(name) : std::vector<std::uint8_t>();
}

bool fileExists(const std::string& path) {
    IPlatform* p = installed("fileExists");
    return p ? p->fileExists(path) : false;
}

void enableTextureContext() {
    if (IPlatform* p = installed("enableTextureContext")) {
        p->enableTextureContext();
    }
}

void disableTextureContext() {
    if (IPlatform* p = installed("disableTextureContext")) {
        p->disableTextureContext();
    }
}

void KeyValueStore::save(const std::string& key, const std::string& value) {
    if (IPlatform* p = installed("KeyValueStore::save")) {
        p->keyValueSave(key, value);
    }
}

std::string KeyValueStore::load(const std::string& key) {
    IPlatform* p = installed("KeyValueStore::load");
    return p ? p->keyValueLoad(key) : std::string();
}

}  // namespace Mako
