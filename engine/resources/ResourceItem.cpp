// Resource items: starting each kind's loading and polling its readiness. Main thread only.
#include "engine/resources/ResourceItem.h"

#include <cstring>

#include "engine/audio/Sound.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/render/Image.h"

namespace Mako {

ResourceItem::ResourceItem(std::string name, std::string path, std::string kind, std::string group,
                           std::string partner)
    : name_(std::move(name)),
      path_(std::move(path)),
      kind_(std::move(kind)),
      group_(std::move(group)),
      partner_(std::move(partner)) {}

// Guarded only by loaded_: each call before the poll marks the item loaded runs startLoading
// again, which makes a fresh object.
void ResourceItem::load() {
    if (loaded_) {
        return;
    }
    printLog("[Resources] %s %s: %s -- %s", "load", logKind(), name_.c_str(), path_.c_str());
    startLoading();
}

void ResourceItem::unload() {
    // An item whose poll has not yet seen its object ready is left alone, so an object still
    // loading is kept.
    if (!loaded_ || object() == nullptr) {
        return;
    }
    printLog("[Resources] %s %s: %s -- %s", "unload", logKind(), name_.c_str(), path_.c_str());
    deleteObject();
    loaded_ = false;
}

// Each subclass destructor calls unload itself: deleteObject is virtual, and from the base
// destructor it would no longer reach the subclass.
ResourceItemImage::~ResourceItemImage() {
    unload();
}

void ResourceItemImage::startLoading() {
    // The Image exists before its load is asked for, so object() is non-null once load returns;
    // update then watches its pending flag.
    image_ = std::make_unique<Image>();
    image_->load(path());
}

void ResourceItemImage::update() {
    // Set once here; only unload clears it again.
    if (!loaded_ && image_ != nullptr && !image_->isPending()) {
        loaded_ = true;
    }
}

void ResourceItemImage::deleteObject() {
    image_.reset();
}

ResourceItemSound::~ResourceItemSound() {
    unload();
}

void ResourceItemSound::startLoading() {
    sound_ = std::make_unique<Sound>();
    sound_->load(path());
}

void ResourceItemSound::update() {
    // A cleared loading flag counts as loaded, whether or not the file was found.
    if (!loaded_ && sound_ != nullptr && !sound_->isLoading()) {
        loaded_ = true;
    }
}

void ResourceItemSound::deleteObject() {
    sound_.reset();
}

ResourceItemString::~ResourceItemString() {
    unload();
}

void ResourceItemString::startLoading() {
    const std::string file = readTextFile(path());
    // The text ends at its first zero byte, as C strings read from the file would.
    text_ = std::make_unique<std::string>(file.c_str(), std::strlen(file.c_str()));
}

// The text is complete when startLoading returns, so the first poll after load marks the item
// loaded.
void ResourceItemString::update() {
    if (!loaded_ && text_ != nullptr) {
        loaded_ = true;
    }
}

void ResourceItemString::deleteObject() {
    text_.reset();
}

}  // namespace Mako
