// The stage's life cycle: its layers, the start and reset of a run, specials, fans joining and
// leaving, touches, and the end of a run. The frame update is in StageUpdate.cpp. Main thread only.
#include "game/world/stage/Stage.h"

#include <cassert>
#include <limits>
#include <utility>

#include "engine/anim/SkeletonMovie.h"
#include "engine/core/FrameClock.h"
#include "engine/core/Log.h"
#include "engine/core/NotificationCenter.h"
#include "engine/input/Input.h"
#include "engine/math/MathUtils.h"
#include "engine/scene/ParticleEmitter.h"
#include "engine/scene/Sprite.h"
#include "game/world/cast/Hero.h"
#include "game/world/cast/HeroParty.h"
#include "game/world/entity/Entity.h"
#include "game/world/progress/MissionManager.h"
#include "game/world/progress/PlayerStats.h"
#include "game/world/scenery/Scenario.h"
#include "game/world/stage/CollisionRules.h"
#include "game/world/stage/RunStats.h"

namespace Runa {
namespace {

constexpr std::uint32_t kSkyColor = 0x9be6f0;  // 155, 230, 240
constexpr float kStartSpeed = 6.0f;

// Shop items the stage reads.
constexpr int kItemSevenFans = 1;
constexpr int kItemDoubleSpecial = 3;
constexpr int kItemInvincible = 4;
constexpr int kSevenFans = 7;

// The rain's own runner comes this far ahead of the front runner's middle.
constexpr float kRainRunnerLead = 100.0f;

enum City { kRio = 1, kSaoPaulo = 2, kBrasilia = 3, kManaus = 4 };

std::size_t countNodes(const Mako::Sprite& node) {
    std::size_t count = 1;
    for (const Mako::Sprite* child : node.children()) {
        count += countNodes(*child);
    }
    return count;
}

}  // namespace

Stage::Stage(const LevelDef& levelDef, RunStats* runStats, float screenWidth, float screenHeight)
    : Stage(levelDef, runStats, screenWidth, screenHeight, Stepwise{}) {
    while (!buildSome(std::numeric_limits<int>::max())) {
    }
}

Stage::Stage(const LevelDef& levelDef, RunStats* runStats, float screenWidth, float screenHeight,
             Stepwise)
    : levelDef_(levelDef), runStats_(runStats) {
    assert(runStats != nullptr);
    buildLayers(screenWidth, screenHeight);
    sequencer_.begin(levelDef_, backLayer_, platformLayer_, objectLayer_, frontLayer_);
}

bool Stage::buildSome(int chunks) {
    if (built()) {
        return true;
    }
    if (!sequencer_.loaded()) {
        const int loaded = sequencer_.loadSome(chunks);
        if (!sequencer_.loaded() || loaded > 0) {
            return false;
        }
    }
    if (!partyBuilt_) {
        runStats_->city = levelDef_.id;
        collisionRules_ = std::make_unique<CollisionRules>(runStats_);
        partyBuilt_ = std::make_unique<HeroParty>(HeroParty::Stepwise{});
    }
    if (!partyBuilt_->fillPool(sequencer_.ready() ? kPartyHeroesPerCall : HeroParty::kPoolSize)) {
        return false;
    }
    finishBuild();
    return true;
}

void Stage::finishBuild() {
    party_ = std::move(partyBuilt_);
    reset();
    invincible_ = PlayerStats::getEquippedItem() == kItemInvincible;
    if (invincible_) {
        powerUpStart_ = Mako::frameTotalSeconds();
    }
}

void Stage::buildLayers(float screenWidth, float screenHeight) {
    rootNode_ = std::make_unique<Mako::Sprite>();
    skyNode_ = new Mako::Sprite;
    skyNode_->frameBox = {0.0f, 0.0f, screenWidth, screenHeight};
    skyNode_->fillColor.setRGB(kSkyColor);
    rootNode_->addChild(skyNode_);
    anchorBaseX_ = screenWidth * 0.5f;
    anchorBaseY_ = screenHeight;
    anchorNode_ = new Mako::Sprite;
    anchorNode_->x = anchorBaseX_;
    anchorNode_->y = anchorBaseY_;
    rootNode_->addChild(anchorNode_);
    worldNode_ = new Mako::Sprite;
    anchorNode_->addChild(worldNode_);

    Mako::printLog("[Stage] will create scenario");
    scenario_ = std::make_unique<Scenario>(levelDef_, screenWidth);
    Mako::printLog("[Stage] scenario created");

    // The backdrop behind the street, the street's layers, the backdrop passing in front of the
    // street, and last the effects floating over everything.
    auto hangBackdrop = [this](bool inFront) {
        for (const auto& layer : scenario_->layers()) {
            const float f = layer->parallaxFactor;
            if ((f > 1.0f) == inFront) {
                worldNode_->addChild(layer->root());
                parallax_.push_back({layer->root(), f, f});
            }
        }
    };
    auto hangLayer = [this](Mako::Sprite*& layer) {
        layer = new Mako::Sprite;
        worldNode_->addChild(layer);
        parallax_.push_back({layer, 1.0f, 1.0f});
    };
    hangBackdrop(false);
    for (Mako::Sprite** layer :
         {&backLayer_, &platformLayer_, &objectLayer_, &characterLayer_, &frontLayer_}) {
        hangLayer(*layer);
    }
    hangBackdrop(true);
    hangLayer(topLayer_);
}

Stage::~Stage() {
    Mako::printLog("[Stage] stage dispose");
    Mako::Input::removeListener(this);
    // Not running first: the rain's runner leaving with its special must not end a run here.
    running_ = false;
    runStats_->specialKind = 0;
    if (party_) {
        party_->endSpecial();
    }
    sequencer_.current = nullptr;
    sequencer_.clear();
    parallax_.clear();
    // Each backdrop layer takes its root out of the world node as it goes.
    scenario_.reset();
    collisionRules_.reset();
    // The heroes take their nodes out of the layers as they go, before the layers go.
    party_.reset();
    partyBuilt_.reset();
    rootNode_.reset();
}

void Stage::reset() {
    runStats_->specialKind = 0;
    // Ending the rain makes its runner leave; with the run stopped first, that ends no run.
    running_ = false;
    party_->endSpecial();
    equippedItem_ = 0;
    cameraX_ = 0.0f;
    cameraY_ = 0.0f;
    scenario_->reset();
    party_->reset();
    runStats_->reset();
    worldNode_->addChild(party_->playerHero()->entity()->sprite());
    sequencer_.current = nullptr;
    runSpeed = kStartSpeed;
    sequencer_.reset();
    Mako::MathUtils::seedRandom();
    Mako::Input::removeListener(this);
    coveredTouch_ = false;
}

void Stage::start() {
    reset();
    if (!playable()) {
        Mako::printLog("[Stage] city %d has no ground to run on; no run starts", levelDef_.id);
        return;
    }
    running_ = true;
    Hero& player = *party_->playerHero();
    player.listener = this;
    hang(player, false, false);
    Mako::Input::addListener(this);
    worldNode_->x = 0.0f;
    worldNode_->y = 0.0f;
    equippedItem_ = PlayerStats::getEquippedItem();
    party_->start();
    if (equippedItem_ == kItemSevenFans) {
        for (int i = 0; i < kSevenFans; ++i) {
            Mako::printLog("[Stage] ADDED NEW HERO!");
            liberateNewHero(currentHero()->entity());
        }
    }
}

void Stage::hang(Hero& hero, bool joined, bool itemEffectOnTop) {
    characterLayer_->addChild(hero.itemEffectMovie()->root);
    characterLayer_->addChild(hero.entity()->sprite());
    frontLayer_->addChild(hero.dustEmitter()->root());
    frontLayer_->addChild(hero.confettiEmitter()->root());
    if (joined) {
        topLayer_->addChild(hero.effectMovie()->root);
    }
    if (itemEffectOnTop) {
        topLayer_->addChild(hero.itemEffectMovie()->root);
    }
}

void Stage::welcome(Hero& hero) {
    hero.listener = this;
    hero.join();
}

void Stage::liberateNewHero(Entity* at) {
    if (at == nullptr) {
        Mako::printLog("[Stage] no place to free a fan at");
        return;
    }
    Hero* fan = party_->addRandomFan(at->box.x, at->box.y);
    runStats_->fanJoined(at->character, party_->countedMembers());
    hang(*fan, true, true);
    welcome(*fan);
}

void Stage::liberateIndianHero(void* object) {
    (void)object;
    const Hero* front = currentHero();
    if (front == nullptr) {
        return;
    }
    const Mako::Rect& box = front->entity()->box;
    Hero* runner = party_->addFan(kRainCharacter, box.centerX() + kRainRunnerLead, box.y);
    hang(*runner, true, false);
    welcome(*runner);
    runner->makeLeader();
    // Placing counted it in; it is the rain's, not a fan the player won, and never counted. The
    // pool may have handed it the hero of a counted member, who is out of the party then.
    runner->counted = false;
    runStats_->memberLeft(party_->countedMembers());
}

void Stage::onHeroJoined(Hero* hero, Hero* fan) {
    if (hero == nullptr || fan == nullptr) {
        return;
    }
    const Mako::Rect& place = fan->entity()->box;
    Hero* joined = party_->addFan(fan->character, place.x, place.y);
    runStats_->fanJoined(fan->character, party_->countedMembers());
    hang(*joined, true, false);
    // The member who reached the fan is drawn over the newcomer.
    characterLayer_->addChild(hero->entity()->sprite());
    welcome(*joined);
}

void Stage::onHeroLeft(Hero* hero) {
    if (hero == nullptr) {
        return;
    }
    party_->remove(hero);
    hero->listener = nullptr;
    runStats_->memberLeft(party_->countedMembers());
    if (party_->members().empty()) {
        if (running_) {
            gameOver();
        }
        return;
    }
    if (hero == currentHero()) {
        // The new front runner runs and shows its item as the front runner does, at once: the
        // party would only make it so when someone else overtook it.
        Hero* front = party_->members().front();
        setCurrentHero(front);
        front->makeLeader();
    }
}

void Stage::onHeroDied(Hero* hero) {
    (void)hero;
}

void Stage::gameOver() {
    if (!running_) {
        return;
    }
    runStats_->specialKind = 0;
    running_ = false;
    party_->endSpecial();
    party_->playerHero()->listener = nullptr;
    party_->stopSounds();
    Mako::Input::removeListener(this);
    Mako::NotificationCenter::post("gameOver");
}

void Stage::startSpecial(int bottle) {
    sequencer_.placeSpecial(bottle);
    if (equippedItem_ == kItemDoubleSpecial) {
        sequencer_.placeSpecial(bottle);
    }
    if (bottle == 1) {
        party_->startSpecial(SpecialKind::Bottle);
        runStats_->specialKind = static_cast<int>(SpecialKind::Bottle);
        MissionManager::increase("special_rocket");
        return;
    }
    switch (levelDef_.id) {
        case kRio:
            party_->startSpecial(SpecialKind::Kite);
            break;
        case kSaoPaulo: {
            // The fair: the tents of every placed chunk open, the newest chunk's first.
            const std::vector<StageChunk*>& placed = sequencer_.active();
            for (std::size_t i = placed.size(); i-- > 0;) {
                placed[i]->sendEvent(EntityEvent::SpecialStart, nullptr);
            }
            break;
        }
        case kBrasilia:
            party_->startSpecial(SpecialKind::Helicopter);
            break;
        case kManaus:
            rainSeedCounter_ = 0;
            party_->startSpecial(SpecialKind::Rain);
            break;
        default:
            break;
    }
    runStats_->specialKind = static_cast<int>(party_->specialKind());
}

void Stage::touchBegan(Mako::TouchList touches) {
    // Read as the touch begins: the press that closes the pause screen comes before the release
    // that reaches the stage, and the run may already be going on by then.
    coveredTouch_ = touchCover_ && touchCover_();
    if (coveredTouch_ || touches.primary.y < kTouchBandY) {
        return;
    }
    party_->press();
}

void Stage::touchMoved(Mako::TouchList touches) {
    (void)touches;
}

void Stage::touchEnded(Mako::TouchList touches) {
    (void)touches;
    letGo();
}

void Stage::touchCancelled(Mako::TouchList touches) {
    (void)touches;
    letGo();
}

void Stage::letGo() {
    if (std::exchange(coveredTouch_, false)) {
        return;
    }
    party_->release();
}

std::size_t Stage::entityCount() const {
    std::size_t count = 0;
    for (ChunkRole role : {ChunkRole::Easy, ChunkRole::Medium, ChunkRole::Hard, ChunkRole::Special,
                           ChunkRole::Can, ChunkRole::Bottle}) {
        for (const auto& chunk : sequencer_.pool(role).chunks) {
            count += chunk->entityCount();
        }
    }
    return count;
}

std::size_t Stage::nodeCount() const {
    return countNodes(*rootNode_);
}

}  // namespace Runa
