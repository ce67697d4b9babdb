// The desktop stand-in's loading overlay. Main thread only.
#include "platform/desktop/DemoLoadingOverlay.h"

#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"

namespace {

// The veil overhangs every edge by a tenth of the screen, so no edge shows while it is drawn.
constexpr double kVeilOverhang = 1.2;
constexpr float kVeilAlpha = 0.75f;
// The spinner's centre sits this far from the top and right edges.
constexpr float kSpinnerInset = 50.0f;
constexpr float kSpinnerScale = 0.75f;
// On a 4:3 screen the message and spinner are drawn at half size.
constexpr float kTabletScale = 0.5f;
constexpr double kSpinStep = 0.07;

void setScale(Mako::Sprite& node, float scale) {
    node.scaleX = scale;
    node.scaleY = scale;
}

}  // namespace

DemoLoadingOverlay::DemoLoadingOverlay(const DemoMetrics& metrics)
    : root_(Mako::createSprite("black.png")) {
    root_->frameBox.w = static_cast<float>(kVeilOverhang * metrics.screenWidth);
    root_->frameBox.h = static_cast<float>(kVeilOverhang * metrics.screenHeight);
    root_->centerAnchor();
    setOpacity(1.0f);

    message_ = Mako::createSprite("msg.png");
    message_->centerAnchor();
    root_->addChild(message_);

    spinner_ = Mako::createSprite("spinner.png");
    spinner_->centerAnchor();
    spinner_->x = metrics.screenWidth * 0.5f - kSpinnerInset;
    spinner_->y = metrics.screenHeight * -0.5f + kSpinnerInset;
    setScale(*spinner_, kSpinnerScale);
    root_->addChild(spinner_);

    if (metrics.isTabletAspect) {
        setScale(*message_, kTabletScale);
        setScale(*spinner_, kTabletScale);
    }
}

DemoLoadingOverlay::~DemoLoadingOverlay() = default;

void DemoLoadingOverlay::setOpacity(float opacity) {
    root_->color.setAlpha(kVeilAlpha * opacity);
}

void DemoLoadingOverlay::spin() {
    spinner_->rotation = static_cast<float>(spinner_->rotation + kSpinStep);
}
