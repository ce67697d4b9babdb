// One city's playing field: the scene layers of the run, the ground of level chunks, the party, the
// collision rules and the camera; the run's life cycle, its frame update and the party's events.
// Main thread only.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/input/Touch.h"
#include "game/world/city/LevelDef.h"
#include "game/world/entity/IHeroListener.h"
#include "game/world/level/ChunkSequencer.h"

namespace Mako {
class Sprite;
}

namespace Runa {

class CollisionRules;
class Entity;
class Scenario;
class Hero;
class HeroParty;
class RunStats;

// A node under the world node and how far it follows the camera on each axis.
struct ParallaxEntry {
    Mako::Sprite* node;  // not owned: the world node's child
    float factorX;
    float factorY;
};

// Owned by the running game for a session in one city: built when a game in the city starts,
// started for every run (a restart reuses it), updated every unpaused frame, deleted when the
// player leaves for the menus. The running game hangs root() in its scene and forwards the run's
// notifications to it: "liberateNewHero" (liberateNewHero with the entity), "liberateIndianHero"
// (liberateIndianHero), and the special once its cut-in has shown (startSpecial). The stage posts
// "gameOver" once per run, when the last member has left a running run.
//
// World coordinates are design units, x along the run and y downward; the world's origin is drawn
// at the bottom middle of the screen, and the camera moves the layers, not the things.
//
// A city whose level files cannot make a run (a list with no loadable chunk, fewer than five easy
// ones) builds a stage that is not playable(): it logs why, start() and update() do nothing, and
// the game should return to the city selection.
//
// Headless use (tests, tools): the stage needs no GL or sound; build it after the city's texts are
// loaded, start it, and call update() once a frame, with touches through touchBegan / touchEnded.
// The random draws go through Mako::MathUtils and the clock through Mako::frameTotalSeconds, both
// of which a test can pin. The read accessors below show the whole state of a run.
class Stage : public Mako::IInputListener, public IHeroListener {
  public:
    // A primary touch above this many view points from the top does not jump (the HUD's band).
    static constexpr float kTouchBandY = 150.0f;

    // Builds the field of `levelDef`'s city: the layers, the chunk pools (every chunk loaded from
    // the city's texts, which must have been loaded), the collision rules and the party, then
    // resets. `runStats` is the running game's (not owned; it must outlive the stage) and gets
    // the city. The screen's size in design units places the world's origin (its bottom middle).
    // With the shop item 4 equipped now, the party is invincible for 30 s of the frame clock
    // from here on.
    Stage(const LevelDef& levelDef, RunStats* runStats, float screenWidth, float screenHeight);
    // The same stage built over several calls, so that frames go on while a city is set up: this
    // builds the layers only; buildSome then does the rest. Until built(), only buildSome,
    // built, playable and the destructor may be called.
    struct Stepwise {};
    static constexpr int kPartyHeroesPerCall = 10;
    Stage(const LevelDef& levelDef, RunStats* runStats, float screenWidth, float screenHeight,
          Stepwise);
    // Loads at most `chunks` of the chunk pools a call, in the whole build's order; then, in calls
    // of their own, the party's pool kPartyHeroesPerCall heroes a call, and last the collision
    // rules and the reset. A city refused for its chunks gets its whole party in one call, the
    // last chunk's when it loaded none. True once built, from then on at once.
    bool buildSome(int chunks);
    bool built() const { return party_ != nullptr; }
    // Ends the special without ending the run, leaves the input list, deletes the chunks and
    // their things, the party and the nodes.
    virtual ~Stage();
    Stage(const Stage&) = delete;
    Stage& operator=(const Stage&) = delete;

    // The city's chunks can make a run.
    bool playable() const { return built() && sequencer_.ready(); }

    // A new run: reset, the player's hero running on an empty street from (0, 0), touches
    // listened to (the per-frame input list), the equipped shop item read (item 1: seven fans join
    // at once). Nothing when not playable.
    void start();
    // Everything back to before a run: no special (ending one does not end the run), camera at
    // (0, 0), the party and the run's statistics reset, the ground emptied and reshuffled, run
    // speed 6, touches no longer listened to.
    void reset();
    // One frame of the run (nothing unless running): the party moves; the ground is filled ahead
    // and retired behind; every thing near the party is stepped and tested against every member;
    // the run speed rises; the camera and the backdrop follow; the rain drops seeds.
    void update();

    // The special power the running game starts after its cut-in: bottle 1 the bottle glider, 0
    // the city's own. Places its chunk (twice with the shop item 3).
    void startSpecial(int bottle);
    // A fan freed at a kiosk (`at` is the kiosk's entity, not kept), or one of the shop item 1's
    // seven: a random character joins at `at`'s place.
    void liberateNewHero(Entity* at);
    // The rain's own runner joins 100 units ahead of the front runner and leads, never counted
    // in the run's fans. `object` (the hero that asked) is not used.
    void liberateIndianHero(void* object);
    // Ends a running run: the special and the party's sounds stop, touches are no longer
    // listened to, "gameOver" is posted. Nothing when no run is going.
    void gameOver();

    // Asked as each touch begins: true while a screen drawn over the run (the pause screen and
    // what it opens, the special's cut-in) takes the touches. A touch that begins then is that
    // screen's to its end: the runners neither jump nor let go for it, and nothing of it waits
    // for the run to go on. Unset, every touch is the run's. The running game sets it once the
    // stage is built; `covered` must stay callable for the stage's life.
    void setTouchCover(std::function<bool()> covered) { touchCover_ = std::move(covered); }

    // Mako::IInputListener. A press below the top band makes the party jump; a release lets go.
    void touchBegan(Mako::TouchList touches) override;
    void touchMoved(Mako::TouchList touches) override;
    void touchEnded(Mako::TouchList touches) override;
    void touchCancelled(Mako::TouchList touches) override;

    // IHeroListener: a member left (it may end the run), died (nothing), reached a waiting fan
    // (a copy of the fan joins the party).
    void onHeroLeft(Hero* hero) override;
    void onHeroDied(Hero* hero) override;
    void onHeroJoined(Hero* hero, Hero* fan) override;

    // The stage's node; owned here. The running game adds it to its scene and takes it out
    // before deleting the stage.
    Mako::Sprite* root() const { return rootNode_.get(); }
    const LevelDef& levelDef() const { return levelDef_; }
    RunStats* runStats() const { return runStats_; }
    // A run is going (start until game over or reset).
    bool running() const { return running_; }
    // The shop item equipped at the run's start; 0 after reset.
    int equippedItem() const { return equippedItem_; }
    // The shop item 4's invincibility is on.
    bool invincible() const { return invincible_; }
    float cameraX() const { return cameraX_; }
    float cameraY() const { return cameraY_; }
    // The ground. The non-const form is for tools and tests that arrange a run.
    const ChunkSequencer& sequencer() const { return sequencer_; }
    ChunkSequencer& sequencer() { return sequencer_; }
    HeroParty& party() const { return *party_; }
    // The city's backdrop.
    Scenario& scenario() const { return *scenario_; }
    CollisionRules& collisionRules() const { return *collisionRules_; }
    // Frames until the next rain seed, counting 0, 1, 2.
    int rainSeedCounter() const { return rainSeedCounter_; }
    // Moves the camera at once, for tools and tests that start a picture or a check mid-run; the
    // frame update eases it on from there.
    void placeCamera(float x, float y) {
        cameraX_ = x;
        cameraY_ = y;
    }

    Mako::Sprite* skyNode() const { return skyNode_; }
    Mako::Sprite* anchorNode() const { return anchorNode_; }
    Mako::Sprite* worldNode() const { return worldNode_; }
    Mako::Sprite* backLayer() const { return backLayer_; }
    Mako::Sprite* platformLayer() const { return platformLayer_; }
    Mako::Sprite* objectLayer() const { return objectLayer_; }
    Mako::Sprite* characterLayer() const { return characterLayer_; }
    Mako::Sprite* frontLayer() const { return frontLayer_; }
    Mako::Sprite* topLayer() const { return topLayer_; }
    // Every layer under the world node with its parallax factors, in drawing order: the
    // backdrop's layers that move no faster than the street, the six game layers (back,
    // platforms, objects, characters, front, top) between which the backdrop's faster layers pass
    // in front of the street, just below the top layer.
    const std::vector<ParallaxEntry>& parallax() const { return parallax_; }

    // The things of every chunk of the city, placed or pooled, rain seeds included.
    std::size_t entityCount() const;
    // The nodes in the stage's scene: the root and everything under it.
    std::size_t nodeCount() const;

  private:
    void buildLayers(float screenWidth, float screenHeight);
    // Hangs a member's body and effects in the layers: `joined` for one added during a run
    // (its effect floats above everything), `itemEffectOnTop` for one freed at a kiosk.
    void hang(Hero& hero, bool joined, bool itemEffectOnTop);
    // A member that just joined: heard by the stage, celebrating.
    void welcome(Hero& hero);
    // A touch ended: the party lets go, unless the touch was a screen's.
    void letGo();

    // The frame update's steps.
    void endPowerUp();
    // The end of the build: everything after the party.
    void finishBuild();
    void walkChunks(int front, int rear);
    void stepEntity(Entity& entity, int front, int rear);
    void retire(StageChunk* chunk);
    void rampSpeed();
    void moveCamera();
    void dropRainSeed();

    LevelDef levelDef_;
    float cameraX_ = 0.0f;
    float cameraY_ = 0.0f;
    ChunkSequencer sequencer_;
    std::unique_ptr<Mako::Sprite> rootNode_;
    Mako::Sprite* anchorNode_ = nullptr;
    Mako::Sprite* worldNode_ = nullptr;
    Mako::Sprite* backLayer_ = nullptr;
    Mako::Sprite* platformLayer_ = nullptr;
    Mako::Sprite* objectLayer_ = nullptr;
    Mako::Sprite* characterLayer_ = nullptr;
    Mako::Sprite* frontLayer_ = nullptr;
    Mako::Sprite* topLayer_ = nullptr;
    Mako::Sprite* skyNode_ = nullptr;
    std::vector<ParallaxEntry> parallax_;
    std::unique_ptr<Scenario> scenario_;
    std::unique_ptr<HeroParty> party_;
    // The party while its pool fills, until the build ends.
    std::unique_ptr<HeroParty> partyBuilt_;
    std::unique_ptr<CollisionRules> collisionRules_;
    RunStats* runStats_;  // not owned
    bool running_ = false;
    int equippedItem_ = 0;
    bool invincible_ = false;
    double powerUpStart_ = 0.0;
    // Where the anchor node rests: the bottom middle of the screen.
    float anchorBaseX_ = 0.0f;
    float anchorBaseY_ = 0.0f;
    int rainSeedCounter_ = 0;
    // The placed chunks as the frame's walk found them; kept to spare an allocation a frame.
    std::vector<StageChunk*> walk_;
    std::function<bool()> touchCover_;
    // The touch under way began on a screen over the run: its end is that screen's too.
    bool coveredTouch_ = false;
};

}  // namespace Runa
