// A texture made from one image file. The image loader thread fills the size and texture and then
// publishes `loaded` (release); the main thread's renderer reads `loaded` (acquire), then the rest.
#pragma once

#include <atomic>
#include <string>

namespace Mako {

// Decoding and uploading belong to the image loader; the renderer reads only width, height,
// loaded and texture. Images live for the whole process once created.
struct Image {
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
};

}  // namespace Mako
