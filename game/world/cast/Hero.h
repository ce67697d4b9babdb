// The running character: the player's own hero, every fan of the party and every waiting fan in
// the street. Its motion, jumps, special modes, collision reactions and leaving the run are in
// Hero.cpp; its look, sounds and the jump tutorial in HeroLook.cpp. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/ISkeletonMovieListener.h"
#include "game/world/entity/IEntityBehavior.h"

namespace Mako {
class ParticleEmitter;
class SkeletonMovie;
class Sprite;
struct SoundChannel;
}  // namespace Mako

namespace Runa {

class Entity;
class Hero;
class IHeroListener;

enum class HeroState : std::int32_t {
    // Built or reset: a waiting fan in a chunk, a pooled hero outside the party, the leader
    // before the run starts.
    Waiting = 0,
    // A party member that runs, jumps and follows.
    Running = 1,
    // Hit: thrown up, not collidable, falling out of the screen.
    Dying = 3,
    // Fell below the screen or left the party; its entity is deactivated.
    Gone = 4,
};

// The special power the party runs in, shared with the stage and the run statistics.
enum class SpecialKind : std::int32_t {
    None = 0,
    Kite = 1,
    Fair = 2,
    Helicopter = 3,
    Rain = 4,
    Bottle = 5,
};

enum class JumpInput : std::int32_t { Release = 0, Press = 1 };

// A touch waiting in a hero's jump queue: the leader's box x when it happened, and its kind.
struct JumpQueueEntry {
    float x = 0.0f;
    JumpInput kind = JumpInput::Release;
};

// The run speed: the stage sets it at every run and ramps it up; the bottle glider adds 10 while
// it runs.
extern float runSpeed;
// The vertical speed of a ground jump; a jump in the air gives 0.8 of it.
inline constexpr float jumpSpeed = -18.0f;
// The character of the rain's own runner, whom only the rain brings into the party.
inline constexpr int kRainCharacter = 10;
// The party's front runner; null while no party exists. setCurrentHero also keeps the leader's
// entity (Leader.h) in step, so set it only through here. Not owned.
Hero* currentHero();
void setCurrentHero(Hero* hero);

// A hero is the behaviour of its own entity: create makes both and hands the entity to the
// caller, whose deleting the entity deletes the hero (never the other way round). Heroes live as
// long as their stage: the party's pool and the chunks' waiting fans are never deleted during a
// run. The effect and item-effect movies' roots and the two emitters' roots are hung by the
// stage in its layers; they belong to the hero, which must go before those layers.
class Hero : public IEntityBehavior, public Mako::ISkeletonMovieListener {
  public:
    // A new hero of `character` (1 to 10) waiting in a new entity (name "hero", tag Hero, box
    // 40 x 142 at (0, 0), warning distance 300). The returned entity owns the hero.
    static std::unique_ptr<Entity> create(int character);
    // The hero an entity carries; null for an entity with another behaviour or none.
    static Hero* of(const Entity* entity);

    ~Hero() override;
    Hero(const Hero&) = delete;
    Hero& operator=(const Hero&) = delete;

    // Its entity; not owned (the entity owns the hero).
    Entity* entity() const { return entity_; }

    // The character 1 to 10 (another index logs a line and gives 1): skeleton ("character%i", or
    // "blackPower_character%i" while the shop item 10 is equipped), female flag, celebration
    // sound, and the small look of the shop item 8, which a later call without it does not undo.
    void setCharacter(int index);
    // Motion presets: the front runner's (and its item effect), a follower's and a waiting fan's
    // (both drawn at random).
    void makeLeader();
    void makeFollower();
    void randomizeFan();
    // Joins the run: running under gravity, with no special mode, the equipped item copied.
    void startRunning();
    // Appends a touch at the leader's x. A press during the tutorial's second step posts
    // "resumeTutorial".
    void queueInput(float x, JumpInput kind);
    // A ground jump; in the air the double jump (the third with the shop item 2).
    void jump();
    void doubleJump();
    void thirdJump();
    // The movement of a special power; the same kind again changes nothing.
    void setMode(SpecialKind kind);
    // Back to plain running after a special.
    void backToRunning();
    // Stands on the platform's top.
    void landOn(const Entity& platform);
    // Hit: thrown up, falling out of the screen; tells the listener onHeroDied.
    void die();
    // Fell below the screen: gone, deactivated; tells the listener onHeroLeft.
    void fall();
    // The fall rescue of the shop item 5: back in from above at y 200, still running.
    void explode();
    // Leaves the party as a fall does (the rain's runner when the rain ends).
    void leaveParty();

    // Look: the character movie plays `name`; the "plus" / "minus" effect floats up from the
    // head; the equipped item's effect above the front runner, and hiding it.
    void playAnimation(const std::string& name);
    void showEffect(const std::string& name);
    void showItemEffect();
    void hideItemEffect();
    // A fan has joined: the celebration (transformation "idle", then "explode" and "plus").
    void join();
    // Shows the tutorial's hint of `step` (1 or 2) in place of the previous one.
    void updateTutorial(int step);

    // IEntityBehavior: the per-frame update (after the entity's motion step), the movies'
    // advance, back to waiting, and the collision events.
    void update() override;
    void lateUpdate() override;
    void reset() override;
    void onEvent(EntityEvent event, Entity* other) override;
    // The end of the celebration's and the rescue's play-once animations and of the effects.
    void onAnimationComplete(Mako::SkeletonMovie* movie, const std::string& name) override;

    // The five movies and two emitters, owned by the hero.
    Mako::SkeletonMovie* characterMovie() const { return characterMovie_.get(); }
    Mako::SkeletonMovie* transformationMovie() const { return transformationMovie_.get(); }
    Mako::SkeletonMovie* effectMovie() const { return effectMovie_.get(); }
    Mako::SkeletonMovie* itemEffectMovie() const { return itemEffectMovie_.get(); }
    Mako::SkeletonMovie* helicopterMovie() const { return helicopterMovie_.get(); }
    Mako::ParticleEmitter* dustEmitter() const { return dustEmitter_.get(); }
    Mako::ParticleEmitter* confettiEmitter() const { return confettiEmitter_.get(); }
    // The tutorial's hint on the hero, a child of its entity's sprite; null when none shows.
    Mako::Sprite* tutorialSprite() const { return tutorialSprite_; }
    // Pending touches, oldest first.
    const std::vector<JumpQueueEntry>& jumpQueue() const { return jumpQueue_; }

    // Told when the hero leaves, dies or reaches a waiting fan; null tells nobody. Set by the
    // stage; not owned.
    IHeroListener* listener = nullptr;
    int character = 1;
    HeroState state = HeroState::Waiting;
    // Frames until the next dust puff.
    int dustCountdown = 0;
    bool female = false;
    // The special movement the hero is in.
    SpecialKind mode = SpecialKind::None;
    // 80 when the hero starts running, counted down to 0; only a hero at 0 frees a fan at a kiosk.
    int checkpointCooldown = 0;
    // The shop item equipped when the hero started running; 0 after setCharacter.
    int equippedItem = 0;
    // Run acceleration factor; added to the jump speed; added to the run speed for the top speed.
    float acceleration = 0.3f;
    float jumpOffset = 0.0f;
    float speedCapOffset = 0.0f;
    // The camera's x minus the hero's box x, written by the stage before the collision checks.
    float cameraLag = 0.0f;
    // Standing on a platform (walking off an edge keeps it: the next press is a ground jump).
    bool grounded = false;
    // The vertical speed was negative at the last update.
    bool ascending = false;
    // The second and third jumps were used since the last landing.
    bool doubleJumped = false;
    bool thirdJumped = false;
    // The last touch consumed was a press: the steering specials climb while it is held.
    bool pressed = false;
    // The party's front runner.
    bool leader = false;
    // The jump tutorial runs on this hero; frames until its next step (-1 idle).
    bool tutorialActive = false;
    float tutorialTimer = -1.0f;
    // The shop item 2 (third jump) was equipped when the hero was built.
    bool thirdJumpEnabled = false;
    // The run statistics counted this member in: true for every member the party places, cleared
    // by the stage for the rain's runner, which is never counted (and so never counted out).
    bool counted = true;

  private:
    Hero(Entity* entity, int character);

    // The Waiting update: the shop item 7 pulls a fan ahead of the leader toward it.
    void pullTowardLeader();
    // A queued touch reached: the jump, and the pressed flag the steering reads.
    void consumeInput();
    // Below the screen: the helicopter's floor, the item-5 rescue or the fall.
    void checkFallOut();
    void animateJump();
    void steer();

    // HeroLook.cpp: built once by the constructor.
    void buildLook();
    // The update's look steps: the emitters' tick; then, after the motion, the emitters and the
    // effects following the box, the run cycle's pace and the dust.
    void updateEmitters();
    void updateLook();
    // Every dust puff and confetti piece in the air goes at once.
    void hideParticles();
    // The tutorial's timer, counted every update of a hero that is not waiting.
    void tickTutorial();
    // A press queued: during the tutorial's second step it resumes the paused run.
    void noteTutorialPress();
    void removeTutorialSprite();

    Entity* entity_;  // not owned: the entity owns the hero
    std::unique_ptr<Mako::SkeletonMovie> characterMovie_;
    std::unique_ptr<Mako::SkeletonMovie> transformationMovie_;
    std::unique_ptr<Mako::SkeletonMovie> itemEffectMovie_;
    std::unique_ptr<Mako::SkeletonMovie> effectMovie_;
    std::unique_ptr<Mako::SkeletonMovie> helicopterMovie_;
    // Channels of the process-wide registry; null when the sound is missing (then silent).
    Mako::SoundChannel* celebrationSound_ = nullptr;
    Mako::SoundChannel* jumpSound_ = nullptr;
    Mako::SoundChannel* doubleJumpSound_ = nullptr;
    std::unique_ptr<Mako::ParticleEmitter> dustEmitter_;
    std::unique_ptr<Mako::ParticleEmitter> confettiEmitter_;
    // A child of the entity's sprite, deleted when replaced or with the hero.
    Mako::Sprite* tutorialSprite_ = nullptr;
    std::vector<JumpQueueEntry> jumpQueue_;
};

}  // namespace Runa
