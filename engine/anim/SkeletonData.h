// A skeleton read from its JSON file: the slots' pictures and the animations that move, scale,
// turn, fade, show and hide the slots frame by frame. Read once, then shared read-only by every
// movie that plays it. Main thread only.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Mako {

struct SpriteFrame;

// Loop modes of an animation. Any value other than kLoop and kPingPong plays once.
inline constexpr int kPlayOnce = 0;
inline constexpr int kLoop = 1;
inline constexpr int kPingPong = 2;

// What a slot shows: an image name, the sprite frame found for it when the file was read (null when
// no frame's name contains it; the slot is then never drawn) and the pivot the picture turns and
// scales about. The frame belongs to the sprite-frame registry, whose records never move.
struct SlotDisplay {
    std::string imageName;
    const SpriteFrame* frame = nullptr;
    float pivotX = 0.0f;
    float pivotY = 0.0f;
};

// One key frame of a slot's timeline. A key frame runs from `start` for `duration` frames and
// tweens toward the next key frame by the deltas; the last key frame's deltas are 0.
struct KeyFrame {
    int z = 0;  // kept from the file; drawing order comes from the timeline order
    float x = 0.0f;
    float y = 0.0f;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    float rotation = 0.0f;  // degrees, brought once into 0 to 360
    float alpha = 1.0f;     // 0 to 1
    float deltaX = 0.0f;
    float deltaY = 0.0f;
    float deltaScaleX = 0.0f;
    float deltaScaleY = 0.0f;
    float deltaRotation = 0.0f;  // the short way round, -180 to 180
    float deltaAlpha = 0.0f;
    float pivotX = 0.0f;  // kept from the file; slots turn about their display's pivot
    float pivotY = 0.0f;
    float tweenEasing = 0.0f;
    int start = 0;
    int duration = 0;
    int displayIndex = 1;  // -1 hides the slot
};

// The key frames of one slot, in time order.
struct Timeline {
    std::string slotName;
    std::vector<KeyFrame> keyFrames;
    // The slot display stored under slotName, found when the data was last loaded (null when there
    // is none); it points into the data's slotDisplays.
    const SlotDisplay* display = nullptr;
};

struct SkeletonAnimation {
    std::string name;
    int duration = 0;  // frames
    // In file order: timeline i poses slot node i of a movie, whatever its slot name, so the
    // order is the drawing order.
    std::vector<Timeline> timelines;
    int loopMode = kLoop;
    // Frames advanced per update, times the movie's own speed.
    float speed = 1.0f;
};

// Lives as long as any movie plays it (the game's skeleton catalogue keeps it for the process);
// movies hold pointers into it, so it is neither copied nor moved.
class SkeletonData {
  public:
    SkeletonData() = default;
    SkeletonData(const SkeletonData&) = delete;
    SkeletonData& operator=(const SkeletonData&) = delete;

    // By slot name; a later slot of the same name replaces the earlier one.
    std::map<std::string, SlotDisplay> slotDisplays;
    // By name in byte order; the first is the animation a new movie starts with. A later
    // animation of the same name replaces the earlier one.
    std::map<std::string, SkeletonAnimation> animations;
    // The most timelines any animation has.
    int largestTimelineCount = 0;

    // Reads a skeleton file's text into the data; `name` only labels the log lines. Each slot's
    // image is looked up among the sprite frames (findFrame) while reading, so the sheets holding
    // them must have been read first. A damaged file never crashes: each fault gets one
    // "[Skeleton]" log line and a safe default, and whatever can be read is kept. Returns false,
    // leaving the data unchanged, when the text is not JSON or has no armature.
    bool load(std::string_view text, std::string_view name = "skeleton");
    // Reads the text of the resource item that Resources::getText finds for `resourceName`; the
    // name labels the log lines. A resource that is not listed, whose group has not loaded, or
    // whose file was missing (an empty text) leaves the data as it was, with one "[Skeleton]" log
    // line, and returns false: a movie over such data shows nothing and plays nothing.
    bool loadResource(const std::string& resourceName);

    // Sets an existing animation's speed and loop mode; an unknown name changes nothing.
    void setAnimationParams(const std::string& name, float speed, int loopMode);

    // The animation a new movie starts with; null when there is none.
    const SkeletonAnimation* firstAnimation() const;
    const SkeletonAnimation* findAnimation(const std::string& name) const;
    const SlotDisplay* findSlotDisplay(const std::string& slotName) const;
};

}  // namespace Mako
