// The OpenAL device and context. Created and destroyed on the main thread.
#include "engine/audio/AudioDevice.h"

#include <AL/alc.h>
#include <dlfcn.h>

#include <cstdlib>
#include <type_traits>

#include "engine/core/Log.h"

// The header takes attribute lists as int.
static_assert(std::is_same_v<ALCint, int>);

namespace Mako {
namespace {

void ignoreAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

// On a machine without a sound card, OpenAL Soft and the ALSA library it loads each print
// several lines of their own before the open fails; the game's one line says all a player needs.
// ALSA is reached through dlopen, the way OpenAL Soft itself loads it, so the game does not
// link it: the handler set here is the one OpenAL's ALSA backend then runs with.
void quietSoundLibraries() {
    setenv("ALSOFT_LOGLEVEL", "0", /*overwrite=*/0);
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE);
    if (alsa == nullptr) {
        return;
    }
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) {
        set(&ignoreAlsaMessage);
    }
}

}  // namespace

AudioDevice::AudioDevice() {
    quietSoundLibraries();
    device_ = alcOpenDevice(nullptr);
    if (device_ == nullptr) {
        // A machine without a sound card: the game goes on without sound.
        printLog("[AudioDevice] no sound device could be opened; the game runs silent");
        return;
    }
    openContext(nullptr);
}

AudioDevice::AudioDevice(ALCdevice* device, const int* attributes) : device_(device) {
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

void AudioDevice::openContext(const int* attributes) {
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
