// The running party of one stage: the player's own hero and up to forty fans repeating its jumps
// at the same spot, the front runner, the special powers' movement and the party's sounds. Main
// thread only.
#pragma once

#include <memory>
#include <vector>

#include "game/world/cast/Hero.h"

namespace Mako {
struct SoundChannel;
}

namespace Runa {

class Entity;

// Owned by the stage, which is its only caller, and lives as long as the stage. It owns the
// player's hero and a ring of forty pooled fans (through their entities); heroes are never
// deleted during a run, so a hero pointer handed out stays valid while the party lives. While it
// lives it keeps currentHero (and the leader's entity) set, and clears both before it goes.
class HeroParty {
  public:
    // The pool holds this many fans; the 41st fan of a run is the first pooled hero again.
    static constexpr int kPoolSize = 40;

    // Builds the player's hero (character 1, the first front runner) and the pool.
    HeroParty();
    // The same party built over several calls: the player's hero here, the pool by fillPool. Until
    // the pool is full, only fillPool and the destructor may be called.
    struct Stepwise {};
    explicit HeroParty(Stepwise);
    // Adds at most `count` heroes to the pool; true once it holds kPoolSize.
    bool fillPool(int count);
    // Stops the party's sounds (the crowd included: it must not loop on over the menus), then
    // deletes every hero.
    ~HeroParty();
    HeroParty(const HeroParty&) = delete;
    HeroParty& operator=(const HeroParty&) = delete;

    // A new run: reset, the player's hero running, the crowd noise looping quietly (0.01).
    void start();
    // Every member back to waiting and out of the run but the player's hero, which leads again
    // at (0, 0); the crowd and special sounds stop; the per-run party missions are lost unless
    // done. The special kind and the crowd level are kept: the stage ends a special first.
    void reset();
    // At game over: the special sound and the crowd stop; the per-run party missions are lost
    // unless done.
    void stopSounds();

    // Hands out the next pooled hero as `character` at (x, y), running as a follower (in the
    // running special, if any), and returns it. The crowd grows by two steps.
    Hero* addFan(int character, float x, float y);
    // addFan with a random character 1 to 8 (9 now and then: the draw may reach its bound).
    Hero* addRandomFan(float x, float y);
    // Moves `hero` to the end of the members (once), at (x, y), running; raises the crowd one
    // step and the party mission of the hero's sex. Marks it counted.
    void place(Hero* hero, float x, float y);
    // Takes a member that left out of the party; the crowd falls one step (never below 0, and at
    // 0 it stops until the next start). A hero not in the party changes nothing.
    void remove(Hero* hero);

    // One frame of the run: the entity window from the front runner, every member stepped (last
    // first), the front runner chosen again among the members still running, the crowd's scream
    // every 801 frames.
    void update();
    // The player touched the play area, or let go: every member queues it at the front runner's
    // x, so each repeats the jump where the front runner made it.
    void press();
    void release();

    // A special power starts (ending one that runs first): its looping sound, the rain's extra
    // runner asked for ("liberateIndianHero" with the front runner), the bottle's +10 run speed,
    // and every member's special movement. Kinds outside 1 to 5 are logged and ignored.
    void startSpecial(SpecialKind kind);
    // Ends the running special, if any: its sound stops, the rain's runner leaves (when it is
    // still in the party), the bottle's speed is taken back, and every member runs plainly again.
    // Safe to reach again from inside itself (through a listener that ends the run).
    void endSpecial();
    // Hides every member's item effect (the timed power-up ended).
    void hideItemEffects();

    Hero* playerHero() const { return playerHero_; }
    // The heroes in the run; walked last to first.
    const std::vector<Hero*>& members() const { return members_; }
    // The members the run statistics count, each once: all but the rain's runner (a pooled hero
    // handed out again while it runs keeps its one place).
    int countedMembers() const;
    // The pooled fans, in hand-out order.
    const std::vector<Hero*>& pool() const { return pool_; }
    SpecialKind specialKind() const { return specialKind_; }
    // The front runner's box x - 500 and right edge + 50, truncated, as of the last update: the
    // stage's entity window.
    int windowLeft() const { return windowLeft_; }
    int windowRight() const { return windowRight_; }
    // The crowd level: one step (0.1) a place, one step back a removal; the sound's volume is
    // the level up to 1.
    float crowdVolume() const { return crowdVolume_; }

  private:
    void queueForAll(JumpInput kind);
    // The rain's runner among the members, still running or falling; null when it is gone.
    Hero* rainRunner() const;
    void setCrowdLevel(float level);
    void stopSpecialSound();
    void resetPartyMissions();

    std::unique_ptr<Entity> playerEntity_;
    std::vector<std::unique_ptr<Entity>> poolEntities_;
    Hero* playerHero_ = nullptr;
    std::vector<Hero*> pool_;
    std::vector<Hero*> members_;
    Mako::SoundChannel* crowdSound_ = nullptr;
    Mako::SoundChannel* specialSound_ = nullptr;
    int nextPoolIndex_ = 0;
    SpecialKind specialKind_ = SpecialKind::None;
    int windowLeft_ = 0;
    int windowRight_ = 0;
    float crowdVolume_ = 0.0f;
    float crowdVolumeStep_ = 0.1f;
};

}  // namespace Runa
