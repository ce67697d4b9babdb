// The crossing search over a real stage. Test and tool threads.
#include "tests/support/ChunkCrossing.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <utility>

#include "engine/input/Touch.h"
#include "engine/scene/ParticleEmitter.h"
#include "game/world/cast/Hero.h"
#include "game/world/cast/HeroParty.h"
#include "game/world/entity/Entity.h"
#include "game/world/level/StageChunk.h"
#include "game/world/stage/CollisionRules.h"
#include "game/world/stage/RunStats.h"
#include "game/world/stage/Stage.h"
#include "tests/support/Autopilot.h"
#include "tests/support/StageWorld.h"
#include "tests/support/TextBundle.h"

namespace MakoTest {
namespace {

using Runa::ChunkRole;
using Runa::Entity;
using Runa::Hero;
using Runa::SpecialKind;

// Every city's street: the top of its boxes.
constexpr float kStreetTop = 685.0f;
constexpr float kRunSpeedStep = 0.0005f;
constexpr float kSpeedCap = 17.0f;
constexpr float kGravity = 0.8f;
// The plain street before the chunk: long enough to land from the drop-in and reach speed first.
constexpr int kLeadLength = 1536;
// A special starts this far before its chunk (its can's chunk ends in calm street).
constexpr float kSpecialLead = 600.0f;
// The plain street at every chunk's start, less the leader's width.
constexpr float kComeDown = 280.0f;
// Nearly equal glides count as one: this close in y and in vertical speed.
constexpr float kGlideMergeY = 12.0f;
constexpr float kGlideMergeVy = 1.5f;
// The window ahead of the party's front in which the stage steps things.
constexpr int kReachAhead = 700;

const char* const kLaneNames[] = {"lane_a", "lane_b", "lane_c", "lane_d", "lane_e"};

bool glides(SpecialKind kind) {
    return kind == SpecialKind::Kite || kind == SpecialKind::Helicopter ||
           kind == SpecialKind::Bottle;
}

SpecialKind specialOf(int city) {
    static const SpecialKind kByCity[] = {SpecialKind::None, SpecialKind::Kite, SpecialKind::Fair,
                                          SpecialKind::Helicopter, SpecialKind::Rain};
    return city >= 1 && city <= 4 ? kByCity[city] : SpecialKind::None;
}

// The leader's motion: what a restore puts back into the probing hero.
struct Motion {
    Mako::Rect box;
    float vx = 0.0f, vy = 0.0f, ax = 0.0f, ay = 0.0f;
    bool grounded = false, ascending = false, doubleJumped = false, pressed = false;

    static Motion of(const Hero& hero) {
        const Entity& e = *hero.entity();
        return {e.box,         e.velocityX,    e.velocityY,       e.accelerationX, e.accelerationY,
                hero.grounded, hero.ascending, hero.doubleJumped, hero.pressed};
    }
    void into(Hero& hero) const {
        Entity& e = *hero.entity();
        e.box = box;
        e.velocityX = vx;
        e.velocityY = vy;
        e.accelerationX = ax;
        e.accelerationY = ay;
        hero.grounded = grounded;
        hero.ascending = ascending;
        hero.doubleJumped = doubleJumped;
        hero.thirdJumped = false;
        hero.pressed = pressed;
        hero.state = Runa::HeroState::Running;
        // A fall out of the world deactivates the hero; the next state restored runs again.
        e.active = true;
        e.collidable = true;
    }
};

// The way to a state, shared by the ways that go on from it.
struct Way {
    CrossingTouch touch;
    std::shared_ptr<const Way> before;
    int taps = 0;
};

struct Node {
    Motion motion;
    double count = 1.0;
    std::shared_ptr<const Way> way;
};

struct Key {
    std::uint32_t y, vy, vx;
    std::uint8_t flags;
    auto operator<=>(const Key&) const = default;
};

int tapsOf(const std::shared_ptr<const Way>& way) {
    return way ? way->taps : 0;
}

std::uint32_t bits(float v) {
    std::uint32_t out = 0;
    std::memcpy(&out, &v, sizeof out);
    return out;
}

Key keyOf(const Motion& m, bool gliding) {
    if (gliding) {
        // Cells, not exact values: glides spread over every height and rarely meet exactly.
        const auto cell = [](float v, float size) {
            return static_cast<std::uint32_t>(static_cast<std::int32_t>(std::floor(v / size)));
        };
        return {cell(m.box.y, kGlideMergeY), cell(m.vy, kGlideMergeVy), 0,
                static_cast<std::uint8_t>(m.pressed ? 1 : 0)};
    }
    return {bits(m.box.y), bits(m.vy), bits(m.vx),
            static_cast<std::uint8_t>((m.grounded ? 1 : 0) | (m.doubleJumped ? 2 : 0))};
}

// One course's stage: the lead-in, the chunk, and plain lanes after it, built from texts.
class CourseStage {
  public:
    CourseStage(const CrossingCourse& course, std::uint32_t seed) : seams_(seed) {
        Runa::runSpeed = 6.0f;
        Runa::setCurrentHero(nullptr);
        const std::string lead = streetChunk(kLeadLength, static_cast<int>(kStreetTop));
        std::vector<TextFile> files = {{course.name + ".json", course.text}};
        Runa::LevelDef def;
        def.id = course.city;
        if (course.dropIn) {
            def.easy = {course.name};
        } else {
            files.push_back({"lead_in.json", lead});
            def.easy = {"lead_in"};
            def.special = {course.name};
            def.bottle = {course.name};
        }
        for (const char* lane : kLaneNames) {
            files.push_back({std::string(lane) + ".json", lead});
            def.easy.push_back(lane);
        }
        for (auto* list : {&def.medium, &def.hard, &def.can, &def.special, &def.bottle}) {
            if (list->empty()) {
                list->push_back(kLaneNames[0]);
            }
        }
        const TextBundle bundle(files);
        stage_ = std::make_unique<Runa::Stage>(def, &stats_, 960.0f, 540.0f);
    }
    ~CourseStage() {
        stage_.reset();
        Runa::runSpeed = 6.0f;
    }
    CourseStage(const CourseStage&) = delete;
    CourseStage& operator=(const CourseStage&) = delete;

    Runa::Stage& stage() { return *stage_; }
    PinnedSeams& seams() { return seams_; }

  private:
    PinnedSeams seams_;
    Runa::RunStats stats_;
    std::unique_ptr<Runa::Stage> stage_;
};

// The course as every pass over it runs it: the ground laid, the speed set, the special started
// where it belongs, frame by frame. The caller plays the leader (or holds it as a ghost).
class CourseRun {
  public:
    CourseRun(const CrossingCourse& course, std::uint32_t seed)
        : course_(course), built_(course, seed) {
        Runa::Stage& stage = built_.stage();
        stage.start();
        Runa::ChunkSequencer& ground = stage.sequencer();
        if (course.dropIn) {
            ground.placeNext();
            chunk_ = ground.active().back();
        } else {
            ground.placeNext();
            ground.placeSpecial(course.role == ChunkRole::Bottle ? 1 : 0);
            chunk_ = ground.active().back();
            if (course.role != ChunkRole::Special && course.role != ChunkRole::Bottle) {
                chunk_->kind = 0;
            }
        }
        // The speed climbs on the way in: start below it by what the lead-in adds.
        const float leadFrames = course.dropIn ? 0.0f : chunk_->x / course.speed + 12.0f;
        Runa::runSpeed =
            course.speed >= kSpeedCap ? course.speed : course.speed - kRunSpeedStep * leadFrames;
        // The rain changes no runner's motion, but its own runner leads it and leaves with it;
        // the leader alone crosses the rain's chunk running as it does in the rain.
        special_ =
            course.role == ChunkRole::Bottle ? SpecialKind::Bottle
            : course.role == ChunkRole::Special && specialOf(course.city) != SpecialKind::Rain
                ? specialOf(course.city)
                : SpecialKind::None;
    }

    Runa::Stage& stage() { return built_.stage(); }
    Hero& leader() { return *stage().party().playerHero(); }
    const Runa::StageChunk& chunk() const { return *chunk_; }
    float chunkEnd() const { return chunk_->x + static_cast<float>(chunk_->width); }
    // Where the crossing is judged: on foot the chunk's end; after a glide the leader is given
    // the plain street the next chunk starts with to come down on.
    float goal() const { return chunkEnd() + (glides(special_) ? kComeDown : 0.0f); }
    int frame() const { return frame_; }
    SpecialKind special() const { return special_; }
    bool specialStarted() const { return specialStarted_; }

    // The leader is on the street where a special would start.
    bool specialDue() {
        return special_ != SpecialKind::None && !specialStarted_ &&
               static_cast<float>(built_.stage().party().windowRight()) >= chunk_->x - kSpecialLead;
    }
    void startSpecial() {
        stage().startSpecial(special_ == SpecialKind::Bottle ? 1 : 0);
        specialStarted_ = true;
    }

    // One frame: the clock ticks, the stage updates.
    void advance() {
        built_.seams().tick();
        stage().update();
        ++frame_;
    }

  private:
    CrossingCourse course_;
    CourseStage built_;
    Runa::StageChunk* chunk_ = nullptr;
    SpecialKind special_ = SpecialKind::None;
    bool specialStarted_ = false;
    int frame_ = 0;
};

// A hero of the leader's make that is in no party and no layer: restored into each state the
// search holds, stepped one frame, and tested against the stage's things.
class Probe {
  public:
    explicit Probe(SpecialKind mode)
        : entity_(Hero::create(1)), hero_(Hero::of(entity_.get())), mode_(mode) {
        hero_->makeLeader();
        hero_->startRunning();
        hero_->setMode(mode);
        // Its dust and confetti are nobody's to see: they only cost time.
        hero_->dustEmitter()->emitting = false;
        hero_->confettiEmitter()->emitting = false;
    }

    // The things that can meet the leader in this frame: those of the placed chunks within the
    // stage's reach that are alive and overlap the leader's stretch of the street (every state
    // of a frame is at the same x), in the stage's order.
    //
    // The stage tests a thing right after its step, before its late update; the river dolphin
    // leaps in its late update, so it is met where the frame before left it (noteLeapers, called
    // before the frame).
    void noteLeapers(const Runa::Stage& stage) {
        leapers_.clear();
        for (const Runa::StageChunk* chunk : stage.sequencer().active()) {
            for (std::size_t i = 0; i < chunk->entityCount(); ++i) {
                const Entity* thing = chunk->entity(i);
                if (thing->hasTag(Runa::EntityTag::Dolphin)) {
                    leapers_.emplace_back(thing, thing->box);
                }
            }
        }
    }
    void gather(Runa::Stage& stage, float x) {
        near_.clear();
        const int front = stage.party().windowRight();
        const float right = x + entity_->box.w;
        for (const Runa::StageChunk* chunk : stage.sequencer().active()) {
            if (chunk->x > static_cast<float>(front + kReachAhead)) {
                continue;
            }
            for (std::size_t i = 0; i < chunk->entityCount(); ++i) {
                Entity* thing = chunk->entity(i);
                const bool matters =
                    thing->hasTag(Runa::EntityTag::Platform) || hurtsRunner(*thing);
                Mako::Rect box = thing->box;
                for (const auto& [leaper, before] : leapers_) {
                    box = leaper == thing ? before : box;
                }
                // A little room: the leader moves on by its speed before it is tested.
                if (matters && thing->active && thing->collidable && box.x < right + 64.0f &&
                    box.right() > x - 64.0f) {
                    near_.emplace_back(thing, box);
                }
            }
        }
    }

    // The leader from `motion`, with a touch (press or, gliding, let go) when `touch`, one frame
    // on, as the party steps its members; false when it is lost.
    bool step(const Motion& motion, bool touch, Runa::Stage& stage) {
        // A state lost in a fall left the probe running plainly: back into the special first,
        // then the motion over what that changed.
        if (hero_->mode != mode_) {
            hero_->backToRunning();
            hero_->setMode(mode_);
        }
        motion.into(*hero_);
        // The helicopter throws confetti every frame, for every state stepped: drop it.
        hero_->confettiEmitter()->hideAll();
        if (touch) {
            hero_->queueInput(entity_->box.x, motion.pressed && glides(hero_->mode)
                                                  ? Runa::JumpInput::Release
                                                  : Runa::JumpInput::Press);
        }
        entity_->step();
        if (hero_->state != Runa::HeroState::Running) {
            return false;
        }
        return !meetsHarm(stage);
    }
    Motion motion() const { return Motion::of(*hero_); }
    // The special is over: plain running from now on.
    void runPlainly() {
        mode_ = SpecialKind::None;
        hero_->backToRunning();
    }

  private:
    // The gathered things in order: platforms land the probe through the collision rules;
    // anything that hurts ends it.
    bool meetsHarm(Runa::Stage& stage) {
        for (const auto& [thing, box] : near_) {
            Mako::Rect overlap;
            Mako::Rect::intersect(entity_->box, box, overlap);
            if (!overlap.isNonEmpty()) {
                continue;
            }
            if (thing->hasTag(Runa::EntityTag::Platform)) {
                stage.collisionRules().resolve(entity_.get(), thing, false);
            } else {
                return true;
            }
        }
        return false;
    }

    std::unique_ptr<Entity> entity_;
    Hero* hero_;
    SpecialKind mode_;
    std::vector<std::pair<Entity*, Mako::Rect>> near_;
    std::vector<std::pair<const Entity*, Mako::Rect>> leapers_;
};

// Standing on the street and running.
bool landed(const Motion& m) {
    const float standing = kStreetTop - m.box.h;
    // Running on the street it sinks in by one frame's gravity and is set on top again every
    // other frame.
    return m.grounded && m.vy <= kGravity && std::fabs(m.box.y - standing) < 1.0f;
}

// The options a state has in a frame of the grid: no touch, and a touch that changes something
// (on foot a jump or the double jump; gliding, holding or letting go; at the fair nothing).
bool touchCounts(const Motion& m, SpecialKind mode) {
    if (glides(mode)) {
        return true;
    }
    const bool onFoot = mode == SpecialKind::None || mode == SpecialKind::Rain;
    return onFoot && (m.grounded || !m.doubleJumped);
}

// The ghost pass: the course played with the leader held on the street and touching nothing, so
// the things move as their behaviours move them; every state of the search is stepped against
// them frame by frame.
CrossingResult search(const CrossingCourse& course, std::uint32_t seed, int tapGrid,
                      const std::vector<CrossingTouch>* follow = nullptr) {
    CrossingResult result;
    CourseRun run(course, seed);
    Hero& ghost = run.leader();
    Entity& body = *ghost.entity();
    const float standing = kStreetTop - body.box.h;
    auto hold = [&] {
        body.collidable = false;
        body.box.y = standing;
        body.velocityY = 0.0f;
        ghost.grounded = true;
    };

    // Up to the search's start: the chunk's start, or the special's.
    const bool waitForSpecial = run.special() != SpecialKind::None;
    Motion start;
    if (course.dropIn) {
        start = Motion::of(ghost);
    } else {
        // The lead-in is plain street: the leader drops in and runs it as in any run, so that
        // it starts the search in its own step of the street (landing every other frame).
        for (;;) {
            if (waitForSpecial ? run.specialDue() : body.box.x >= run.chunk().x) {
                break;
            }
            run.advance();
            if (run.frame() > 4000) {
                result.failure = "the leader never reached the chunk";
                return result;
            }
        }
        start = Motion::of(ghost);
        if (waitForSpecial) {
            run.startSpecial();
        }
    }
    Probe probe(run.special());
    // What the glide allows is known from the special; the merging and the goal follow it.
    const bool gliding = glides(run.special());
    SpecialKind mode = run.special();
    // The probe takes the special's entry into its motion the way the leader did.
    if (run.specialStarted()) {
        start.ay = probe.motion().ay;
        start.vy *= 0.3f;
        start.grounded = !gliding && start.grounded;
    }
    const int grid = gliding ? kGlideGrid : tapGrid;
    result.grid = grid;
    const int first = run.frame();

    // The states after the last frame, one per key; the next frame's successors are gathered,
    // sorted by key and merged.
    std::vector<std::pair<Key, Node>> states = {{keyOf(start, gliding), Node{start, 1.0, nullptr}}};
    std::vector<std::pair<Key, Node>> next;
    while (true) {
        hold();
        const float x = states.front().second.motion.box.x;
        // The party steps its members before the frame raises the run speed: so do the probes.
        const float speedBefore = Runa::runSpeed;
        probe.noteLeapers(run.stage());
        run.advance();
        const float speedAfter = Runa::runSpeed;
        Runa::runSpeed = speedBefore;
        probe.gather(run.stage(), x + states.front().second.motion.vx);
        const bool glidingNow = glides(mode);
        const bool decide = (run.frame() - 1 - first) % grid == 0 && x < run.chunkEnd();
        next.clear();
        for (const auto& [key, node] : states) {
            for (int touch = 0; touch <= 1; ++touch) {
                if (touch == 1 && !(decide && touchCounts(node.motion, mode))) {
                    continue;
                }
                if (follow != nullptr) {
                    bool due = false;
                    for (const CrossingTouch& t : *follow) {
                        due = due || t.frame == run.frame() - 1;
                    }
                    if (due != (touch == 1)) {
                        continue;
                    }
                }
                if (!probe.step(node.motion, touch == 1, run.stage())) {
                    continue;
                }
                const Motion after = probe.motion();
                std::shared_ptr<const Way> way = node.way;
                if (touch == 1) {
                    const int taps = (way ? way->taps : 0) + 1;
                    way = std::make_shared<Way>(
                        Way{{run.frame() - 1, !(glidingNow && node.motion.pressed)}, way, taps});
                }
                next.emplace_back(keyOf(after, glidingNow),
                                  Node{after, node.count, std::move(way)});
            }
        }
        Runa::runSpeed = speedAfter;
        std::sort(next.begin(), next.end(),
                  [](const auto& a, const auto& b) { return a.first < b.first; });
        states.clear();
        for (auto& entry : next) {
            if (!states.empty() && states.back().first == entry.first) {
                // The fewest taps stand for the merged states, with their own motion, so that
                // the way kept always leads exactly to the motion kept.
                Node& kept = states.back().second;
                const double count = kept.count + entry.second.count;
                if (tapsOf(entry.second.way) < tapsOf(kept.way)) {
                    kept = std::move(entry.second);
                }
                kept.count = count;
                continue;
            }
            states.push_back(std::move(entry));
        }
        if (follow != nullptr && !states.empty()) {
            const Motion& m = states.front().second.motion;
            std::printf("[ChunkCrossing] searched %d: x %.2f y %.3f vy %.3f\n", run.frame(),
                        m.box.x, m.box.y, m.vy);
        }
        // The special ended in this frame (the front left its chunk): from the next frame on
        // every state runs plainly, as the party's members do.
        if (ghost.mode != mode) {
            mode = ghost.mode;
            probe.runPlainly();
            for (auto& [key, node] : states) {
                node.motion.ay = probe.motion().ay;
            }
        }
        result.widestFrontier = std::max(result.widestFrontier, states.size());
        if (states.empty()) {
            result.failure = "every way is lost by frame " + std::to_string(run.frame()) + ", x " +
                             std::to_string(static_cast<int>(body.box.x - run.chunk().x)) +
                             " into the chunk";
            result.searchFrames = run.frame() - first;
            return result;
        }
        if (body.box.x >= run.goal()) {
            break;
        }
    }
    result.searchFrames = run.frame() - first;
    const Way* best = nullptr;
    bool found = false;
    for (const auto& [key, node] : states) {
        if (!landed(node.motion)) {
            continue;
        }
        result.sequences += node.count;
        if (!found || (node.way ? node.way->taps : 0) < (best ? best->taps : 0)) {
            best = node.way.get();
            found = true;
        }
    }
    result.crossed = found;
    if (!found) {
        result.failure = "no way ends standing on the street";
        return result;
    }
    for (const Way* w = best; w != nullptr; w = w->before.get()) {
        result.touches.insert(result.touches.begin(), w->touch);
    }
    return result;
}

// The crossing played on a fresh stage as a player taps it: true when the player's own hero
// reaches the chunk's end standing (gliding: low enough), never lost.
bool confirm(const CrossingCourse& course, std::uint32_t seed,
             const std::vector<CrossingTouch>& touches, std::string& failure) {
    CourseRun run(course, seed);
    Hero& leader = run.leader();
    Runa::Stage& stage = run.stage();
    Mako::TouchList touch;
    touch.primary.x = 480.0f;
    touch.primary.y = 300.0f;
    touch.touches.push_back(touch.primary);
    std::size_t next = 0;
    bool releaseDue = false;
    const bool gliding = glides(run.special());
    while (true) {
        if (run.specialDue()) {
            run.startSpecial();
        }
        if (releaseDue) {
            stage.touchEnded(touch);
            releaseDue = false;
        }
        if (next < touches.size() && touches[next].frame == run.frame()) {
            if (touches[next].press) {
                stage.touchBegan(touch);
                releaseDue = !gliding;
            } else {
                stage.touchEnded(touch);
            }
            ++next;
        }
        run.advance();
        if (std::getenv("RUNA_CROSSING_TRACE") != nullptr) {
            const Entity& e = *leader.entity();
            std::printf("[ChunkCrossing] played %d: x %.2f y %.3f vy %.3f\n", run.frame(), e.box.x,
                        e.box.y, e.velocityY);
        }
        if (leader.state != Runa::HeroState::Running || !stage.running()) {
            failure = "the leader was lost in frame " + std::to_string(run.frame()) + " at x " +
                      std::to_string(leader.entity()->box.x - run.chunk().x) + " y " +
                      std::to_string(leader.entity()->box.y) + " vy " +
                      std::to_string(leader.entity()->velocityY);
            return false;
        }
        if (leader.entity()->box.x >= run.goal()) {
            break;
        }
        if (run.frame() > 20000) {
            failure = "the leader never reached the chunk's end";
            return false;
        }
    }
    if (!landed(Motion::of(leader))) {
        failure = "the leader reached the chunk's end in the air, at y " +
                  std::to_string(leader.entity()->box.y) + " falling at " +
                  std::to_string(leader.entity()->velocityY);
        return false;
    }
    return true;
}

}  // namespace

CrossingResult proveCrossing(const CrossingCourse& course, std::uint32_t seed) {
    // A tight chunk may need a touch between the grid's frames: finer grids, down to every frame.
    CrossingResult result = search(course, seed, kTapGrid);
    for (int grid = kTapGrid / 2; !result.crossed && grid >= 1; grid /= 2) {
        result = search(course, seed, grid);
    }
    if (result.crossed && std::getenv("RUNA_CROSSING_TRACE") != nullptr) {
        search(course, seed, result.grid, &result.touches);
    }
    if (result.crossed) {
        result.confirmed = confirm(course, seed, result.touches, result.failure);
    }
    return result;
}

float slowestSpeed(ChunkRole role) {
    // Where each role is first laid after the shortest possible ground.
    switch (role) {
        case ChunkRole::Easy:
            return 6.0f;
        case ChunkRole::Medium:
            return 7.63f;
        case ChunkRole::Hard:
            return 9.11f;
        case ChunkRole::Can:
            return 7.05f;
        case ChunkRole::Special:
        case ChunkRole::Bottle:
            return 7.26f;
    }
    return 6.0f;
}

float fastestSpeed(ChunkRole /*role*/) {
    return kSpeedCap;
}

const char* roleName(ChunkRole role) {
    static const char* const kNames[] = {"easy", "medium", "hard", "special", "can", "bottle"};
    return kNames[static_cast<int>(role)];
}

}  // namespace MakoTest
