// The test platform with a shared upload context (file calls go to TestPlatform, texture context
// switches to the harness's shared context), and forgetting a bundle loaded through it.
#include "tests/support/UploadPlatform.h"

#include <cstdio>

#include "engine/app/App.h"
#include "engine/audio/SoundChannel.h"
#include "engine/platform/Platform.h"
#include "engine/resources/Params.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SpriteFrame.h"

namespace MakoTest {

UploadPlatform::UploadPlatform(const HeadlessGl& gl, const std::string& resourceRoot)
    : TestPlatform(resourceRoot), shared_(gl.createSharedContext()) {}

bool UploadPlatform::fileExists(const std::string& path) {
    ++existenceTests_;
    return TestPlatform::fileExists(path);
}

void UploadPlatform::enableTextureContext() {
    ++enables_;
    if (shared_ == nullptr || !shared_->makeCurrent()) {
        std::fprintf(stderr, "[UploadPlatform] the shared context could not be made current\n");
    }
}

void UploadPlatform::disableTextureContext() {
    ++disables_;
    if (shared_ != nullptr) {
        shared_->release();
    }
}

void forgetLoadedBundle() {
    Mako::Resources::reset();
    Mako::clearSpriteFrames();
    Mako::clearSoundChannels();
    Mako::Params::clear();
    Mako::App::setResourcePath("");
    Mako::setPlatform(nullptr);
}

}  // namespace MakoTest
