// One sound file as one OpenAL buffer and one source. Made, played and tuned on the main thread;
// read and uploaded on the sound loader thread (SoundLoader.h).
#pragma once

#include <atomic>
#include <cstdint>
#include <string>

namespace Mako {

// A sound lives for the process once its resource item has made it. Between load and the end of
// its loading, the loader thread owns every field but the two flags; the main thread only reads
// the flags (isLoading, isLoaded) and acts on the rest once the sound is loaded.
class Sound {
  public:
    // Every sound's bytes are played as this, whatever the file's header says.
    static constexpr int kSampleRate = 22050;

    Sound() = default;
    // Waits for a queued load of this sound to end, then deletes its source and buffer. Needs the
    // OpenAL context the sound was loaded in still current.
    ~Sound();
    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;

    // Main thread, once per sound. Remembers `path` (relative to the resource root), marks the
    // sound loading and queues it for the loader thread, starting that thread on the first call.
    // Always returns true.
    bool load(const std::string& path);

    // Loader thread only. Reads the file, uploads its sample data as mono 16-bit PCM at 22050 Hz,
    // makes the source (not looping, gain 1, pitch 1), then publishes: loaded is set before loading
    // clears, so whoever sees the load end also sees the sound playable. A file that is missing,
    // not a wave file or cut short logs a warning and ends the load with the sound silent (never
    // loaded), so that whoever waits for it goes on.
    void loadNow();

    // Main thread. When loaded with a source: marks the sound playing, starts it from the
    // beginning and returns true. Otherwise false and nothing happens.
    bool play();
    // Main thread. False when not loaded; true and no OpenAL call when not marked playing (a sound
    // that ended by itself stays marked playing); otherwise clears the mark, stops the source and
    // returns true.
    bool stop();
    // Main thread. Store the value and set it on the source; they stay across plays. Before the
    // sound is loaded they do nothing, as the loader is then still setting up those fields.
    void setLooping(bool looping);
    void setGain(float gain);
    void setPitch(float pitch);

    // Any thread; acquire reads of the flags the loader publishes.
    bool isLoading() const { return loading_.load(std::memory_order_acquire); }
    bool isLoaded() const { return loaded_.load(std::memory_order_acquire); }

    // The rest is read on the main thread once the sound is loaded (or its loading has ended).
    const std::string& fileName() const { return fileName_; }
    std::uint32_t dataSize() const { return dataSize_; }
    unsigned buffer() const { return buffer_; }
    unsigned source() const { return source_; }
    bool isPlaying() const { return playing_; }
    bool isLooping() const { return looping_; }
    float gain() const { return gain_; }
    float pitch() const { return pitch_; }

  private:
    bool upload(const std::uint8_t* bytes, std::uint32_t size);
    void deleteAlObjects();
    void endLoad(bool loaded);

    std::uint32_t dataSize_ = 0;  // bytes of sample data handed to OpenAL
    unsigned buffer_ = 0;         // OpenAL buffer name, 0 until loaded
    unsigned source_ = 0;         // OpenAL source name, 0 until loaded
    std::string fileName_;
    std::atomic<bool> loading_{false};
    std::atomic<bool> loaded_{false};
    bool playing_ = false;
    bool looping_ = false;
    float gain_ = 1.0f;
    float pitch_ = 1.0f;
};

}  // namespace Mako
