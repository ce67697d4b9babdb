// The shipped bundle loaded for one city as the game loads it, with the real image loader
// uploading into a context shared with a headless GL target. Benchmark thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/resources/Resources.h"
#include "tests/support/HeadlessGl.h"
#include "tests/support/LoopbackAudio.h"
#include "tests/support/UploadPlatform.h"

namespace MakoBench {

// Loads "preload", "default" and `cityGroup` of the repository's data/ (language "ww") one after
// another, each processed at its completion, sounds on a loopback device, into the process-wide
// managers, which the destructor empties again. One at a time.
class CityBundle : public Mako::IResourcesListener {
  public:
    CityBundle(const std::string& cityGroup, int width, int height);
    ~CityBundle() override;
    CityBundle(const CityBundle&) = delete;
    CityBundle& operator=(const CityBundle&) = delete;

    // Every group loaded in time.
    bool ok() const { return ok_; }
    MakoTest::HeadlessGl& gl() { return gl_; }

    void onLoadStart(std::string group) override;
    void onLoadComplete(std::string group) override;

  private:
    MakoTest::HeadlessGl gl_;
    MakoTest::LoopbackAudio audio_;
    std::unique_ptr<MakoTest::UploadPlatform> platform_;
    std::vector<std::string> groups_;
    std::size_t completed_ = 0;
    bool ok_ = false;
};

}  // namespace MakoBench
