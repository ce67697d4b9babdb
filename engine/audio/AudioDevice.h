// The process's one OpenAL device and context. Created on the main thread by the application
// object; the sound loader thread and the main thread then use its context, which stays current.
#pragma once

// OpenAL's opaque handles, declared exactly as <AL/alc.h> declares them, so that including this
// header does not bring OpenAL to the code that includes it.
typedef struct ALCdevice_struct ALCdevice;
typedef struct ALCcontext_struct ALCcontext;

namespace Mako {

// Opens the default OpenAL device and makes a context on it current. Without a usable sound
// device the game runs silent: one log line, no context, isOpen() false, and everything that
// plays sound must then do nothing. Never stops the process.
class AudioDevice {
  public:
    AudioDevice();
    // Adopts an already opened device (for example a loopback device in tests), creates a context
    // on it with `attributes` (ALCint pairs, zero-terminated, may be null) and makes it current.
    // Takes ownership of the device even when the context cannot be made.
    AudioDevice(ALCdevice* device, const int* attributes);
    // Makes no context current, destroys the context and closes the device.
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // True when a device opened and its context is current.
    bool isOpen() const { return context_ != nullptr; }
    ALCdevice* device() const { return device_; }
    ALCcontext* context() const { return context_; }

  private:
    void openContext(const int* attributes);

    ALCcontext* context_ = nullptr;
    ALCdevice* device_ = nullptr;
};

}  // namespace Mako
