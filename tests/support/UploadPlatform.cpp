// The test platform with a shared upload context: file calls go to FilePlatform, texture context
// switches to the harness's shared context.
#include "tests/support/UploadPlatform.h"

#include <cstdio>

namespace MakoTest {

UploadPlatform::UploadPlatform(const HeadlessGl& gl, const std::string& resourceRoot,
                               const std::string& storeFolder)
    : FilePlatform(resourceRoot, storeFolder), shared_(gl.createSharedContext()) {}

bool UploadPlatform::fileExists(const std::string& path) {
    ++existenceTests_;
    return FilePlatform::fileExists(path);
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

}  // namespace MakoTest
