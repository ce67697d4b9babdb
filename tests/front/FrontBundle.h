// A small bundle of text files for the application's tests: a "preload" and a "default" group of
// settings, a city group, written to a temporary folder and served by a file platform. Test
// thread only.
#pragma once

#include <memory>
#include <string>

#include "tests/support/HeadlessGl.h"
#include "tests/support/TempDir.h"
#include "tests/support/UploadPlatform.h"

namespace RunaFrontTest {

// Installs itself as the engine's platform and resource root while it lives; the resource
// manager, settings and the registries the game fills are emptied when it goes.
class FrontBundle {
  public:
    // `preloadSettings`: the members of the "preload" settings file, without braces.
    explicit FrontBundle(const std::string& preloadSettings = R"("mute":false)");
    ~FrontBundle();
    FrontBundle(const FrontBundle&) = delete;
    FrontBundle& operator=(const FrontBundle&) = delete;

    bool ok() const { return gl_.ok() && platform_ && platform_->ok(); }
    MakoTest::HeadlessGl& gl() { return gl_; }

  private:
    MakoTest::HeadlessGl gl_{960, 540};
    MakoTest::TempDir folder_;
    std::unique_ptr<MakoTest::UploadPlatform> platform_;
};

}  // namespace RunaFrontTest
