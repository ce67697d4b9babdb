// The test platform with a shared upload context: file calls go to TestPlatform, texture context
// switches to the harness's shared context.
#include "tests/support/UploadPlatform.h"

#include <cstdio>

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

}  // namespace MakoTest
