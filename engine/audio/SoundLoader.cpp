// The sound loader thread and its queue. queueSoundLoad and waitForSoundLoad run on the main
// thread; soundLoaderThread is the loader.
#include "engine/audio/SoundLoader.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "engine/audio/Sound.h"

namespace Mako {
namespace {

// Every hand-over between the threads goes through `lock`. Sounds publish their results through
// their own flags; `loadEnded` only wakes those who wait for a flag to change.
struct SoundLoadQueue {
    std::mutex lock;
    std::condition_variable queued;
    std::condition_variable loadEnded;
    std::deque<Sound*> sounds;
    // A sound taken from the queue whose load has not ended yet.
    bool busy = false;
    bool started = false;
};

// Made on first use and never destroyed: the loader thread waits on it until the process ends,
// and a queue destroyed at exit under a waiting thread would be undefined.
SoundLoadQueue& soundLoadQueue() {
    static SoundLoadQueue* queue = new SoundLoadQueue;
    return *queue;
}

Sound* takeNextSound(SoundLoadQueue& queue) {
    std::unique_lock<std::mutex> hold(queue.lock);
    queue.queued.wait(hold, [&] { return !queue.sounds.empty(); });
    Sound* sound = queue.sounds.front();
    queue.sounds.pop_front();
    queue.busy = true;
    return sound;
}

[[noreturn]] void soundLoaderThread() {
    SoundLoadQueue& queue = soundLoadQueue();
    for (;;) {
        Sound* sound = takeNextSound(queue);
        // The sound may be destroyed as soon as its loading flag clears, so it is not touched
        // after loadNow. Taking the lock before notifying means a waiter that saw the sound
        // still loading is already waiting, and is woken.
        sound->loadNow();
        {
            std::lock_guard<std::mutex> hold(queue.lock);
            queue.busy = false;
        }
        queue.loadEnded.notify_all();
    }
}

}  // namespace

void queueSoundLoad(Sound* sound) {
    SoundLoadQueue& queue = soundLoadQueue();
    {
        std::lock_guard<std::mutex> hold(queue.lock);
        queue.sounds.push_back(sound);
        if (!queue.started) {
            queue.started = true;
            std::thread(soundLoaderThread).detach();
        }
    }
    queue.queued.notify_one();
}

void waitForSoundLoad(const Sound& sound) {
    SoundLoadQueue& queue = soundLoadQueue();
    std::unique_lock<std::mutex> hold(queue.lock);
    queue.loadEnded.wait(hold, [&] { return !sound.isLoading(); });
}

bool waitForSoundLoads(std::chrono::steady_clock::time_point deadline) {
    SoundLoadQueue& queue = soundLoadQueue();
    std::unique_lock<std::mutex> hold(queue.lock);
    return queue.loadEnded.wait_until(hold, deadline,
                                      [&] { return queue.sounds.empty() && !queue.busy; });
}

}  // namespace Mako
