// The image loader threads: the shared loader with its queue (imageLoadMode 1: decoder threads and
// one upload thread) and the thread-per-image mode (0). The main thread hands images over; loader
// threads decode and upload.
#pragma once

#include <chrono>

namespace Mako {

struct Image;

// Main thread. Appends `image` (not owned; it must stay alive until its load ends) to the queue
// under the queue's lock, starting the shared loader's threads on the first call: a few decoder
// threads that read and decode queued files, several at once and a bounded number ahead, and one
// upload thread that uploads and publishes them one at a time, strictly in queue order (an image
// never finishes before one queued earlier). They run for the rest of the process; the decoders at
// a niceness of 10, below the frame's threads.
void queueImageLoad(Image* image);

// Main thread. Starts a thread of its own that loads `image` and ends.
void startImageThread(Image* image);

// Blocks until a load handed to a loader thread has ended (the image is no longer pending). The
// game polls instead; an image's destructor, tests and benchmarks wait.
void waitForImageLoad(const Image& image);

// Main thread. Blocks until every load handed to a loader thread so far has ended (the queue is
// drained and no thread of its own is still loading), or until `deadline`. Every load ends,
// whatever the file holds. True when they all ended; loads handed over meanwhile count too.
bool waitForImageLoads(std::chrono::steady_clock::time_point deadline);

// Loader threads. Uploads run one at a time, whatever the mode: the platform has one upload
// context. Construct around every enable/disable pair of the texture context.
class UploadLock {
  public:
    UploadLock();
    ~UploadLock();
    UploadLock(const UploadLock&) = delete;
    UploadLock& operator=(const UploadLock&) = delete;
};

}  // namespace Mako
