// One playing instance of a skeleton: a root node with one child node per animated slot, posed
// every update from the current animation's key frames. Main thread only.
#pragma once

#include <string>
#include <vector>

#include "engine/anim/ISkeletonMovieListener.h"
#include "engine/anim/SkeletonData.h"

namespace Mako {

class Sprite;

// A movie that holds more slot nodes than this never grows its pool again.
inline constexpr int kSlotPoolGrowLimit = 30;
// A slot fainter than this is hidden. Compared in double: a fade to one percent, 1 / 100 in
// floats, lies a hair below it and hides.
inline constexpr double kHiddenAlpha = 0.01;

// The eased progress of a tween by a key frame's easing T, for progress 0 to 1. With n = |T|
// truncated toward zero: T < 0 eases in (1 - cos(p n PI/2)), T > 0 eases out (sin(p n PI/2)),
// T = 0 is linear. So 1 and -1 are quarter waves, 2 goes to the next pose and back by the end, -2
// ends at twice the difference, and any T strictly between -1 and 1 but 0 holds the pose.
float tweenEase(float progress, float easing);

// Time is counted in frames of the 60 Hz tick. The owner creates the movie, attaches skeleton
// data, adds the root to its scene, plays animations by name and calls update once per tick. The
// owner sets the factors, the speed and the listener directly.
//
// Ownership: the movie owns its root and its slot nodes. Once the owner has added the root to its
// scene, it must delete the movie before the scene node holding the root (a scene node deletes
// its children). Whatever the owner hangs under a slot node is deleted with the movie.
class SkeletonMovie {
  public:
    SkeletonMovie();
    // Deletes every slot node (detached from the root first), then detaches and deletes the root.
    // The skeleton data is not deleted.
    ~SkeletonMovie();
    SkeletonMovie(const SkeletonMovie&) = delete;
    SkeletonMovie& operator=(const SkeletonMovie&) = delete;

    Sprite* root = nullptr;
    // Not owned; must outlive the movie.
    const SkeletonData* data = nullptr;
    // The frame whose pose the next update shows.
    int currentFrame = 0;
    bool playing = false;
    int direction = 1;  // +1 or -1
    float time = 0.0f;  // position in frames
    // Multiply every slot's position and scale: how a screen's layout follows the screen's shape.
    float positionFactorX = 1.0f;
    float positionFactorY = 1.0f;
    float scaleFactorX = 1.0f;
    float scaleFactorY = 1.0f;
    // Multiplies the animation's own speed.
    float speed = 1.0f;
    // Not owned; may be null.
    ISkeletonMovieListener* listener = nullptr;
    // Children of the root in this order, so node i is drawn after nodes 0 to i-1; node i is
    // posed from timeline i of the current animation. Owners hang buttons and labels under them.
    std::vector<Sprite*> slotNodes;
    // Points into the data; null before data with an animation is attached.
    const SkeletonAnimation* currentAnimation = nullptr;

    // Attaches skeleton data: its first animation by name becomes current (none when it has no
    // animation), and the slot pool grows to fit it.
    void setData(const SkeletonData* skeleton);
    // Adds hidden nodes, tagged with their index, until there are as many as the data's largest
    // timeline count; does nothing when the movie already holds more than kSlotPoolGrowLimit.
    void growSlotPool();
    // Starts the named animation from frame 0, forward; an unknown name changes nothing. The frame
    // rate is accepted for callers that pass one and has no effect.
    void play(const std::string& name, int frameRate = 30);
    // Poses the slot nodes for the current frame, then advances the time by the animation's loop
    // mode. Does nothing unless an animation is current and playing. When a play-once animation
    // ends, the listener hears of it last of all, and may delete the movie.
    void update();

  private:
    void poseSlot(Sprite& node, const Timeline& timeline) const;
    // Returns true when a play-once animation has just ended.
    bool advance();
};

}  // namespace Mako
