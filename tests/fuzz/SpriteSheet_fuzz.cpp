// Sprite sheets of any shape read over an image of a size the input chooses, and their frames
// found and set on a node as fonts, slots and scene nodes do. Fuzzing thread only.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/render/Image.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) {
        return 0;
    }
    // The loaded texture's size, 0 included (an image that failed to decode).
    Mako::Image image;
    image.width = data[0] * 8;
    image.height = data[1] * 8;
    image.loaded.store(true);
    image.pending.store(false);
    Mako::readSpriteSheet(std::string(reinterpret_cast<const char*>(data) + 2, size - 2), &image);

    Mako::Sprite node;
    for (const Mako::SpriteFrame* frame : Mako::framesMatching("")) {
        Mako::setFrame(&node, *frame);
        Mako::setFrame(&node, frame->name);
    }
    Mako::clearSpriteFrames();
    return 0;
}
