// The shipped bundle of one city. Benchmark thread only.
#include "bench/support/CityBundle.h"

#include <chrono>
#include <thread>

#include "engine/app/App.h"
#include "engine/platform/Platform.h"

namespace MakoBench {

CityBundle::CityBundle(const std::string& cityGroup, int width, int height)
    : gl_(width, height), groups_{"preload", "default", cityGroup} {
    const std::string root = MAKO_SOURCE_DIR "/data/";
    platform_ = std::make_unique<MakoTest::UploadPlatform>(gl_, root);
    if (!gl_.ok() || !platform_->ok()) {
        return;
    }
    Mako::setPlatform(platform_.get());
    Mako::App::setResourcePath(root);
    Mako::Resources::addListener(this);
    Mako::Resources::setLanguageFolder("ww");
    Mako::Resources::loadConfig("resources.json");
    Mako::Resources::loadGroup(groups_.front());
    // Each completion asks for the next group; the deadline only stops a load that hangs.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (completed_ < groups_.size() && std::chrono::steady_clock::now() < deadline) {
        Mako::Resources::update();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ok_ = completed_ == groups_.size();
}

CityBundle::~CityBundle() {
    // Items wait for their loads and delete their textures while the contexts still exist.
    gl_.makeCurrent();
    MakoTest::forgetLoadedBundle();
}

void CityBundle::onLoadStart(std::string /*group*/) {}

void CityBundle::onLoadComplete(std::string /*group*/) {
    ++completed_;
    Mako::Resources::processLoaded();
    if (completed_ < groups_.size()) {
        Mako::Resources::loadGroup(groups_[completed_]);
    }
}

}  // namespace MakoBench
