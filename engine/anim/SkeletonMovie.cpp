// The skeleton movie: slot pool, per-frame posing with eased tweens, and play-once, looping and
// ping-pong playback. Main thread only.
#include "engine/anim/SkeletonMovie.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"

namespace Mako {
namespace {

// The single-precision pi the tweens have always been computed with; the art is tuned to it.
constexpr float kPi = 3.141592f;
constexpr double kRadiansPerDegree = 0.0174532925;

// The whole frame a time falls in; a time that is not a number counts as frame 0.
int frameOf(float time) {
    if (std::isnan(time)) {
        return 0;
    }
    const float frame = std::floor(time);
    if (frame <= static_cast<float>(INT_MIN)) {
        return INT_MIN;
    }
    if (frame >= static_cast<float>(INT_MAX)) {
        return INT_MAX;
    }
    return static_cast<int>(frame);
}

bool covers(const KeyFrame& key, int frame) {
    return key.start <= frame &&
           static_cast<std::int64_t>(frame) < static_cast<std::int64_t>(key.start) + key.duration;
}

}  // namespace

float tweenEase(float progress, float easing) {
    // The quarter-wave count is truncated, so an easing such as 0.5 gives n = 0 and holds.
    const double n = std::trunc(std::fabs(static_cast<double>(easing)));
    const double angle = static_cast<double>(progress) * n * static_cast<double>(kPi) / 2.0;
    if (easing < 0.0f) {
        return 1.0f - std::cos(static_cast<float>(angle));
    }
    if (easing > 0.0f) {
        return std::sin(static_cast<float>(angle));
    }
    return progress;
}

SkeletonMovie::SkeletonMovie() : root(new Sprite) {}

SkeletonMovie::~SkeletonMovie() {
    listener = nullptr;
    currentAnimation = nullptr;
    for (Sprite* node : slotNodes) {
        node->removeFromParent();
        delete node;
    }
    slotNodes.clear();
    root->removeFromParent();
    delete root;
}

void SkeletonMovie::setData(const SkeletonData* skeleton) {
    data = skeleton;
    currentAnimation = skeleton != nullptr ? skeleton->firstAnimation() : nullptr;
    growSlotPool();
}

void SkeletonMovie::growSlotPool() {
    if (data == nullptr || slotNodes.size() > static_cast<std::size_t>(kSlotPoolGrowLimit)) {
        return;
    }
    while (slotNodes.size() < static_cast<std::size_t>(std::max(data->largestTimelineCount, 0))) {
        auto* node = new Sprite;
        node->tag = static_cast<std::int32_t>(slotNodes.size());
        node->visible = false;
        slotNodes.push_back(node);
        root->addChild(node);
    }
}

void SkeletonMovie::play(const std::string& name, int /*frameRate*/) {
    const SkeletonAnimation* animation = data != nullptr ? data->findAnimation(name) : nullptr;
    if (animation == nullptr) {
        return;
    }
    currentAnimation = animation;
    playing = true;
    time = 0.0f;
    currentFrame = 0;
    // Forward again: a play-once animation started after a ping-pong one had turned back would
    // otherwise run backward, stick at frame 0 and never end.
    direction = 1;
}

void SkeletonMovie::update() {
    if (root == nullptr || currentAnimation == nullptr || !playing) {
        return;
    }
    const std::vector<Timeline>& timelines = currentAnimation->timelines;
    for (std::size_t i = slotNodes.size(); i-- > 0;) {
        Sprite& node = *slotNodes[i];
        node.visible = false;
        if (i < timelines.size()) {
            poseSlot(node, timelines[i]);
        }
    }
    if (!advance() || listener == nullptr) {
        return;
    }
    // The listener may play another animation or delete this movie: nothing of the movie is
    // touched after the call, and the name is the listener's own copy.
    ISkeletonMovieListener* const hearer = listener;
    const std::string name = currentAnimation->name;
    hearer->onAnimationComplete(this, name);
}

void SkeletonMovie::poseSlot(Sprite& node, const Timeline& timeline) const {
    if (timeline.keyFrames.empty() || data == nullptr) {
        return;
    }
    // Before the first key frame or past the last, the first key frame's pose shows.
    const KeyFrame* key = &timeline.keyFrames.front();
    float progress = 0.0f;
    for (const KeyFrame& candidate : timeline.keyFrames) {
        if (covers(candidate, currentFrame)) {
            key = &candidate;
            progress = (time - static_cast<float>(candidate.start)) /
                       static_cast<float>(candidate.duration);
            progress = std::clamp(progress, 0.0f, 1.0f);
            break;
        }
    }

    // Fades are linear whatever the easing.
    float alpha = key->alpha + progress * key->deltaAlpha;
    if (static_cast<double>(alpha) < kHiddenAlpha) {
        alpha = 0.0f;
    }
    if (alpha == 0.0f || key->displayIndex == -1) {
        return;
    }
    const SlotDisplay* display = timeline.display;
    if (display == nullptr || display->frame == nullptr) {
        return;
    }

    node.visible = true;
    // The frame at its source size, anchored at minus the slot's pivot: the pivot stands on the
    // node's position, and the node turns and scales about it.
    setFrame(&node, *display->frame);
    node.frameBox.x = -display->pivotX;
    node.frameBox.y = -display->pivotY;

    const float e = tweenEase(progress, key->tweenEasing);
    node.x = (key->x + e * key->deltaX) * positionFactorX;
    node.y = (key->y + e * key->deltaY) * positionFactorY;
    node.scaleX = (key->scaleX + e * key->deltaScaleX) * scaleFactorX;
    node.scaleY = (key->scaleY + e * key->deltaScaleY) * scaleFactorY;
    node.rotation =
        static_cast<float>((key->rotation + e * key->deltaRotation) * kRadiansPerDegree);
    node.color.setAlpha(alpha);
}

bool SkeletonMovie::advance() {
    const SkeletonAnimation& animation = *currentAnimation;
    time += static_cast<float>(direction) * (animation.speed * speed);
    const float end = static_cast<float>(animation.duration);
    bool ended = false;
    switch (animation.loopMode) {
        case kPingPong:
            if (time >= end) {
                time = end - 1.0f;
                direction = -1;
            } else if (time < 0.0f) {
                time = 0.0f;
                direction = 1;
            }
            break;
        case kLoop:
            // The part past the end is dropped: a loop always restarts on frame 0.
            if (time >= end) {
                time = 0.0f;
            } else if (time < 0.0f) {
                time = end - 1.0f;
            }
            break;
        default:
            if (time >= end) {
                time = end - 1.0f;
                playing = false;
                ended = true;
            } else if (time < 0.0f) {
                time = 0.0f;
            }
            break;
    }
    currentFrame = frameOf(time);
    return ended;
}

}  // namespace Mako
