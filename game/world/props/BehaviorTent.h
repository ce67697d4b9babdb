// The market tent of the fair special: hidden until the fair starts, bursts its packs of fruit or
// pastries when the party runs into it. Main thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/ISkeletonMovieListener.h"
#include "game/world/entity/IEntityBehavior.h"

namespace Mako {
class SkeletonMovie;
}

namespace Runa {

// The tent is the "tentMotion" movie with a roof picture on its first slot node (so the roof moves
// with the tent's sway), three packs in front of it and a splash. Roofs and pack kinds rotate over
// all the tents the game ever makes, in the order they are made: the roof through three pictures
// (a front-layer tent, of layer type 2, has its own three), the packs fruits, pastries, fruits...
// A front-layer tent is drawn above its packs and splash, any other below them.
//
// Every placement hides the tent; SpecialStart shows it and makes it collidable. The collision
// rules send TentHit for every frame a character stands in it: the first contact bursts one idle
// pack, the splash and the tent's "broken" sway, and then every 6th contact does again. The first
// contact after a reset also pays seeds: the rules pay while hitFlag is clear.
class BehaviorTent : public IEntityBehavior, public Mako::ISkeletonMovieListener {
  public:
    BehaviorTent();
    ~BehaviorTent() override;

    void init() override;
    // Advances the packs (last first), the splash and the tent.
    void update() override;
    // Not burst, "idle", hidden and not collidable.
    void reset() override;
    void onEvent(EntityEvent event, Entity* other) override;
    // The tent's "broken" sway ended: back to "idle".
    void onAnimationComplete(Mako::SkeletonMovie* movie, const std::string& animationName) override;

    // A burst since the last reset: the party has had its seeds.
    bool hitFlag() const { return hitFlag_; }
    // TentHit events since the last burst.
    int hitCount() const { return hitCount_; }
    // 0 fruits, 1 pastries.
    int packVariant() const { return packVariant_; }
    const std::string& roofImage() const { return roofImage_; }
    Mako::SkeletonMovie* motionMovie() const { return motionMovie_.get(); }
    Mako::SkeletonMovie* splashMovie() const { return splashMovie_.get(); }
    const std::vector<std::unique_ptr<Mako::SkeletonMovie>>& packs() const { return packs_; }

  private:
    void addPack(const std::string& skeleton, float x, float y);
    void hangRoof();
    void explode();

    std::unique_ptr<Mako::SkeletonMovie> splashMovie_;
    std::unique_ptr<Mako::SkeletonMovie> motionMovie_;
    std::vector<std::unique_ptr<Mako::SkeletonMovie>> packs_;
    std::string roofImage_;
    int packVariant_ = 0;
    bool hitFlag_ = false;
    int hitCount_ = 0;
};

}  // namespace Runa
