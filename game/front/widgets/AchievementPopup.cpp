// The achievement banner. Main thread only.
#include "game/front/widgets/AchievementPopup.h"

#include "engine/audio/SoundChannel.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/text/BitmapText.h"
#include "game/front/widgets/AchievementRow.h"
#include "game/front/widgets/ScreenMetrics.h"

namespace Runa {

namespace {
// The banner rests this far above the bottom edge and hides as far below it.
constexpr float kEdgeDistance = 120.0f;
// Its left edge, from the screen's centre.
constexpr float kLeftOfCentre = 300.0f;
constexpr float kRowX = 50.0f;
constexpr float kRowY = 50.0f;
constexpr float kRowTextScale = 0.4f;
// The description ends this far inside the banner's right edge, before the sparkles drawn there.
constexpr float kTextEndInset = 60.0f;
// Each frame y becomes y - 0.2 × (y - target): from 1000 towards 800 it moves to 960, then 928, so
// it nears the target without passing it.
constexpr double kEase = -0.2;
constexpr float kSoundVolume = 0.3f;
}  // namespace

// targetY_ is set from hiddenY_, which is declared before it, so it is already set here.
AchievementPopup::AchievementPopup()
    : shownY_(screenHeight - kEdgeDistance),
      hiddenY_(screenHeight + kEdgeDistance),
      targetY_(hiddenY_),
      container_(std::make_unique<Mako::Sprite>()) {
    container_->x = screenWidth * 0.5f - kLeftOfCentre;
    container_->y = hiddenY_;
    container_->visible = false;
    Mako::Sprite* banner = Mako::createSprite("achievement_base.png");
    container_->addChild(banner);
    // A banner without a picture has width 0, and textEnd_ stays empty, so descriptions keep their
    // scale.
    if (banner->frameBox.w > 0.0f) {
        textEnd_ = banner->frameBox.x + banner->frameBox.w - kTextEndInset;
    }
}

AchievementPopup::~AchievementPopup() {
    row_.reset();
    container_.reset();
}

void AchievementPopup::push(const std::string& id) {
    queue_.push_back(id);
    showNext();
}

void AchievementPopup::showNext() {
    if (busy_ || queue_.empty()) {
        return;
    }
    busy_ = true;
    // The id is copied before pop_front, because a reference to the front would be left pointing
    // at a removed element.
    const std::string id = queue_.front();
    queue_.pop_front();
    container_->visible = true;
    row_ = std::make_unique<AchievementRow>(id, kRowTextScale);
    row_->container()->x = kRowX;
    row_->container()->y = kRowY;
    if (textEnd_) {
        row_->setTextRoom(*textEnd_ - kRowX - row_->label().root()->x);
    }
    container_->addChild(row_->container());
    targetY_ = shownY_;
    framesLeft_ = kShowFrames;
    // Adding the container to its own parent again moves it to the end of the children, so it is
    // drawn above screens added since.
    if (Mako::Sprite* parent = container_->parent()) {
        parent->addChild(container_.get());
    }
    Mako::SoundChannel* sound = Mako::findSound("sound_achievement");
    Mako::setSoundVolume(sound, kSoundVolume);
    Mako::playChannel(sound);
}

void AchievementPopup::update() {
    const double y = container_->y;
    container_->y = static_cast<float>(y + (y - targetY_) * kEase);
    // While idle only the easing runs, which keeps the banner heading to its target, hidden after
    // a showing.
    if (framesLeft_ < 1) {
        return;
    }
    --framesLeft_;
    // From 110, the target turns to hidden after 90 frames, when 20 remain, and the showing ends
    // at 0.
    if (framesLeft_ == 0) {
        finish();
    } else if (framesLeft_ == kSlideOutFrames) {
        targetY_ = hiddenY_;
    }
}

void AchievementPopup::finish() {
    // Deleting the row takes its nodes out of the banner before the next mission, if any, builds
    // its own.
    row_.reset();
    busy_ = false;
    showNext();
}

}  // namespace Runa
