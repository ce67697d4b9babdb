// A party of the game running along a flat street under a camera that follows its front runner,
// its nodes hung in layers the way the stage hangs them: for pictures of the cast and for the
// party's benchmark. Test and benchmark threads.
#pragma once

#include <memory>
#include <vector>

#include "engine/scene/Sprite.h"
#include "game/world/cast/HeroParty.h"
#include "game/world/entity/Entity.h"
#include "game/world/entity/IHeroListener.h"

namespace MakoTest {

// Every member coming down onto `street` lands on it, as the collision rules land a falling
// character on a platform: moving down, its middle above the street's top, its feet below it.
void landOnStreet(Runa::HeroParty& party, Runa::Entity& street);

// The skeleton movies, sprite frames and sounds the heroes use must be registered before it is
// built; the ones missing leave their parts blank. Members are placed behind the front runner,
// one every `spacing` units, all as fast as it (so they keep their places); the player's hero
// leads. Members that leave are taken out of the party.
class RunningParty : public Runa::IHeroListener {
  public:
    // The street's top in world units; the camera keeps the front runner at screen x
    // frontScreenX.
    static constexpr float kStreetY = 450.0f;

    RunningParty(const std::vector<int>& fanCharacters, float spacing, float screenWidth,
                 float screenHeight, float frontScreenX);
    virtual ~RunningParty();
    RunningParty(const RunningParty&) = delete;
    RunningParty& operator=(const RunningParty&) = delete;

    // One frame: the party's update, the landings, the camera.
    void frame();

    Runa::HeroParty& party() { return *party_; }
    // Sky, then the world: the street, the bodies and item effects, the dust and confetti, the
    // floating effects.
    Mako::Sprite& root() { return root_; }

    void onHeroLeft(Runa::Hero* hero) override;
    void onHeroDied(Runa::Hero*) override {}
    void onHeroJoined(Runa::Hero*, Runa::Hero*) override {}

  private:
    void hang(Runa::Hero& hero);

    // Declared first, so it goes last: the heroes take their nodes out of the layers first.
    Mako::Sprite root_;
    Mako::Sprite* world_ = nullptr;
    Mako::Sprite* characterLayer_ = nullptr;
    Mako::Sprite* frontLayer_ = nullptr;
    Mako::Sprite* topLayer_ = nullptr;
    float frontScreenX_;
    Runa::Entity street_;
    std::unique_ptr<Runa::HeroParty> party_;
};

}  // namespace MakoTest
