// What hears a skeleton movie's play-once animations end. Main thread only.
#pragma once

#include <string>

namespace Mako {

class SkeletonMovie;

// Screens, entity behaviours and the hero implement this beside their other bases.
class ISkeletonMovieListener {
  public:
    virtual ~ISkeletonMovieListener() = default;
    // Never called by the engine; kept for listeners that override them.
    virtual void onMovieEvent2(void* /*argument*/) {}
    virtual void onMovieEvent3(void* /*argument*/) {}
    // Called from inside SkeletonMovie::update when a play-once animation has shown its last
    // frame, after the pose. The listener may play another animation on the movie, or delete the
    // movie: update touches nothing of the movie after this call. `animationName` stays valid for
    // the call only.
    virtual void onAnimationComplete(SkeletonMovie* movie, const std::string& animationName) = 0;
};

}  // namespace Mako
