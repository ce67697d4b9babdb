// Named sound channels and the master volume. Main thread only.
#include "engine/audio/SoundChannel.h"

#include <memory>
#include <vector>

#include "engine/audio/Sound.h"

namespace Mako {
namespace {

// Channels are held through unique_ptr so the pointers handed out stay valid while the vector
// grows.
struct ChannelRegistry {
    std::vector<std::unique_ptr<SoundChannel>> channels;  // in registration order
    float masterVolume = 1.0f;
    bool mute = false;
};

ChannelRegistry& registry() {
    static ChannelRegistry instance;
    return instance;
}

}  // namespace

SoundChannel* registerSound(const std::string& name, Sound* sound) {
    // The check is by substring, not equality. With "theme_intro.wav" registered, "intro" is
    // refused, but "theme_intro.wav.2" is accepted, since only existing names are searched for the
    // new one.
    if (findSound(name) != nullptr) {
        return nullptr;
    }
    auto channel = std::make_unique<SoundChannel>();
    channel->name = name;
    channel->sound = sound;
    // masterCopy is set before the first setSoundVolume, so the starting gain is master x 1 x
    // master: with master 0.5, a new channel's sound gets gain 0.25.
    channel->masterCopy = registry().masterVolume;
    setSoundVolume(channel.get(), 1.0f);
    registry().channels.push_back(std::move(channel));
    return registry().channels.back().get();
}

SoundChannel* findSound(const std::string& text) {
    const auto& channels = registry().channels;
    // The search runs from the newest channel, so when several names contain the text, the one
    // registered last wins.
    for (auto it = channels.rbegin(); it != channels.rend(); ++it) {
        if ((*it)->name.find(text) != std::string::npos) {
            return it->get();
        }
    }
    return nullptr;
}

void setSoundVolume(SoundChannel* channel, float volume) {
    if (channel == nullptr || channel->sound == nullptr) {
        return;
    }
    channel->volume = volume;
    // With masterCopy 0.5, volume 0.8 and master 0.5, the gain is 0.2. The volume is stored even
    // before the sound is loaded, when setGain does nothing.
    channel->sound->setGain(channel->masterCopy * volume * registry().masterVolume);
    if (volume <= 0.0f) {
        channel->sound->stop();
    }
}

float getSoundVolume(const SoundChannel* channel) {
    return channel != nullptr ? channel->volume : 0.0f;
}

void playChannel(SoundChannel* channel) {
    if (channel != nullptr && channel->sound != nullptr) {
        channel->sound->play();
    }
}

void stopChannel(SoundChannel* channel) {
    if (channel != nullptr && channel->sound != nullptr) {
        channel->sound->stop();
    }
}

void setSoundLooping(SoundChannel* channel, bool looping) {
    if (channel != nullptr && channel->sound != nullptr) {
        channel->sound->setLooping(looping);
    }
}

void setSoundPitch(SoundChannel* channel, float pitch) {
    if (channel != nullptr && channel->sound != nullptr) {
        channel->sound->setPitch(pitch);
    }
}

void playSound(const std::string& text, float volume, bool looping) {
    SoundChannel* channel = findSound(text);
    // The volume is applied before play. A volume of 0 stops the sound, and play then starts it
    // again at gain 0.
    setSoundVolume(channel, volume);
    setSoundLooping(channel, looping);
    playChannel(channel);
}

void playSoundPitched(const std::string& text, float volume, bool looping, float pitch) {
    SoundChannel* channel = findSound(text);
    setSoundVolume(channel, volume);
    setSoundLooping(channel, looping);
    setSoundPitch(channel, pitch);
    playChannel(channel);
}

void stopSound(const std::string& text) {
    stopChannel(findSound(text));
}

void setMasterVolume(float volume) {
    ChannelRegistry& r = registry();
    // While muted, the stored master becomes 0 whatever is passed, and setMute later re-applies
    // that stored 0.
    r.masterVolume = r.mute ? 0.0f : volume;
    for (auto it = r.channels.rbegin(); it != r.channels.rend(); ++it) {
        (*it)->masterCopy = r.masterVolume;
        setSoundVolume(it->get(), (*it)->volume);
    }
}

float getMasterVolume() {
    return registry().masterVolume;
}

void setMute(bool mute) {
    registry().mute = mute;
    setMasterVolume(registry().masterVolume);
}

void clearSoundChannels() {
    // Assigning a fresh registry destroys every SoundChannel. Any pointer returned earlier by
    // registerSound or findSound must not be used afterwards.
    registry() = ChannelRegistry{};
}

}  // namespace Mako
