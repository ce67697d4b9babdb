// The application contract: the base of the process's one application object, through whose eight
// virtual operations the platform shell drives the game; and the process-wide resource root.
// Main thread only.
#pragma once

#include <memory>
#include <string>

namespace Mako {

class AudioDevice;
class Renderer;
struct TouchList;

// The shell receives one object derived from App and talks to the game only through the virtual
// operations below, all empty here. The object lives for the process; its renderer and audio
// device live as long as it does.
class App {
  public:
    // Creates the renderer (no GL call yet), then the audio device (which may run silent).
    App();
    virtual ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // Once, after the renderer has its size and the GL state is set; language is a two-letter
    // code.
    virtual void init(const std::string& language);
    // Every frame tick, update before render, both with the main GL context current.
    virtual void update();
    virtual void render();
    // Every batch of touches that began, moved, ended or was cancelled. The list is the caller's;
    // keep a copy, not the reference.
    virtual void touchesBegan(const TouchList& touches);
    virtual void touchesMoved(const TouchList& touches);
    virtual void touchesEnded(const TouchList& touches);
    virtual void touchesCancelled(const TouchList& touches);
    // Every application life-cycle event ("applicationWillResignActive", ...); data is null unless
    // the event carries an object.
    virtual void onSystemEvent(const std::string& name, void* data);

    // Replaces the process-wide resource root. The shell sets it once, with a trailing "/", before
    // the first file is read.
    static void setResourcePath(const std::string& path);
    // The resource root followed directly by name: no separator is added, nothing is normalised.
    static std::string resourcePath(const std::string& name);
    // Does nothing: on this platform the process keeps running when the game asks to exit.
    void quit();

    Renderer* renderer() const { return renderer_.get(); }
    AudioDevice* audioDevice() const { return audioDevice_.get(); }

    // The shell's view object, null until the shell stores it; the engine only hands it back to
    // the shell.
    void* platformView = nullptr;

  private:
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<AudioDevice> audioDevice_;
};

}  // namespace Mako
