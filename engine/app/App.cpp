// The application base class and the process-wide resource root. Main thread only.
#include "engine/app/App.h"

#include "engine/audio/AudioDevice.h"
#include "engine/render/Renderer.h"

namespace Mako {
namespace {

// A function-local static, so the root is built on first use whatever order static objects start
// in; it starts empty, so resourcePath returns names unchanged until setResourcePath runs.
std::string& resourceRoot() {
    static std::string root;
    return root;
}

}  // namespace

App::App()
    : renderer_(std::make_unique<Renderer>()), audioDevice_(std::make_unique<AudioDevice>()) {}

App::~App() = default;

void App::init(const std::string&) {}
void App::update() {}
void App::render() {}
void App::touchesBegan(const TouchList&) {}
void App::touchesMoved(const TouchList&) {}
void App::touchesEnded(const TouchList&) {}
void App::touchesCancelled(const TouchList&) {}
void App::onSystemEvent(const std::string&, void*) {}

void App::setResourcePath(const std::string& path) {
    resourceRoot() = path;
}

// With the root "data/" the name "a.wav" gives "data/a.wav"; a root set as "data" would give
// "dataa.wav".
std::string App::resourcePath(const std::string& name) {
    return resourceRoot() + name;
}

void App::quit() {}

}  // namespace Mako
