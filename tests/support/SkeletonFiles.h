// Skeleton files written by tests and benchmarks: small JSON builders for slots, timelines and key
// frames, and picture look-ups over pictures the caller names. Test and benchmark threads.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/anim/SlotFrame.h"

namespace MakoTest {

// One key frame with a transform. `alphaPercent` below 0 leaves out "colorTransform".
struct KeySpec {
    int duration = 1;
    float x = 0.0f;
    float y = 0.0f;
    float scale = 1.0f;
    float rotation = 0.0f;
    float easing = 0.0f;
    float alphaPercent = -1.0f;
};

std::string keyFrame(const KeySpec& key);
// A key frame without a transform that only shows (index >= 0) or hides (-1) the slot.
std::string displayFrame(int duration, int displayIndex);
std::string timeline(const std::string& slot, const std::vector<std::string>& frames);
std::string animation(const std::string& name, int duration,
                      const std::vector<std::string>& timelines);
// A skeleton whose slot s shows the image "s.png" with pivot (0, 0).
std::string skeleton(const std::vector<std::string>& slots,
                     const std::vector<std::string>& animations);

// A 4 x 4 picture without texture for every image name.
std::optional<Mako::SlotFrame> anyPicture(const std::string& imageName);
// Finds exactly the named pictures.
Mako::SlotFrameLookup pictures(const std::map<std::string, Mako::SlotFrame>& byName);

}  // namespace MakoTest
