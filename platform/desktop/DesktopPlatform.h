// The platform the engine runs on under the desktop shell: files and stored strings from one
// platform object, the loader thread's upload context from the view. Files on any thread, stored
// strings on the main thread, the upload context on the loader thread.
#pragma once

#include <atomic>

#include "engine/platform/Platform.h"

class TextureContext;

class DesktopPlatform final : public Mako::IPlatform {
  public:
    // `files` answers the file and stored-string calls; null reads every file as empty and keeps
    // no strings (tests of the shell alone). Not owned; it must outlive this object.
    explicit DesktopPlatform(Mako::IPlatform* files) : files_(files) {}

    // Main thread, before the first loader thread can ask for it (the view's start), and with
    // null once the context has been destroyed. A loader's disable goes to the context its enable
    // reached, whatever is set meanwhile. Not owned.
    void setTextureContext(TextureContext* context) {
        textureContext_.store(context, std::memory_order_release);
    }

    std::string readTextFile(const std::string& name) override;
    std::vector<std::uint8_t> readBinaryFile(const std::string& name) override;
    bool fileExists(const std::string& path) override;
    void keyValueSave(const std::string& key, const std::string& value) override;
    std::string keyValueLoad(const std::string& key) override;
    void enableTextureContext() override;
    void disableTextureContext() override;

  private:
    Mako::IPlatform* files_;                                // not owned
    std::atomic<TextureContext*> textureContext_{nullptr};  // not owned
};
