// What a skeleton slot shows, and how a slot's image name is turned into it when a skeleton file
// is read. Main thread only.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/math/Rect.h"

namespace Mako {

struct Image;

// One picture of a sprite sheet as a slot draws it: the sheet's texture (not owned; images live
// for the process), the picture's rectangle inside the texture in texture pixels, and the size a
// node showing it is drawn at. A copy of the sprite frame's values, taken when the skeleton is
// read; sprite frames never change once read, so the copy stays true.
struct SlotFrame {
    Image* texture = nullptr;
    Rect rect;
    float width = 0.0f;
    float height = 0.0f;
};

// Finds the picture for a slot's image name; nullopt when there is none (the slot is then never
// drawn). Called only while a skeleton file is read.
using SlotFrameLookup = std::function<std::optional<SlotFrame>(const std::string& imageName)>;

// The game's look-up: the sprite frame registry, by any part of the frame's name, the frame read
// last winning.
std::optional<SlotFrame> findSlotFrame(const std::string& imageName);

}  // namespace Mako
