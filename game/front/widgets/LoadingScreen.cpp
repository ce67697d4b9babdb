// The loading overlay. Main thread only.
#include "game/front/widgets/LoadingScreen.h"

#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "game/front/widgets/ScreenMetrics.h"

namespace Runa {

namespace {
constexpr float kVeilAlpha = 0.75f;
// The spinner sits this far from the right and top edges.
constexpr float kSpinnerInset = 50.0f;
constexpr float kSpinnerScale = 0.75f;
// On a 4:3 screen the message and the spinner are drawn at half size.
constexpr float kTabletScale = 0.5f;
constexpr double kSpinStep = 0.07;
}  // namespace

LoadingScreen::LoadingScreen()
    : root_(Mako::createSprite("black.png")),
      message_(Mako::createSprite("msg.png")),
      spinner_(Mako::createSprite("spinner.png")) {
    coverScreen(*root_);
    root_->color.setAlpha(kVeilAlpha);

    message_->centerAnchor();
    root_->addChild(message_.get());

    spinner_->centerAnchor();
    spinner_->x = screenWidth * 0.5f - kSpinnerInset;
    spinner_->y = screenHeight * -0.5f + kSpinnerInset;
    spinner_->scaleX = spinner_->scaleY = kSpinnerScale;
    root_->addChild(spinner_.get());

    if (isTabletAspect) {
        message_->scaleX = message_->scaleY = kTabletScale;
        spinner_->scaleX = spinner_->scaleY = kTabletScale;
    }
}

LoadingScreen::~LoadingScreen() {
    message_.reset();
    spinner_.reset();
    root_.reset();
}

void LoadingScreen::spin() {
    spinner_->rotation = static_cast<float>(spinner_->rotation + kSpinStep);
}

}  // namespace Runa
