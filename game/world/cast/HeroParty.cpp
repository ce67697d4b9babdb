// The hero party: the pool of fans, placing and removing members, the front runner, the touches
// every member repeats, the specials' start and end, and the crowd's noise. Main thread only.
#include "game/world/cast/HeroParty.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/SoundChannel.h"
#include "engine/core/Log.h"
#include "engine/core/NotificationCenter.h"
#include "engine/math/MathUtils.h"
#include "game/world/entity/Entity.h"
#include "game/world/progress/MissionManager.h"
#include "game/world/progress/PlayerStats.h"

namespace Runa {
namespace {

// Updates since the crowd's last scream, for every party of the process.
int screamCounter = 0;
constexpr int kScreamAfter = 800;
constexpr int kItemSmall = 8;

constexpr float kCrowdStartVolume = 0.01f;
constexpr float kCrowdMaxVolume = 1.0f;
constexpr float kBottleSpeed = 10.0f;

// The looping sound of each special, by kind.
constexpr const char* kSpecialSound[] = {
    "",
    "sound_kite",
    "sound_special_fair",
    "sound_special_helicopter",
    "sound_special_rain",
    "sound_special_glider",
};

// The last occurrence of `hero` among `members`, or end.
std::vector<Hero*>::iterator findLast(std::vector<Hero*>& members, const Hero* hero) {
    const auto it = std::find(members.rbegin(), members.rend(), hero);
    return it == members.rend() ? members.end() : std::next(it).base();
}

}  // namespace

HeroParty::HeroParty() : HeroParty(Stepwise{}) {
    fillPool(kPoolSize);
}

HeroParty::HeroParty(Stepwise) {
    playerEntity_ = Hero::create(1);
    playerHero_ = Hero::of(playerEntity_.get());
    setCurrentHero(playerHero_);
    playerHero_->makeLeader();
    poolEntities_.reserve(kPoolSize);
    pool_.reserve(kPoolSize);
    members_.reserve(kPoolSize + 1);
    crowdSound_ = Mako::findSound("sound_crowd_noise");
    screamCounter = 0;
    // The party's own line as it is built, without a component's tag.
    Mako::printLog("party init ");
}

bool HeroParty::fillPool(int count) {
    // The fans get their real character when they are handed out.
    for (int added = 0; added < count && pool_.size() < kPoolSize; ++added) {
        poolEntities_.push_back(Hero::create(1));
        pool_.push_back(Hero::of(poolEntities_.back().get()));
    }
    return pool_.size() == kPoolSize;
}

HeroParty::~HeroParty() {
    stopSpecialSound();
    Mako::stopChannel(crowdSound_);
    resetPartyMissions();
    setCurrentHero(nullptr);
    members_.clear();
    pool_.clear();
    poolEntities_.clear();
    playerHero_ = nullptr;
    playerEntity_.reset();
}

void HeroParty::start() {
    reset();
    playerHero_->startRunning();
    // Quiet until the first fan joins, whatever level the last run ended at.
    Mako::setSoundVolume(crowdSound_, kCrowdStartVolume);
    Mako::setSoundLooping(crowdSound_, true);
    Mako::playChannel(crowdSound_);
}

void HeroParty::reset() {
    nextPoolIndex_ = 0;
    windowLeft_ = windowRight_ = 0;
    bool playerWasMember = false;
    for (std::size_t i = members_.size(); i-- > 0;) {
        Entity& entity = *members_[i]->entity();
        playerWasMember = playerWasMember || members_[i] == playerHero_;
        entity.reset();
        entity.deactivate();
    }
    // A player's hero that fell out of the last run is no member any more; it starts afresh too,
    // or it would keep that run's speed and the touches it had queued (phantom jumps).
    if (!playerWasMember) {
        playerHero_->entity()->reset();
    }
    members_.assign(1, playerHero_);
    Entity& player = *playerHero_->entity();
    player.box.x = 0.0f;
    player.box.y = 0.0f;
    setCurrentHero(playerHero_);
    player.collidable = true;
    player.activate();
    playerHero_->makeLeader();
    Mako::stopChannel(crowdSound_);
    resetPartyMissions();
    stopSpecialSound();
}

void HeroParty::stopSounds() {
    stopSpecialSound();
    Mako::stopChannel(crowdSound_);
    resetPartyMissions();
}

Hero* HeroParty::addFan(int character, float x, float y) {
    Hero* hero = pool_[static_cast<std::size_t>(nextPoolIndex_)];
    nextPoolIndex_ = (nextPoolIndex_ + 1) % kPoolSize;
    hero->setCharacter(character);
    Entity& entity = *hero->entity();
    entity.reset();
    place(hero, x, y);
    entity.activate();
    entity.collidable = true;
    hero->makeFollower();
    setCrowdLevel(crowdVolume_ + crowdVolumeStep_);
    return hero;
}

Hero* HeroParty::addRandomFan(float x, float y) {
    return addFan(static_cast<int>(Mako::MathUtils::randomRange(1.0f, 9.0f)), x, y);
}

void HeroParty::place(Hero* hero, float x, float y) {
    if (hero == nullptr) {
        Mako::printLog("[HeroParty] no hero to place");
        return;
    }
    const auto it = findLast(members_, hero);
    if (it != members_.end()) {
        members_.erase(it);
    }
    members_.push_back(hero);
    hero->entity()->box.x = x;
    hero->entity()->box.y = y;
    setCrowdLevel(crowdVolume_ + crowdVolumeStep_);
    hero->counted = true;
    hero->startRunning();
    if (specialKind_ != SpecialKind::None) {
        hero->setMode(specialKind_);
    }
    if (hero->female) {
        MissionManager::increase("party_women_1");
    } else {
        MissionManager::increase("party_men_1");
    }
}

void HeroParty::remove(Hero* hero) {
    const auto it = findLast(members_, hero);
    if (it == members_.end()) {
        return;
    }
    members_.erase(it);
    setCrowdLevel(std::max(0.0f, crowdVolume_ - crowdVolumeStep_));
}

void HeroParty::update() {
    if (const Hero* front = currentHero(); front != nullptr) {
        const Mako::Rect& box = front->entity()->box;
        windowLeft_ = static_cast<int>(std::trunc(box.x - 500.0f));
        windowRight_ = static_cast<int>(std::trunc(box.x + box.w + 50.0f));
    }

    // The front runner is the running member furthest right before this frame's step. Members
    // leave (and, through the stage, join) while they are stepped: walk by index and check the
    // bound at every step.
    float best = 0.0f;
    Hero* candidate = nullptr;
    for (std::size_t i = members_.size(); i-- > 0;) {
        if (i >= members_.size()) {
            continue;
        }
        Hero* member = members_[i];
        Entity& entity = *member->entity();
        if (entity.box.x > best && member->state == HeroState::Running) {
            best = entity.box.x;
            candidate = member;
        }
        entity.step();
        entity.syncSprite();
    }

    // A candidate that fell out in its own step is gone already: it never leads.
    Hero* front = currentHero();
    if (candidate != nullptr && candidate != front && candidate->state == HeroState::Running) {
        if (front != nullptr) {
            front->makeFollower();
        }
        candidate->makeLeader();
        setCurrentHero(candidate);
    }

    if (screamCounter >= kScreamAfter) {
        const int r = static_cast<int>(Mako::MathUtils::randomRange(0.0f, 100.0f));
        const char* scream = r <= 29   ? "crowd_scream_01"
                             : r <= 59 ? "crowd_scream_02"
                                       : "crowd_scream_03";
        const float pitch = PlayerStats::getEquippedItem() == kItemSmall ? 2.0f : 1.0f;
        Mako::playSoundPitched(scream, 1.0f, false, pitch);
        screamCounter = 0;
    } else {
        ++screamCounter;
    }
}

void HeroParty::press() {
    queueForAll(JumpInput::Press);
}

void HeroParty::release() {
    queueForAll(JumpInput::Release);
}

void HeroParty::queueForAll(JumpInput kind) {
    const Hero* front = currentHero();
    if (members_.empty() || front == nullptr) {
        return;
    }
    // Read once: every member repeats the touch where the front runner was when it came.
    const float x = front->entity()->box.x;
    for (std::size_t i = members_.size(); i-- > 0;) {
        if (i < members_.size()) {
            members_[i]->queueInput(x, kind);
        }
    }
}

void HeroParty::startSpecial(SpecialKind kind) {
    const int index = static_cast<int>(kind);
    if (index < static_cast<int>(SpecialKind::Kite) ||
        index > static_cast<int>(SpecialKind::Bottle)) {
        Mako::printLog("[HeroParty] no special of kind %d", index);
        return;
    }
    // One special at a time: the one running ends first, so its looping sound stops and the
    // bottle's speed is given back once for each time it was given.
    endSpecial();
    specialKind_ = kind;
    specialSound_ = Mako::findSound(kSpecialSound[index]);
    Mako::setSoundLooping(specialSound_, true);
    Mako::setSoundVolume(specialSound_, 1.0f);
    Mako::playChannel(specialSound_);
    if (kind == SpecialKind::Rain) {
        Mako::NotificationCenter::post("liberateIndianHero", currentHero());
    } else if (kind == SpecialKind::Bottle) {
        runSpeed += kBottleSpeed;
    }
    for (std::size_t i = members_.size(); i-- > 0;) {
        if (i < members_.size()) {
            members_[i]->setMode(kind);
        }
    }
}

void HeroParty::endSpecial() {
    if (specialKind_ == SpecialKind::None) {
        return;
    }
    // Cleared first: the rain's runner leaving may end the run, and the run's end ends the
    // special again from inside this call.
    const SpecialKind ending = specialKind_;
    specialKind_ = SpecialKind::None;
    stopSpecialSound();
    if (ending == SpecialKind::Rain) {
        // The rain's runner leaves with the rain, when it still runs with the party. It may have
        // crashed or fallen out before: whoever leads by then stays.
        if (Hero* runner = rainRunner(); runner != nullptr) {
            runner->leaveParty();
        }
    } else if (ending == SpecialKind::Bottle) {
        runSpeed -= kBottleSpeed;
    }
    for (std::size_t i = members_.size(); i-- > 0;) {
        if (i < members_.size()) {
            members_[i]->backToRunning();
        }
    }
}

Hero* HeroParty::rainRunner() const {
    // A pooled hero handed out again after the rain's runner took it is a fan of its own.
    for (std::size_t i = members_.size(); i-- > 0;) {
        Hero* member = members_[i];
        if (member->character == kRainCharacter && member->state != HeroState::Gone) {
            return member;
        }
    }
    return nullptr;
}

int HeroParty::countedMembers() const {
    return static_cast<int>(std::count_if(members_.begin(), members_.end(),
                                          [](const Hero* member) { return member->counted; }));
}

void HeroParty::hideItemEffects() {
    for (Hero* member : members_) {
        member->hideItemEffect();
    }
}

void HeroParty::setCrowdLevel(float level) {
    crowdVolume_ = level;
    // The level goes on growing with a big party; the sound stays at full volume, also when the
    // party shrinks again from there.
    Mako::setSoundVolume(crowdSound_, std::min(level, kCrowdMaxVolume));
}

void HeroParty::stopSpecialSound() {
    if (specialSound_ != nullptr) {
        Mako::stopChannel(specialSound_);
        specialSound_ = nullptr;
    }
}

void HeroParty::resetPartyMissions() {
    MissionManager::resetIfNotAchieved("party_women_1");
    MissionManager::resetIfNotAchieved("party_men_1");
}

}  // namespace Runa
