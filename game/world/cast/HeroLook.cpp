// The hero's look and sound: its five movies, the "plus"/"minus" and item effects, the join
// celebration, dust and confetti, the small and black-skin shop looks, and the two-step jump
// tutorial that pauses the run. Main thread only.
#include <cstdio>
#include <string>
#include <vector>

#include "engine/anim/SkeletonData.h"
#include "engine/anim/SkeletonMovie.h"
#include "engine/audio/SoundChannel.h"
#include "engine/core/Log.h"
#include "engine/core/NotificationCenter.h"
#include "engine/scene/ParticleEmitter.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "game/world/cast/Hero.h"
#include "game/world/entity/Entity.h"
#include "game/world/entity/SkeletonMovieCatalog.h"
#include "game/world/progress/PlayerStats.h"

namespace Runa {
namespace {

// The next step of the jump tutorial, shared by every hero: each hero built starts it again.
int tutorialStep = 1;

constexpr int kParticles = 30;
constexpr int kDustPeriod = 5;
constexpr float kEffectRise = 2.0f;

// Shop items that change the look.
constexpr int kItemInvincible = 4;
constexpr int kItemPullFans = 7;
constexpr int kItemSmall = 8;
constexpr int kItemPullSeeds = 9;
constexpr int kItemBlackSkin = 10;

constexpr int kCharacters = 10;
constexpr bool kFemale[kCharacters + 1] = {false, false, false, true,  false, false,
                                           false, true,  true,  false, false};
constexpr const char* kCelebration[kCharacters + 1] = {
    "man_celebrate_01",     "man_celebrate_01",    "celebrate_english_man", "celebrate_nederlands",
    "celebrate_french_man", "celebrate_argentine", "celebrate_germany_man", "celebrate_italian",
    "celebrate_japanese",   "celebrate_spanish",   "man_celebrate_01",
};

bool hasAnimation(const Mako::SkeletonMovie& movie, const char* name) {
    return movie.data != nullptr && movie.data->findAnimation(name) != nullptr;
}

// A movie over the catalogue's data of `name` (empty when the catalogue has none: it then shows
// and plays nothing), its root hidden.
std::unique_ptr<Mako::SkeletonMovie> hiddenMovie(const char* name) {
    auto movie = std::make_unique<Mako::SkeletonMovie>();
    movie->setData(SkeletonMovieCatalog::get(name));
    movie->root->visible = false;
    return movie;
}

// Particles only come in bursts (no timed emission): fading, growing and spinning a little as
// they drift back and up.
std::unique_ptr<Mako::ParticleEmitter> burstEmitter(float alpha, float endAlpha, float growth) {
    auto emitter = std::make_unique<Mako::ParticleEmitter>(kParticles);
    emitter->emitInterval = 0;
    emitter->emitting = false;
    Mako::ParticleParams& p = emitter->params;
    p.life = 30;
    p.velocityX = -1.0f;
    p.velocityY = 0.0f;
    p.velocityVarianceX = 0.5f;
    p.velocityVarianceY = 1.0f;
    p.accelerationY = -0.03f;
    p.alpha = alpha;
    p.startAlpha = 0.0f;
    p.endAlpha = endAlpha;
    p.scaleMin = 0.3f;
    p.scaleMax = 0.4f;
    p.growth = growth;
    p.spinVariance = 0.5f;
    return emitter;
}

// Gives the particles their pictures when the sheets hold them all; a missing picture is said
// once per process, and the particles then stay blank.
void showPictures(Mako::ParticleEmitter& emitter, const std::vector<std::string>& frames) {
    for (const std::string& frame : frames) {
        if (Mako::findFrame(frame) == nullptr) {
            static bool told = false;
            if (!told) {
                told = true;
                Mako::printLog("[Hero] no sprite frame \"%s\": particles stay blank",
                               frame.c_str());
            }
            return;
        }
    }
    emitter.setImages(frames);
}

}  // namespace

void Hero::buildLook() {
    tutorialStep = 1;
    Mako::Sprite& body = *entity_->sprite();

    // Roots under the body in drawing order: the character, the celebration, the helicopter.
    characterMovie_ = std::make_unique<Mako::SkeletonMovie>();
    characterMovie_->root->x = 20.0f;
    characterMovie_->root->y = 142.0f;
    body.addChild(characterMovie_->root);

    transformationMovie_ = hiddenMovie("transformation");
    transformationMovie_->root->x = 20.0f;
    transformationMovie_->root->y = 141.0f;
    transformationMovie_->root->scaleX = transformationMovie_->root->scaleY = 1.3f;
    transformationMovie_->listener = this;
    body.addChild(transformationMovie_->root);

    helicopterMovie_ = hiddenMovie("helicopter");
    Mako::Sprite& rotor = *helicopterMovie_->root;
    rotor.x = 20.0f - rotor.frameBox.w * 0.5f;
    rotor.y = 71.0f - rotor.frameBox.h * 0.5f;
    body.addChild(helicopterMovie_->root);

    // These two float in the stage's layers, in world units.
    effectMovie_ = hiddenMovie("specialfx");
    effectMovie_->listener = this;
    itemEffectMovie_ = hiddenMovie("itemEffect");
    itemEffectMovie_->listener = this;

    dustEmitter_ = burstEmitter(0.5f, 0.0f, 0.01f);
    showPictures(*dustEmitter_, {"dust.png"});
    confettiEmitter_ = burstEmitter(1.0f, 1.0f, 0.05f);
    showPictures(*confettiEmitter_, {"confetti001.png", "confetti002.png", "confetti003.png",
                                     "confetti004.png", "confetti005.png"});

    jumpSound_ = Mako::findSound("player_jump");
    Mako::setSoundVolume(jumpSound_, 0.3f);
    doubleJumpSound_ = Mako::findSound("player_doublejump");
    Mako::setSoundVolume(doubleJumpSound_, 0.3f);
}

void Hero::setCharacter(int index) {
    if (index < 1 || index > kCharacters) {
        Mako::printLog("[Hero] no character %d; character 1 runs instead", index);
        index = 1;
    }
    character = index;
    entity_->character = index;
    equippedItem = 0;

    const int item = PlayerStats::getEquippedItem();
    char skeleton[32];
    std::snprintf(skeleton, sizeof skeleton, "%scharacter%d",
                  item == kItemBlackSkin ? "blackPower_" : "", index);
    characterMovie_->setData(SkeletonMovieCatalog::get(skeleton));
    characterMovie_->play("idle");
    characterMovie_->root->scaleX = characterMovie_->root->scaleY = 1.0f;

    female = kFemale[index];
    celebrationSound_ = Mako::findSound(kCelebration[index]);
    Mako::setSoundVolume(celebrationSound_, 0.5f);
    if (item == kItemSmall) {
        // Half size and high-pitched. Kept when the hero is set up again without the item: only
        // the pitch follows the item.
        Mako::setSoundPitch(celebrationSound_, 2.0f);
        entity_->sprite()->scaleX = entity_->sprite()->scaleY = 0.5f;
        characterMovie_->root->y = 300.0f;
        entity_->box.h = 150.0f;
        entity_->box.y = 300.0f;
    } else {
        Mako::setSoundPitch(celebrationSound_, 1.0f);
    }
}

void Hero::playAnimation(const std::string& name) {
    if (characterMovie_ != nullptr) {
        characterMovie_->play(name);
    }
}

void Hero::showEffect(const std::string& name) {
    const Mako::Rect& box = entity_->box;
    effectMovie_->play(name);
    effectMovie_->root->x = box.x + box.w * 0.5f;
    effectMovie_->root->y = box.y + 20.0f;
    effectMovie_->root->visible = true;
}

void Hero::showItemEffect() {
    const char* name = nullptr;
    switch (PlayerStats::getEquippedItem()) {
        case kItemInvincible:
            name = "invincible";
            break;
        case kItemPullFans:
            name = "pullCharacters";
            break;
        case kItemPullSeeds:
            name = "pullCoin";
            break;
        default:
            return;
    }
    const Mako::Rect& box = entity_->box;
    itemEffectMovie_->play(name);
    itemEffectMovie_->root->x = box.x + box.w * 0.5f;
    itemEffectMovie_->root->y = box.y + 20.0f;
    itemEffectMovie_->root->visible = true;
}

void Hero::hideItemEffect() {
    itemEffectMovie_->root->visible = false;
}

void Hero::join() {
    transformationMovie_->listener = this;
    characterMovie_->root->visible = false;
    transformationMovie_->root->visible = true;
    transformationMovie_->play("idle");
    Mako::playChannel(celebrationSound_);
    const bool small = PlayerStats::getEquippedItem() == kItemSmall;
    transformationMovie_->root->x = small ? 50.0f : 20.0f;
    transformationMovie_->root->y = small ? 271.0f : 141.0f;
    if (!hasAnimation(*transformationMovie_, "idle")) {
        // Without the celebration's picture the fan would stay invisible: it shows at once.
        onAnimationComplete(transformationMovie_.get(), "idle");
    }
}

void Hero::onAnimationComplete(Mako::SkeletonMovie* movie, const std::string& name) {
    if (movie == transformationMovie_.get() && name == "idle") {
        transformationMovie_->play("explode");
        characterMovie_->root->visible = true;
        showEffect("plus");
        if (!hasAnimation(*transformationMovie_, "explode")) {
            transformationMovie_->root->visible = false;
        }
    } else if (movie == transformationMovie_.get() && name == "explode") {
        transformationMovie_->root->visible = false;
    } else if (movie == effectMovie_.get()) {
        effectMovie_->root->visible = false;
    }
}

void Hero::lateUpdate() {
    helicopterMovie_->update();
    characterMovie_->update();
    transformationMovie_->update();
    effectMovie_->update();
    itemEffectMovie_->update();
}

void Hero::updateEmitters() {
    dustEmitter_->update();
    // Only the leader throws confetti, but a hero that lost the lead lets its pieces fall and go
    // rather than hang where they were.
    confettiEmitter_->update();
}

void Hero::hideParticles() {
    dustEmitter_->hideAll();
    confettiEmitter_->hideAll();
}

void Hero::updateLook() {
    const Mako::Rect& box = entity_->box;
    const float centreX = box.x + box.w * 0.5f;
    dustEmitter_->emitterX = centreX;
    dustEmitter_->emitterY = box.y + box.h;
    confettiEmitter_->emitterX = centreX - 50.0f;
    confettiEmitter_->emitterY = box.y + box.h * 0.5f - 50.0f;

    // The run cycle quickens with the speed on the ground.
    characterMovie_->speed = grounded ? 0.5f + 0.1f * entity_->velocityX : 1.0f;

    if (state == HeroState::Running && (mode == SpecialKind::None || mode == SpecialKind::Rain)) {
        if (dustCountdown > 0) {
            --dustCountdown;
        } else {
            dustCountdown = kDustPeriod;
            if (grounded) {
                dustEmitter_->emitOne();
            }
        }
    }

    if (effectMovie_->playing) {
        effectMovie_->root->y -= kEffectRise;
    }
    if (itemEffectMovie_->playing) {
        itemEffectMovie_->root->x = centreX + 50.0f;
        itemEffectMovie_->root->y = box.y + 40.0f;
    }
}

void Hero::tickTutorial() {
    if (tutorialTimer < 0.0f) {
        return;
    }
    if (tutorialTimer == 0.0f) {
        updateTutorial(tutorialStep);
        ++tutorialStep;
    }
    tutorialTimer -= 1.0f;
}

void Hero::noteTutorialPress() {
    if (tutorialActive && tutorialStep == 2) {
        Mako::NotificationCenter::post("resumeTutorial");
    }
}

void Hero::updateTutorial(int step) {
    removeTutorialSprite();
    if (step == 1) {
        tutorialSprite_ = Mako::createSprite("tutorialJump001.png");
        tutorialSprite_->x = 280.0f;
        tutorialSprite_->y = 100.0f;
        tutorialSprite_->scaleX = tutorialSprite_->scaleY = 0.8f;
        tutorialSprite_->centerAnchor();
        entity_->sprite()->addChild(tutorialSprite_);
        Mako::NotificationCenter::post("pauseTutorial");
    } else if (step == 2) {
        tutorialSprite_ = Mako::createSprite("tutorialJump002.png");
        tutorialSprite_->x = 280.0f;
        tutorialSprite_->y = -120.0f;
        tutorialSprite_->scaleX = tutorialSprite_->scaleY = 0.7f;
        tutorialSprite_->centerAnchor();
        entity_->sprite()->addChild(tutorialSprite_);
        tutorialTimer = 150.0f;
        Mako::NotificationCenter::post("resumeTutorial");
        PlayerStats::setTutorialDone();
        PlayerStats::saveLocal();
        tutorialActive = false;
    }
}

void Hero::removeTutorialSprite() {
    // The hint goes for good: the sprite leaves the body as it is deleted.
    delete tutorialSprite_;
    tutorialSprite_ = nullptr;
}

}  // namespace Runa
