// A texture made from one image file. The image loader thread fills the size and texture and then
// publishes `loaded` (release); the main thread's renderer reads `loaded` (acquire), then the rest.
#pragma once

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/ImageDecoder.h"
#include "engine/render/Pvrtc.h"

namespace Mako {

// How Image::load has an image decoded and uploaded: 0 on a thread of its own per image, 1 by the
// shared loader fed through a queue (the mode the game uses: decoded a few at once, uploaded one
// at a time in queue order), 2 at once on the calling thread, whose own GL context is then used.
// Main thread only; set before the first load.
inline int imageLoadMode = 1;

// The bytes of a PVRTC 2-bit payload at the fixed 2048x2048 size of ".pvr" files.
inline constexpr int kPvrSide = 2048;
inline constexpr std::size_t kPvrDataSize = pvrtc2bppDataSize(kPvrSide, kPvrSide);

// What the loader makes of an image's file before anything is uploaded: the extension that picks
// the format, the file's bytes where they are uploaded as they are (".pvr"), the decoded pixels of
// the other formats, or why they did not decode.
struct PreparedImage {
    std::string extension;
    std::vector<std::uint8_t> bytes;
    std::optional<DecodedImage> pixels;
    std::string error;
};

// Decoding and uploading belong to the image loader; the renderer reads only width, height,
// loaded and texture. Images live for the whole process once created.
struct Image {
    Image() = default;
    // Unloads (waiting for a load in progress to end). Needs the GL context the texture was made
    // in (or one sharing it) current, as unload does.
    ~Image();
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;

    // Main thread, once per image. Stores the path (relative to the resource root), marks the image
    // pending and hands it to the loader by imageLoadMode. In mode 1 the images finish one at a
    // time in the order of their load calls.
    void load(const std::string& path);

    // The loader (or, in mode 2, the caller). Reads the file and decodes it by its extension,
    // compared exactly: ".png", ".webp", ".jpg"/".jpeg" to premultiplied RGBA, ".pvr" as a
    // headerless 2048x2048 PVRTC 2-bit payload. Uploads the texture through the platform's upload
    // context (not in mode 2), then sets loaded and, last, clears pending. Every outcome ends so:
    // a PNG or WebP that does not decode gets a 0x0 texture, a JPEG that does not decode, a ".pvr"
    // shorter than its payload and an unknown extension (or none) get no texture; each with size 0.
    void loadNow();
    // loadNow in two halves, so that a loader may decode several images at once on threads of
    // its own while the uploads stay on the one upload context, in queue order. prepareLoad reads
    // and decodes the file (any thread; no GL; the image is not changed). finishLoad uploads what
    // it made, logs the path and any failure, then sets loaded and clears pending, as loadNow
    // does; it runs where loadNow would. loadNow is finishLoad(prepareLoad()).
    PreparedImage prepareLoad() const;
    void finishLoad(PreparedImage prepared);

    // Main thread with a GL context current. First waits for a load handed to a loader to end.
    // Then, when the image has a texture: deletes it, sets the texture to -1, the sizes to 0,
    // pending to true and loaded to false. Never called in the game.
    void unload();

    bool isLoaded() const { return loaded.load(std::memory_order_acquire); }
    bool isPending() const { return pending.load(std::memory_order_acquire); }

    // The file's path relative to the resource root.
    std::string path;
    // Pixels; 0 until decoded, and 0 after a failed decode.
    int width = 0;
    int height = 0;
    // width * height * 4 for a decoded image; the file's size for a compressed payload.
    int byteSize = 0;
    // Set by the loader when it has finished with the image, whatever the outcome. Written last
    // but one, with release ordering, after width, height and texture.
    std::atomic<bool> loaded{false};
    // True from construction and from the start of a load until the loader has finished; cleared
    // last, with release ordering.
    std::atomic<bool> pending{true};
    // The GL texture name; -1 while there is none.
    int texture = -1;

  private:
    void uploadPrepared(const PreparedImage& prepared);
    void loadPvr(const std::vector<std::uint8_t>& bytes);
    // Takes the decoded size (0x0 after a failed decode, logged with the format's name) and
    // uploads the pixels.
    void uploadDecoded(const DecodedImage& decoded, const char* format);
    // Makes a texture of width x height RGBA pixels (none when 0x0) in the upload context.
    void upload(const std::uint8_t* rgba);
    // Makes a texture of the PVRTC payload; only where the GL has PVRTC.
    void uploadCompressed(const std::uint8_t* payload);
    void publish();

    // Main thread: whether load has handed the image to a loader since the last unload, so that
    // unload knows there may be a load to wait for.
    bool queued_ = false;
    // Set by load before the hand-over: whether uploads switch to the platform's upload context.
    bool switchesContext_ = true;
};

}  // namespace Mako
