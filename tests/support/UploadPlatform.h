// The test platform with a texture context that is a real GL context sharing the test's main one,
// so the image loader thread uploads as it does in the game. Files on any thread; the texture
// context on the loader thread.
#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "tests/support/HeadlessGl.h"
#include "tests/support/TestPlatform.h"

namespace MakoTest {

// Serves files from `resourceRoot` (ending in "/") and makes a context shared with `gl` current
// on whichever thread enables the texture context. Counts the switches, so tests can check that
// every upload was one enable/disable pair, and the file existence tests. Destroy it only after
// every load has ended.
class UploadPlatform : public TestPlatform {
  public:
    UploadPlatform(const HeadlessGl& gl, const std::string& resourceRoot);

    // False when the shared context could not be made.
    bool ok() const { return shared_ != nullptr; }
    int enables() const { return enables_.load(); }
    int disables() const { return disables_.load(); }
    int existenceTests() const { return existenceTests_.load(); }

    bool fileExists(const std::string& path) override;
    void enableTextureContext() override;
    void disableTextureContext() override;

  private:
    std::unique_ptr<SharedGlContext> shared_;
    std::atomic<int> enables_{0};
    std::atomic<int> disables_{0};
    std::atomic<int> existenceTests_{0};
};

// Empties what loading a bundle through the engine filled: the resources (each item first waits
// for its load to end and deletes its texture or sound, so the contexts the loads used must still
// exist), the sprite frames, the sound channels and the parameters; then unsets the resource path
// and the platform. Test thread only.
void forgetLoadedBundle();

}  // namespace MakoTest
