// The desktop platform: forwards files and stored strings, owns no state of its own. Files on any
// thread, stored strings on the main thread, the upload context on the loader thread.
#include "platform/desktop/DesktopPlatform.h"

#include <utility>

#include "engine/core/Log.h"
#include "platform/desktop/TextureContext.h"

std::string DesktopPlatform::readTextFile(const std::string& name) {
    return files_ ? files_->readTextFile(name) : std::string();
}

std::vector<std::uint8_t> DesktopPlatform::readBinaryFile(const std::string& name) {
    return files_ ? files_->readBinaryFile(name) : std::vector<std::uint8_t>();
}

bool DesktopPlatform::fileExists(const std::string& path) {
    return files_ ? files_->fileExists(path) : false;
}

void DesktopPlatform::keyValueSave(const std::string& key, const std::string& value) {
    if (files_) {
        files_->keyValueSave(key, value);
    }
}

std::string DesktopPlatform::keyValueLoad(const std::string& key) {
    return files_ ? files_->keyValueLoad(key) : std::string();
}

namespace {

// The context this loader thread's enable reached; its disable must reach the same one, or its
// lock would stay held.
thread_local TextureContext* enabledContext = nullptr;

}  // namespace

void DesktopPlatform::enableTextureContext() {
    enabledContext = textureContext_.load(std::memory_order_acquire);
    if (enabledContext != nullptr) {
        enabledContext->enable();
    } else {
        Mako::printLog("[Shell] enableTextureContext: no view is open");
    }
}

void DesktopPlatform::disableTextureContext() {
    if (enabledContext != nullptr) {
        std::exchange(enabledContext, nullptr)->disable();
    }
}
