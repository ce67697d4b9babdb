// The game's slot picture look-up over the sprite frame registry. Main thread only.
#include "engine/anim/SlotFrame.h"

namespace Mako {

// The sprite frame registry is not part of the engine yet: until it is, no image name has a
// picture, and slots read from files stay hidden. Tests give the reader their own look-up.
std::optional<SlotFrame> findSlotFrame(const std::string& /*imageName*/) {
    return std::nullopt;
}

}  // namespace Mako
