// Skeleton files written by tests and benchmarks: small JSON builders for slots, timelines and key
// frames, and sheet frames for the slots' pictures. Test and benchmark threads.
#pragma once

#include <string>
#include <vector>

#include "tests/support/SpriteSheetText.h"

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

// One size x size picture per image name, side by side along a sheet size high, for a
// RegisteredSheet: every slot showing one of these names gets a frame when its skeleton is read.
std::vector<SheetFrame> slotPictures(const std::vector<std::string>& imageNames, float size = 4.0f);

}  // namespace MakoTest
