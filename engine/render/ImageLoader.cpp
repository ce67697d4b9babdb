// The shared image loader and its queue, the per-image threads, and the lock that keeps the one
// upload context to one thread at a time. The main thread appends; decoder threads read and decode
// files, several at once; the upload thread uploads and publishes them one at a time, in queue
// order.
#include "engine/render/ImageLoader.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/render/Image.h"

namespace Mako {
namespace {

// One queued image and, once a decoder is done with it, what the upload thread needs of it.
struct QueueEntry {
    Image* image = nullptr;
    std::unique_ptr<PreparedImage> prepared;
};

// Entries are never removed, and both indices only move forward: images are decoded in any order
// a few at a time, but finish strictly in queue order.
struct ImageLoadQueue {
    std::mutex mutex;
    // Decoders wait for an entry to decode, with room for it ahead of the uploads.
    std::condition_variable decodable;
    // The upload thread waits for the entry it finishes next to be decoded.
    std::condition_variable prepared;
    std::condition_variable ended;
    std::vector<QueueEntry> entries;
    std::size_t nextDecode = 0;
    std::size_t nextFinish = 0;
    bool started = false;
    // Threads of their own (mode 0) between their start and the end of their load.
    int running = 0;
    std::mutex upload;
};

// Never destroyed: the loader threads keep waiting on it while the process exits.
ImageLoadQueue& imageLoadQueue() {
    static auto* queue = new ImageLoadQueue;
    return *queue;
}

// Decoding is the long part of a load (a 1024x1024 PNG takes tens of milliseconds), uploading
// the short one, so a few decoders feed the one upload context; one core is left to the frame.
std::size_t decoderCount() {
    const unsigned cores = std::thread::hardware_concurrency();
    return std::clamp<std::size_t>(cores > 1 ? cores - 1 : 1, 1, 4);
}

// How far decoding may run ahead of the uploads: each decoded image waiting holds its pixels
// (4 MB for 1024x1024).
std::size_t decodeAhead() {
    return 2 * decoderCount();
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

// Decoders run at a lower priority than the frame: while a group loads they take every core
// they can, and the main thread and the driver's raster threads would otherwise wait for them.
// Linux gives each thread a niceness of its own. A refusal leaves the default priority.
constexpr int kDecoderNiceness = 10;

void imageDecoderThread() {
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), kDecoderNiceness);
    ImageLoadQueue& queue = imageLoadQueue();
    const std::size_t ahead = decodeAhead();
    for (;;) {
        std::size_t index = 0;
        const Image* image = nullptr;
        {
            std::unique_lock lock(queue.mutex);
            queue.decodable.wait(lock, [&] {
                return queue.nextDecode < queue.entries.size() &&
                       queue.nextDecode < queue.nextFinish + ahead;
            });
            index = queue.nextDecode++;
            image = queue.entries[index].image;
        }
        auto prepared = std::make_unique<PreparedImage>(image->prepareLoad());
        {
            std::lock_guard lock(queue.mutex);
            queue.entries[index].prepared = std::move(prepared);
        }
        queue.prepared.notify_one();
    }
}

void imageUploadThread() {
    ImageLoadQueue& queue = imageLoadQueue();
    for (;;) {
        Image* image = nullptr;
        std::unique_ptr<PreparedImage> prepared;
        {
            std::unique_lock lock(queue.mutex);
            queue.prepared.wait(lock, [&] {
                return queue.nextFinish < queue.entries.size() &&
                       queue.entries[queue.nextFinish].prepared != nullptr;
            });
            image = queue.entries[queue.nextFinish].image;
            prepared = std::move(queue.entries[queue.nextFinish].prepared);
        }
        image->finishLoad(std::move(*prepared));
        prepared.reset();
        {
            std::lock_guard lock(queue.mutex);
            ++queue.nextFinish;
        }
        queue.decodable.notify_all();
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
        queue.entries.push_back(QueueEntry{image, nullptr});
        if (!queue.started) {
            queue.started = true;
            std::thread(imageUploadThread).detach();
            for (std::size_t i = 0; i < decoderCount(); ++i) {
                std::thread(imageDecoderThread).detach();
            }
        }
    }
    queue.decodable.notify_one();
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
    return queue.ended.wait_until(lock, deadline, [&] {
        return queue.nextFinish == queue.entries.size() && queue.running == 0;
    });
}

UploadLock::UploadLock() {
    imageLoadQueue().upload.lock();
}
UploadLock::~UploadLock() {
    imageLoadQueue().upload.unlock();
}

}  // namespace Mako
