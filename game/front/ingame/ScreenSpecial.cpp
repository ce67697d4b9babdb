// The special power's cut-in. Main thread only.
#include "game/front/ingame/ScreenSpecial.h"

#include "engine/anim/SkeletonMovie.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "game/front/widgets/ScreenBackdrop.h"
#include "game/front/widgets/ScreenMovie.h"
#include "game/world/entity/SkeletonMovieCatalog.h"

namespace Runa {

namespace {

constexpr const char* kMovieName = "special";
// The character or the tent stands on this slot.
constexpr std::size_t kStandSlot = 1;
// A character stands with its feet here, its body in the slot's halo.
constexpr float kCharacterX = -30.0f;
constexpr float kCharacterY = 130.0f;
// The helicopter's origin is its middle, not the bottom: it hovers in the middle of the halo.
constexpr float kHelicopterY = 30.0f;
constexpr float kCharacterScale = 1.25f;

constexpr int kRio = 1;
constexpr int kSaoPaulo = 2;
constexpr int kBrasilia = 3;
constexpr int kManaus = 4;

}  // namespace

ScreenSpecial::ScreenSpecial() {
    root_ = std::make_unique<Mako::Sprite>();
    root_->visible = false;
    dim_ = std::make_unique<ScreenBackdrop>(BackdropKind::Dim);
    root_->addChild(dim_->sprite());
    movie_ = makeScreenMovie(kMovieName);
    movie_->listener = this;
    root_->addChild(movie_->root);
    // Its skeleton comes with each show.
    character_ = std::make_unique<Mako::SkeletonMovie>();
}

ScreenSpecial::~ScreenSpecial() {
    // The character and the tent may stand on the movie's slot: they go first.
    character_.reset();
    tent_.reset();
    movie_.reset();
    dim_.reset();
    root_.reset();
}

void ScreenSpecial::show(int city, bool bottle) {
    root_->visible = true;
    // Above the dimming, also when a show starts over while hiding.
    root_->addChild(movie_->root);
    movie_->play("show");
    character_->root->removeFromParent();
    if (tent_) {
        tent_->removeFromParent();
    }
    Mako::Sprite* slot = slotNode(*movie_, kMovieName, kStandSlot);
    if (bottle) {
        showCharacter("character1", "bottle", kCharacterY, slot);
    } else if (city == kRio) {
        showCharacter("character1", "gliding", kCharacterY, slot);
    } else if (city == kSaoPaulo) {
        if (!tent_) {
            tent_.reset(Mako::createSprite("tent02.png"));
            tent_->centerAnchor();
        }
        if (slot != nullptr) {
            slot->addChild(tent_.get());
        }
    } else if (city == kBrasilia) {
        showCharacter("helicopter", "idle", kHelicopterY, slot);
    } else if (city == kManaus) {
        showCharacter("character10", "running", kCharacterY, slot);
    }
    dim_->show();
}

void ScreenSpecial::showCharacter(const char* skeleton, const char* animation, float y,
                                  Mako::Sprite* slot) {
    if (const Mako::SkeletonData* data = SkeletonMovieCatalog::get(skeleton)) {
        character_->setData(data);
    }
    character_->play(animation);
    Mako::Sprite& body = *character_->root;
    body.x = kCharacterX;
    body.y = y;
    body.scaleX = body.scaleY = kCharacterScale;
    if (slot != nullptr) {
        slot->addChild(&body);
    }
}

void ScreenSpecial::hide() {
    movie_->play("hide");
    dim_->fadeOut();
}

void ScreenSpecial::update() {
    if (!root_->visible) {
        return;
    }
    movie_->update();
    // Without a skeleton yet (a first special in São Paulo) it does nothing.
    character_->update();
    dim_->update();
}

void ScreenSpecial::onAnimationComplete(Mako::SkeletonMovie*, const std::string& animation) {
    if (animation == "hide") {
        root_->visible = false;
    }
}

}  // namespace Runa
