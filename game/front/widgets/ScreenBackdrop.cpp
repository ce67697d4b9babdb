// The fading full-screen backdrops. Main thread only.
#include "game/front/widgets/ScreenBackdrop.h"

#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "game/front/widgets/ScreenMetrics.h"

namespace Runa {

namespace {
constexpr double kFadeStep = 0.05;
// Below this the fading-out sprite is hidden.
constexpr float kHiddenAlpha = 0.01f;
}  // namespace

ScreenBackdrop::ScreenBackdrop(BackdropKind kind)
    : sprite_(Mako::createSprite(kind == BackdropKind::Menu ? "bg_level_select" : "black.png")),
      target_(kind == BackdropKind::Menu ? 1.0f : 0.5f) {
    coverScreen(*sprite_);
    sprite_->color.setAlpha(target_);
    sprite_->visible = false;
}

ScreenBackdrop::~ScreenBackdrop() = default;

void ScreenBackdrop::show() {
    show(true);
}

void ScreenBackdrop::show(bool fromTransparent) {
    sprite_->visible = true;
    fadingIn_ = true;
    sprite_->color.setAlpha(fromTransparent ? 0.0f : 1.0f);
}

void ScreenBackdrop::fadeOut() {
    fadingIn_ = false;
}

void ScreenBackdrop::update() {
    if (!sprite_->visible) {
        return;
    }
    const float alpha = sprite_->color.getAlpha();
    // The fade stops once it has reached or passed its end, so it may rest a hair beyond it
    // (1.0000001 after twenty steps from 0).
    if (fadingIn_ && alpha < target_) {
        sprite_->color.setAlpha(static_cast<float>(alpha + kFadeStep));
    } else if (!fadingIn_ && alpha > 0.0f) {
        const auto faded = static_cast<float>(alpha - kFadeStep);
        sprite_->color.setAlpha(faded);
        if (faded < kHiddenAlpha) {
            sprite_->visible = false;
        }
    }
}

}  // namespace Runa
