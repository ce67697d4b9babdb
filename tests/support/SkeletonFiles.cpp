// JSON builders for skeleton files in tests and benchmarks. Test and benchmark threads.
#include "tests/support/SkeletonFiles.h"

#include "engine/core/StringUtils.h"

namespace MakoTest {
namespace {

// Comma-separated with no trailing comma. An empty list gives "".
std::string joined(const std::vector<std::string>& parts) {
    std::string out;
    for (const std::string& part : parts) {
        out += (out.empty() ? "" : ",") + part;
    }
    return out;
}

}  // namespace

// One scale value fills both axes, and rotation goes to skX. The pivot is always 0. %g drops
// trailing zeros, so x = -90 prints as -90 and scale 1 as 1.
std::string keyFrame(const KeySpec& k) {
    std::string frame = Mako::formatString(
        R"({"duration":%d,"z":0,"tweenEasing":%g,"transform":{"x":%g,"y":%g,"scX":%g,"scY":%g,)"
        R"("skX":%g,"pX":0,"pY":0})",
        k.duration, k.easing, k.x, k.y, k.scale, k.scale, k.rotation);
    // The frame's closing brace is added only after this, so colorTransform sits inside the
    // key-frame object.
    if (k.alphaPercent >= 0.0f) {
        frame += Mako::formatString(R"(,"colorTransform":{"am":%g})", k.alphaPercent);
    }
    return frame + "}";
}

std::string displayFrame(int duration, int displayIndex) {
    return Mako::formatString(R"({"duration":%d,"displayIndex":%d})", duration, displayIndex);
}

std::string timeline(const std::string& slot, const std::vector<std::string>& frames) {
    return R"({"name":")" + slot + R"(","frame":[)" + joined(frames) + "]}";
}

std::string animation(const std::string& name, int duration,
                      const std::vector<std::string>& timelines) {
    // The timelines follow, joined, inside the animation's "timeline" array.
    return Mako::formatString(R"({"name":"%s","duration":%d,"timeline":[)", name.c_str(),
                              duration) +
           joined(timelines) + "]}";
}

// One armature with no bones. Each slot's single display is "<slot>.png" with pivot (0, 0), which
// is the name slotPictures and ScreenKit register.
std::string skeleton(const std::vector<std::string>& slots,
                     const std::vector<std::string>& animations) {
    std::vector<std::string> slotJson;
    for (const std::string& slot : slots) {
        slotJson.push_back(R"({"name":")" + slot + R"(","display":[{"name":")" + slot +
                           R"(.png","transform":{"pX":0,"pY":0}}]})");
    }
    return R"({"armature":[{"bone":[],"skin":[{"slot":[)" + joined(slotJson) +
           R"(]}],"animation":[)" + joined(animations) + "]}]}";
}

// Each picture is untrimmed: its source rectangle starts at the origin and its full size equals
// size. With three names and size 40, the frames sit at x = 0, 40 and 80.
std::vector<SheetFrame> slotPictures(const std::vector<std::string>& imageNames, float size) {
    std::vector<SheetFrame> frames;
    float x = 0.0f;
    for (const std::string& name : imageNames) {
        frames.push_back({name, {x, 0, size, size}, {0, 0, size, size}, size, size});
        x += size;
    }
    return frames;
}

}  // namespace MakoTest
