// The desktop platform: forwards files and stored strings, owns no state of its own. Files on any
// thread, stored strings on the main thread, the upload context on the loader thread.
#include "platform/desktop/DesktopPlatform.h"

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

void DesktopPlatform::enableTextureContext() {
    if (TextureContext* context = textureContext_.load(std::memory_order_acquire)) {
        context->enable();
    } else {
        Mako::printLog("[Shell] enableTextureContext: no view is open");
    }
}

void DesktopPlatform::disableTextureContext() {
    if (TextureContext* context = textureContext_.load(std::memory_order_acquire)) {
        context->disable();
    }
}
