// Named sound channels: the game plays its loaded sounds by any part of their name, each with its
// own volume, all scaled by one master volume that the configuration can mute. Main thread only.
#pragma once

#include <string>

namespace Mako {

class Sound;

// One registered sound. Owned by the channel registry and kept for the process.
struct SoundChannel {
    std::string name;         // the sound resource item's name, e.g. "theme_intro.wav"
    Sound* sound = nullptr;   // not owned; every channel operation does nothing while it is null
    float volume = 1.0f;      // the channel's own volume
    float masterCopy = 1.0f;  // the master volume last applied to the channel (0 while muted)
};

// Adds a channel for `sound` under `name` and returns it, or returns null and adds nothing when
// findSound(name) already finds one: a name contained in an existing channel's name is taken.
// The channel starts at volume 1 under the current master volume. The sound should be loaded, or
// its gain is set again to 1 when its load ends.
SoundChannel* registerSound(const std::string& name, Sound* sound);

// The channel registered last whose name contains `text`, or null when none does.
SoundChannel* findSound(const std::string& text);

// Stores the channel's volume and sets its sound's gain to masterCopy x volume x master volume;
// a volume of 0 or less also stops the sound. Does nothing when the channel has no sound.
void setSoundVolume(SoundChannel* channel, float volume);
float getSoundVolume(const SoundChannel* channel);

// Forward to the channel's sound when it has one.
void playChannel(SoundChannel* channel);
void stopChannel(SoundChannel* channel);
void setSoundLooping(SoundChannel* channel, bool looping);
void setSoundPitch(SoundChannel* channel, float pitch);

// By name: find the channel, apply the volume, set the looping (and pitch) and play. A text that
// no channel's name contains does nothing.
void playSound(const std::string& text, float volume, bool looping);
void playSoundPitched(const std::string& text, float volume, bool looping, float pitch);
void stopSound(const std::string& text);

// Stores the master volume (0 whatever is given while muted) and applies it to every channel.
// Since each channel keeps the master volume as its master copy too, a channel sounds at
// volume x master²: the pause level 0.25 plays at a sixteenth.
void setMasterVolume(float volume);
float getMasterVolume();

// Stores the flag and applies the stored master volume again. Unmuting keeps the channels silent
// until the next setMasterVolume with a positive value, since muting stored 0. Sounds go on
// playing at gain 0 while muted.
void setMute(bool mute);

// Drops every channel and restores master volume 1 and mute off. The game never calls it; tests
// do, between sounds of their own.
void clearSoundChannels();

}  // namespace Mako
