// Reading skeleton files: slots with their pictures and pivots, animations of per-slot timelines of
// key frames with the deltas the movies tween by. Main thread only.
#include "engine/anim/SkeletonData.h"

#include <cjson/cJSON.h>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SpriteFrame.h"

namespace Mako {
namespace {

// --- JSON access. Members are found ignoring ASCII case, the first match winning; a member of
// the wrong type, or a number that is not finite, reads as missing.

const cJSON* member(const cJSON* object, const char* key) {
    return cJSON_IsObject(object) ? cJSON_GetObjectItem(object, key) : nullptr;
}

// A member that is a finite number, else null.
const cJSON* numberItem(const cJSON* object, const char* key) {
    const cJSON* item = member(object, key);
    return cJSON_IsNumber(item) && std::isfinite(item->valuedouble) ? item : nullptr;
}

// Numbers read into floats must fit one, or the tweens between key frames would be infinite.
std::optional<double> numberAt(const cJSON* object, const char* key) {
    const cJSON* item = numberItem(object, key);
    if (item == nullptr || std::fabs(item->valuedouble) > FLT_MAX) {
        return std::nullopt;
    }
    return item->valuedouble;
}

// Integers are a number's integer value, held to the int range.
std::optional<int> integerAt(const cJSON* object, const char* key) {
    const cJSON* item = numberItem(object, key);
    return item != nullptr ? std::optional<int>(item->valueint) : std::nullopt;
}

const char* stringAt(const cJSON* object, const char* key) {
    const cJSON* item = member(object, key);
    return cJSON_IsString(item) ? item->valuestring : nullptr;
}

const cJSON* arrayAt(const cJSON* object, const char* key) {
    const cJSON* item = member(object, key);
    return cJSON_IsArray(item) ? item : nullptr;
}

const cJSON* objectAt(const cJSON* object, const char* key) {
    const cJSON* item = member(object, key);
    return cJSON_IsObject(item) ? item : nullptr;
}

// Element 0 of an array member when it is an object, else null.
const cJSON* firstObjectOf(const cJSON* object, const char* key) {
    const cJSON* array = arrayAt(object, key);
    const cJSON* first = array != nullptr ? array->child : nullptr;
    return cJSON_IsObject(first) ? first : nullptr;
}

// --- Key frame arithmetic.

// Brought into range once only, so 720 stays 360 and -400 becomes -40.
float normalizedRotation(float degrees) {
    if (degrees > 360.0f) {
        return degrees - 360.0f;
    }
    if (degrees < 0.0f) {
        return degrees + 360.0f;
    }
    return degrees;
}

// The turn from `from` to `to` the short way round.
float shortTurn(float from, float to) {
    const float turn = to - from;
    if (turn < -180.0f) {
        return (to + 360.0f) - from;
    }
    if (turn > 180.0f) {
        return (to - 360.0f) - from;
    }
    return turn;
}

// Each key frame tweens toward the next; the last one holds.
void computeDeltas(std::vector<KeyFrame>& keys) {
    for (std::size_t m = 0; m < keys.size(); ++m) {
        KeyFrame& key = keys[m];
        const KeyFrame& next = keys[std::min(m + 1, keys.size() - 1)];
        key.deltaX = next.x - key.x;
        key.deltaY = next.y - key.y;
        key.deltaScaleX = next.scaleX - key.scaleX;
        key.deltaScaleY = next.scaleY - key.scaleY;
        key.deltaRotation = shortTurn(key.rotation, next.rotation);
        key.deltaAlpha = next.alpha - key.alpha;
    }
}

// Logs each distinct fault of one file once, so a file that lacks a member in every key frame
// gives one line, not thousands.
class FaultLog {
  public:
    explicit FaultLog(std::string_view file) : file_(file) {}
    void note(const std::string& fault) {
        if (seen_.insert(fault).second) {
            printLog("[Skeleton] %s: %s", file_.c_str(), fault.c_str());
        }
    }

  private:
    std::string file_;
    std::set<std::string> seen_;
};

class SkeletonReader {
  public:
    SkeletonReader(SkeletonData& data, std::string_view name) : data_(data), faults_(name) {}

    bool read(std::string_view text);

  private:
    void readSlots(const cJSON* armature);
    void readSlot(const cJSON* slot);
    void readAnimation(const cJSON* animation);
    Timeline readTimeline(const cJSON* timeline, const std::string& animationName);
    KeyFrame readKeyFrame(const cJSON* frame);
    void readTransform(const cJSON* frame, const cJSON* transform, KeyFrame& key);
    void readDisplayIndex(const cJSON* frame, KeyFrame& key);
    float transformValue(const cJSON* transform, const char* key, float fallback);

    SkeletonData& data_;
    FaultLog faults_;
    // The pose of the last key frame read with a transform, anywhere earlier in the file: key
    // frames without a transform only show or hide the slot and keep that pose. Before the first
    // transform it is the neutral pose.
    KeyFrame pose_;
    bool poseRead_ = false;
};

bool SkeletonReader::read(std::string_view text) {
    if (text.empty()) {
        // A file listed in the bundle but absent reads as the empty text.
        faults_.note("empty text (a missing file reads as empty); nothing read");
        return false;
    }
    std::unique_ptr<cJSON, decltype(&cJSON_Delete)> root(
        cJSON_ParseWithLength(text.data(), text.size()), &cJSON_Delete);
    if (root == nullptr) {
        faults_.note("not valid JSON; nothing read");
        return false;
    }
    const cJSON* armature = firstObjectOf(root.get(), "armature");
    if (armature == nullptr) {
        faults_.note("no \"armature\"; nothing read");
        return false;
    }
    readSlots(armature);
    const cJSON* animations = arrayAt(armature, "animation");
    if (animations == nullptr) {
        faults_.note("no \"animation\" list");
        return true;
    }
    const cJSON* animation = nullptr;
    cJSON_ArrayForEach(animation, animations) {
        readAnimation(animation);
    }
    return true;
}

void SkeletonReader::readSlots(const cJSON* armature) {
    const cJSON* slots = arrayAt(firstObjectOf(armature, "skin"), "slot");
    if (slots == nullptr) {
        faults_.note("no \"skin\" with a \"slot\" list; no slot is drawn");
        return;
    }
    const cJSON* slot = nullptr;
    cJSON_ArrayForEach(slot, slots) {
        readSlot(slot);
    }
}

void SkeletonReader::readSlot(const cJSON* slot) {
    const char* slotName = stringAt(slot, "name");
    if (slotName == nullptr) {
        faults_.note("a slot without a \"name\" is skipped");
        return;
    }
    const cJSON* display = firstObjectOf(slot, "display");
    const char* imageName = stringAt(display, "name");
    if (imageName == nullptr) {
        faults_.note(std::string("slot \"") + slotName + "\" has no display; it stays hidden");
        return;
    }
    const cJSON* transform = objectAt(display, "transform");
    if (transform == nullptr) {
        faults_.note(std::string("slot \"") + slotName +
                     "\" has no display \"transform\"; pivot 0");
    }
    SlotDisplay shown;
    shown.imageName = imageName;
    shown.frame = findFrame(shown.imageName);
    shown.pivotX = static_cast<float>(numberAt(transform, "pX").value_or(0.0));
    shown.pivotY = static_cast<float>(numberAt(transform, "pY").value_or(0.0));
    if (shown.frame == nullptr) {
        faults_.note("no sprite frame for image \"" + shown.imageName + "\"; slot \"" + slotName +
                     "\" stays hidden");
    }
    data_.slotDisplays[slotName] = std::move(shown);
}

void SkeletonReader::readAnimation(const cJSON* animation) {
    const char* name = stringAt(animation, "name");
    if (name == nullptr) {
        faults_.note("an animation without a \"name\" is skipped");
        return;
    }
    SkeletonAnimation read;
    read.name = name;
    const cJSON* timelines = arrayAt(animation, "timeline");
    if (timelines == nullptr) {
        faults_.note("animation \"" + read.name + "\" has no \"timeline\" list");
    }
    const cJSON* timeline = nullptr;
    cJSON_ArrayForEach(timeline, timelines) {
        // A broken timeline is kept empty: dropping it would shift every later slot's drawing
        // order and pose.
        read.timelines.push_back(readTimeline(timeline, read.name));
    }

    std::optional<int> duration = integerAt(animation, "duration");
    if (!duration || *duration < 0) {
        // The longest timeline is the length the artist drew.
        int longest = 0;
        for (const Timeline& t : read.timelines) {
            if (!t.keyFrames.empty()) {
                longest = std::max(longest, t.keyFrames.back().start + t.keyFrames.back().duration);
            }
        }
        faults_.note("animation \"" + read.name + "\" has no valid \"duration\"; using " +
                     std::to_string(longest));
        duration = longest;
    }
    read.duration = *duration;

    const int timelineCount =
        static_cast<int>(std::min<std::size_t>(read.timelines.size(), INT_MAX));
    data_.largestTimelineCount = std::max(data_.largestTimelineCount, timelineCount);
    data_.animations[read.name] = std::move(read);
}

Timeline SkeletonReader::readTimeline(const cJSON* timeline, const std::string& animationName) {
    Timeline read;
    const char* slotName = stringAt(timeline, "name");
    if (slotName == nullptr) {
        faults_.note("animation \"" + animationName + "\" has a timeline without a slot \"name\"");
    } else {
        read.slotName = slotName;
        if (data_.slotDisplays.count(read.slotName) == 0) {
            faults_.note("animation \"" + animationName + "\" animates slot \"" + read.slotName +
                         "\", which has no display; it stays hidden");
        }
    }
    // Durations are summed in 64 bits and held to the int range, so that no file can overflow
    // the frame counts.
    std::int64_t start = 0;
    const cJSON* frames = arrayAt(timeline, "frame");
    const cJSON* frame = nullptr;
    cJSON_ArrayForEach(frame, frames) {
        if (!cJSON_IsObject(frame)) {
            faults_.note("animation \"" + animationName + "\" has a key frame that is no object");
            continue;
        }
        KeyFrame key = readKeyFrame(frame);
        key.start = static_cast<int>(start);
        key.duration = static_cast<int>(std::min<std::int64_t>(key.duration, INT_MAX - start));
        start += key.duration;
        read.keyFrames.push_back(key);
    }
    if (read.keyFrames.empty()) {
        faults_.note("animation \"" + animationName +
                     "\" has a timeline without key frames; its "
                     "slot stays hidden");
    }
    computeDeltas(read.keyFrames);
    return read;
}

KeyFrame SkeletonReader::readKeyFrame(const cJSON* frame) {
    KeyFrame key = pose_;
    const cJSON* transform = objectAt(frame, "transform");
    if (transform != nullptr) {
        readTransform(frame, transform, key);
        pose_ = key;
        poseRead_ = true;
    } else {
        readDisplayIndex(frame, key);
    }

    key.alpha = 1.0f;
    if (const cJSON* color = objectAt(frame, "colorTransform")) {
        if (std::optional<double> percent = numberAt(color, "am")) {
            key.alpha = static_cast<float>(*percent) / 100.0f;
        } else {
            faults_.note("a key frame's \"colorTransform\" lacks \"am\"; opaque");
        }
    }

    const std::optional<int> duration = integerAt(frame, "duration");
    if (!duration || *duration < 0) {
        faults_.note("a key frame has no valid \"duration\"; it lasts 0 frames");
    }
    key.duration = std::max(duration.value_or(0), 0);
    return key;
}

void SkeletonReader::readTransform(const cJSON* frame, const cJSON* transform, KeyFrame& key) {
    key.x = transformValue(transform, "x", 0.0f);
    key.y = transformValue(transform, "y", 0.0f);
    key.scaleX = transformValue(transform, "scX", 1.0f);
    key.scaleY = transformValue(transform, "scY", 1.0f);
    key.rotation = normalizedRotation(transformValue(transform, "skX", 0.0f));
    key.pivotX = transformValue(transform, "pX", 0.0f);
    key.pivotY = transformValue(transform, "pY", 0.0f);
    const std::optional<int> z = integerAt(frame, "z");
    if (!z) {
        faults_.note("a key frame with a \"transform\" lacks \"z\"; using 0");
    }
    key.z = z.value_or(0);
    key.tweenEasing = static_cast<float>(numberAt(frame, "tweenEasing").value_or(0.0));
    key.displayIndex = 1;
}

void SkeletonReader::readDisplayIndex(const cJSON* frame, KeyFrame& key) {
    if (!poseRead_) {
        faults_.note(
            "a key frame without \"transform\" comes before any pose; using the neutral "
            "pose");
    }
    if (std::optional<int> index = integerAt(frame, "displayIndex")) {
        key.displayIndex = *index;
    } else {
        faults_.note("a key frame has neither \"transform\" nor \"displayIndex\"; shown");
        key.displayIndex = 0;
    }
}

// A missing member takes its neutral value, so the slot is drawn unmoved in that respect.
float SkeletonReader::transformValue(const cJSON* transform, const char* key, float fallback) {
    if (std::optional<double> value = numberAt(transform, key)) {
        return static_cast<float>(*value);
    }
    faults_.note(std::string("a key frame's \"transform\" lacks \"") + key + "\"; using " +
                 (fallback == 0.0f ? "0" : "1"));
    return fallback;
}

}  // namespace

bool SkeletonData::load(std::string_view text, std::string_view name) {
    const bool read = SkeletonReader(*this, name).read(text);
    // Found once here rather than by name at every pose. All timelines, since a later file may
    // add the slot an earlier one animates; a replaced slot keeps its map entry, so its pointer.
    for (auto& entry : animations) {
        for (Timeline& timeline : entry.second.timelines) {
            timeline.display = findSlotDisplay(timeline.slotName);
        }
    }
    return read;
}

bool SkeletonData::loadResource(const std::string& resourceName) {
    const std::string* text = Resources::getText(resourceName);
    if (text == nullptr) {
        printLog("[Skeleton] %s: no text resource of that name has loaded; nothing read",
                 resourceName.c_str());
        return false;
    }
    return load(*text, resourceName);
}

void SkeletonData::setAnimationParams(const std::string& name, float speed, int loopMode) {
    auto it = animations.find(name);
    if (it != animations.end()) {
        it->second.speed = speed;
        it->second.loopMode = loopMode;
    }
}

const SkeletonAnimation* SkeletonData::firstAnimation() const {
    return animations.empty() ? nullptr : &animations.begin()->second;
}

const SkeletonAnimation* SkeletonData::findAnimation(const std::string& name) const {
    auto it = animations.find(name);
    return it == animations.end() ? nullptr : &it->second;
}

const SlotDisplay* SkeletonData::findSlotDisplay(const std::string& slotName) const {
    auto it = slotDisplays.find(slotName);
    return it == slotDisplays.end() ? nullptr : &it->second;
}

}  // namespace Mako
