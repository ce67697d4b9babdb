// One sound file as one OpenAL buffer and one source. load and the playing operations run on the
// main thread; loadNow runs on the sound loader thread.
#include "engine/audio/Sound.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <vector>

#include "engine/audio/SoundLoader.h"
#include "engine/audio/WavReader.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"

namespace Mako {

Sound::~Sound() {
    waitForSoundLoad(*this);
    deleteAlObjects();
}

bool Sound::load(const std::string& path) {
    // A second request while the first is queued would upload the file twice and lose the first
    // buffer and source.
    if (isLoading() || isLoaded()) {
        printLog("[Sound] %s: already loading or loaded", path.c_str());
        return true;
    }
    fileName_ = path;
    loaded_.store(false, std::memory_order_release);
    loading_.store(true, std::memory_order_release);
    queueSoundLoad(this);
    return true;
}

void Sound::loadNow() {
    const std::vector<std::uint8_t> file = readBinaryFile(fileName_);
    const WavSamples wav = readWavSamples(file);
    if (wav.status == WavStatus::NotWave) {
        // A missing or unreadable file reads as empty, which is no wave file either.
        printLog("[Sound] WARNING: couldn't load sound: %s", fileName_.c_str());
        endLoad(false);
        return;
    }
    if (wav.status == WavStatus::Truncated) {
        printLog("[Sound] WARNING: couldn't read sound bytes: %s", fileName_.c_str());
        endLoad(false);
        return;
    }
    if (wav.status == WavStatus::NoData) {
        // Loads as an empty sound: it plays, and is silent.
        printLog("[Sound] WARNING: empty audio file size");
    }
    // OpenAL refuses 16-bit data of odd length outright; the odd last byte is half a sample.
    const auto size = static_cast<std::uint32_t>(wav.samples.size() & ~std::size_t{1});
    endLoad(upload(wav.samples.data(), size));
}

bool Sound::upload(const std::uint8_t* bytes, std::uint32_t size) {
    // With no audio device there is no context, and OpenAL would ignore every call: the sound
    // stays silent. The device itself logs that once.
    if (alcGetCurrentContext() == nullptr) {
        return false;
    }
    // Names are generated into locals and then stored, so that the stores are this code's own
    // (and visible to ThreadSanitizer), not writes made inside the library.
    ALuint buffer = 0;
    ALuint source = 0;
    alGenBuffers(1, &buffer);
    if (buffer != 0) {
        alBufferData(buffer, AL_FORMAT_MONO16, bytes, static_cast<ALsizei>(size), kSampleRate);
        alGenSources(1, &source);
    }
    buffer_ = buffer;
    source_ = source;
    // The error state is shared with the main thread, so success is read back from the objects.
    ALint stored = -1;
    if (buffer != 0) {
        alGetBufferi(buffer, AL_SIZE, &stored);
    }
    if (source == 0 || stored != static_cast<ALint>(size)) {
        printLog("[Sound] %s: OpenAL refused the sound", fileName_.c_str());
        deleteAlObjects();
        return false;
    }
    dataSize_ = size;
    looping_ = false;
    gain_ = 1.0f;
    pitch_ = 1.0f;
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcei(source, AL_LOOPING, AL_FALSE);
    alSourcef(source, AL_GAIN, gain_);
    alSourcef(source, AL_PITCH, pitch_);
    return true;
}

void Sound::deleteAlObjects() {
    if (source_ != 0) {
        const ALuint source = source_;
        alDeleteSources(1, &source);
        source_ = 0;
    }
    if (buffer_ != 0) {
        const ALuint buffer = buffer_;
        alDeleteBuffers(1, &buffer);
        buffer_ = 0;
    }
}

void Sound::endLoad(bool loaded) {
    // Loaded is published before loading clears: a frame that sees the load end (and so its
    // group complete) and plays the sound at once must find it loaded. Nothing of the sound is
    // touched after the last store, since its owner may delete it from then on.
    if (loaded) {
        loaded_.store(true, std::memory_order_release);
    }
    loading_.store(false, std::memory_order_release);
}

bool Sound::play() {
    if (!isLoaded() || source_ == 0) {
        return false;
    }
    playing_ = true;
    alSourcePlay(source_);
    return true;
}

bool Sound::stop() {
    if (!isLoaded()) {
        return false;
    }
    if (!playing_) {
        return true;
    }
    if (source_ == 0) {
        return false;
    }
    playing_ = false;
    alSourceStop(source_);
    return true;
}

void Sound::setLooping(bool looping) {
    if (isLoaded()) {
        looping_ = looping;
        alSourcei(source_, AL_LOOPING, looping ? AL_TRUE : AL_FALSE);
    }
}

void Sound::setGain(float gain) {
    if (isLoaded()) {
        gain_ = gain;
        alSourcef(source_, AL_GAIN, gain);
    }
}

void Sound::setPitch(float pitch) {
    if (isLoaded()) {
        pitch_ = pitch;
        alSourcef(source_, AL_PITCH, pitch);
    }
}

}  // namespace Mako
