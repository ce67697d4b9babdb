// The shared image loader thread and its queue, the per-image threads, and the lock that keeps
// the one upload context to one thread at a time. Main thread appends; loader threads take.
#include "engine/render/ImageLoader.h"

#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/render/Image.h"

namespace Mako {
namespace {

// Entries are never removed: the read index only moves forward, so images load in queue order.
struct ImageLoadQueue {
    std::mutex mutex;
    std::condition_variable added;
    std::condition_variable ended;
    std::vector<Image*> entries;
    std::size_t next = 0;
    bool started = false;
    // Threads of their own (mode 0) between their start and the end of their load.
    int running = 0;
    std::mutex upload;
};

// Never destroyed: the loader thread keeps waiting on it while the process exits.
ImageLoadQueue& imageLoadQueue() {
    static auto* queue = new ImageLoadQueue;
    return *queue;
}

// A thread of its own, after its image's flags are published: counts it out and wakes the waits.
// Taking the lock orders the wake-up after a waiter's check of the flag.
void notifyImageLoadEnded() {
    ImageLoadQueue& queue = imageLoadQueue();
    {
        std::lock_guard lock(queue.mutex);
        --queue.running;
    }
    queue.ended.notify_all();
}

void imageLoaderThread() {
    ImageLoadQueue& queue = imageLoadQueue();
    for (;;) {
        Image* image = nullptr;
        {
            std::unique_lock lock(queue.mutex);
            queue.added.wait(lock, [&] { return queue.next < queue.entries.size(); });
            image = queue.entries[queue.next];
        }
        image->loadNow();
        {
            std::lock_guard lock(queue.mutex);
            ++queue.next;
        }
        queue.ended.notify_all();
    }
}

void imageThreadMain(Image* image) {
    image->loadNow();
    notifyImageLoadEnded();
}

}  // namespace

void queueImageLoad(Image* image) {
    ImageLoadQueue& queue = imageLoadQueue();
    {
        std::lock_guard lock(queue.mutex);
        queue.entries.push_back(image);
        if (!queue.started) {
            queue.started = true;
            std::thread(imageLoaderThread).detach();
        }
    }
    queue.added.notify_one();
}

void startImageThread(Image* image) {
    ImageLoadQueue& queue = imageLoadQueue();
    {
        std::lock_guard lock(queue.mutex);
        ++queue.running;
    }
    std::thread(imageThreadMain, image).detach();
}

void waitForImageLoad(const Image& image) {
    ImageLoadQueue& queue = imageLoadQueue();
    std::unique_lock lock(queue.mutex);
    queue.ended.wait(lock, [&] { return !image.isPending(); });
}

bool waitForImageLoads(std::chrono::steady_clock::time_point deadline) {
    ImageLoadQueue& queue = imageLoadQueue();
    std::unique_lock lock(queue.mutex);
    return queue.ended.wait_until(
        lock, deadline, [&] { return queue.next == queue.entries.size() && queue.running == 0; });
}

UploadLock::UploadLock() {
    imageLoadQueue().upload.lock();
}
UploadLock::~UploadLock() {
    imageLoadQueue().upload.unlock();
}

}  // namespace Mako
