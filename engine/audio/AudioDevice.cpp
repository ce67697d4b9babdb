// The OpenAL device and context. Created and destroyed on the main thread.
#include "engine/audio/AudioDevice.h"

#include "engine/core/Log.h"

namespace Mako {

AudioDevice::AudioDevice() {
    device_ = alcOpenDevice(nullptr);
    if (device_ == nullptr) {
        // A machine without a sound card: the game goes on without sound.
        printLog("[AudioDevice] no sound device could be opened; the game runs silent");
        return;
    }
    openContext(nullptr);
}

AudioDevice::AudioDevice(ALCdevice* device, const ALCint* attributes) : device_(device) {
    if (device_ == nullptr) {
        printLog("[AudioDevice] no sound device given; the game runs silent");
        return;
    }
    openContext(attributes);
}

AudioDevice::~AudioDevice() {
    if (context_ != nullptr) {
        if (alcGetCurrentContext() == context_) {
            alcMakeContextCurrent(nullptr);
        }
        alcDestroyContext(context_);
    }
    if (device_ != nullptr) {
        alcCloseDevice(device_);
    }
}

void AudioDevice::openContext(const ALCint* attributes) {
    context_ = alcCreateContext(device_, attributes);
    if (context_ == nullptr) {
        printLog("[AudioDevice] the sound device gave no context; the game runs silent");
        return;
    }
    if (alcMakeContextCurrent(context_) == ALC_FALSE) {
        printLog("[AudioDevice] the sound context could not be made current; the game runs silent");
        alcDestroyContext(context_);
        context_ = nullptr;
    }
}

}  // namespace Mako
