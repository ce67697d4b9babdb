// The sound loader thread and its queue: the main thread appends sounds, the one loader thread
// takes them in order and loads them.
#pragma once

#include <chrono>

namespace Mako {

class Sound;

// Main thread. Appends `sound` (not owned; it must stay alive until its load ends) to the queue
// under the queue's lock, starting the loader thread on the first call. The thread then runs for
// the rest of the process, loading the queued sounds one at a time in the order they were queued.
void queueSoundLoad(Sound* sound);

// Blocks until `sound` is no longer loading (queued or being loaded). The game never needs it, as
// its frame polls Sound::isLoading; a sound's destructor and tests do.
void waitForSoundLoad(const Sound& sound);

// Main thread. Blocks until every sound queued so far has been loaded (the queue is empty and the
// loader is between sounds), or until `deadline`. A missing or broken file ends its load too. True
// when they all ended.
bool waitForSoundLoads(std::chrono::steady_clock::time_point deadline);

}  // namespace Mako
