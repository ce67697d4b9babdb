// The title screen. Main thread only.
#include "game/front/screens/Intro.h"

#include <vector>

#include "engine/anim/SkeletonMovie.h"
#include "engine/audio/SoundChannel.h"
#include "engine/core/Log.h"
#include "engine/resources/Params.h"
#include "engine/scene/ParticleEmitter.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "game/front/widgets/ScreenBackdrop.h"
#include "game/front/widgets/ScreenMetrics.h"
#include "game/front/widgets/ScreenMovie.h"
#include "services/analytics/Analytics.h"

namespace Runa {

namespace {

constexpr std::uint32_t kSkyColour = 0x9BE6F0;  // red 155, green 230, blue 240
constexpr float kGlowHeight = 160.0f;
constexpr float kGlowAbove = 80.0f;
constexpr float kGlowAlpha = 0.6f;

// The cover elements stand this far left of the centre and above the bottom edge.
constexpr float kElementsLeft = 30.0f;
constexpr float kElementsAbove = 100.0f;
// A 4:3 screen is taller for its width: the elements spread out vertically and shrink, the city
// behind them shrinks and moves down.
constexpr float kTabletElementsSpreadY = 1.5f;
constexpr float kTabletElementsScale = 0.75f;
constexpr float kTabletBackgroundScale = 0.8f;
constexpr float kTabletBackgroundDrop = 40.0f;
constexpr float kTabletLogoScale = 0.5f;
// Small screens pull the elements a little closer together.
constexpr float kSmallScreenScale = 0.9f;
constexpr float kSmallScreenSpreadX = 0.9f;

// The flags wave either side of the logo; the left one is mirrored.
constexpr float kFlagX = 104.0f;
constexpr float kFlagY = -44.0f;
constexpr std::size_t kLeftFlagSlot = 2;
constexpr std::size_t kRightFlagSlot = 1;

// The cover elements' slots: the four buttons, and the two other parts of the shop entry.
constexpr std::size_t kPlaySlot = 0;
constexpr std::size_t kMissionsSlot = 2;
constexpr std::size_t kRankingSlot = 6;
constexpr std::size_t kShopSlot = 8;
constexpr std::size_t kShopPartSlots[] = {8, 7, 4};

// The menu appears on the 71st update after show; the counter stops a little later.
constexpr int kRevealFrame = 70;
constexpr int kCounterStop = 100;
// Where the logo settles once the menu shows: the top-right corner, at half size.
constexpr float kCornerLogoRight = 120.0f;
constexpr float kCornerLogoY = 100.0f;
constexpr float kCornerLogoScale = 0.5f;
constexpr double kLogoEase = 0.5;

constexpr int kConfettiCount = 200;
constexpr int kConfettiInterval = 2;

}  // namespace

Intro::Intro() : coverScale_(isTabletAspect ? kTabletLogoScale : 1.0f) {
    root_ = std::make_unique<Mako::Sprite>();
    Mako::NotificationCenter::addListener(this);

    sky_ = std::make_unique<Mako::Sprite>();
    sky_->frameBox.w = screenWidth;
    sky_->frameBox.h = screenHeight;
    sky_->fillColor.setRGB(kSkyColour);
    root_->addChild(sky_.get());

    backdrop_ = std::make_unique<ScreenBackdrop>(BackdropKind::Menu);
    backdrop_->sprite()->x = screenWidth / 2;
    backdrop_->sprite()->y = screenHeight / 2;
    root_->addChild(backdrop_->sprite());

    buildMovies();
    buildButtons();

    if (!Mako::Params::getBool("enableShop")) {
        // The shop entry is three parts of the cover elements: none is drawn, and its button is
        // never made, so no touch anywhere can open the shop.
        for (std::size_t slot : kShopPartSlots) {
            if (slot < elements_->slotNodes.size()) {
                elements_->slotNodes[slot]->removeFromParent();
            }
        }
    }
}

void Intro::buildMovies() {
    background_ = makeScreenMovie("coverBackground");
    background_->root->x = screenWidth / 2;
    background_->root->y = screenHeight / 2;
    root_->addChild(background_->root);

    glow_.reset(Mako::createSprite("fadeglow.png"));
    glow_->frameBox.w = static_cast<float>(1.2 * screenWidth);
    glow_->frameBox.h = kGlowHeight;
    glow_->centerAnchor();
    glow_->x = screenWidth / 2;
    glow_->y = screenHeight - kGlowAbove;
    glow_->color.setAlpha(kGlowAlpha);
    root_->addChild(glow_.get());

    buildConfetti();

    elements_ = makeScreenMovie("coverElements");
    elements_->root->x = screenWidth / 2 - kElementsLeft;
    elements_->root->y = screenHeight - kElementsAbove;
    root_->addChild(elements_->root);
    if (isTabletAspect) {
        elements_->positionFactorX = 1.0f;
        elements_->positionFactorY = kTabletElementsSpreadY;
        elements_->root->scaleX = elements_->root->scaleY = kTabletElementsScale;
        background_->root->scaleX = background_->root->scaleY = kTabletBackgroundScale;
        background_->root->y = screenHeight / 2 + kTabletBackgroundDrop;
    } else {
        elements_->positionFactorX = screenScale > kSmallScreenScale ? 1.0f : kSmallScreenSpreadX;
    }

    logo_ = makeScreenMovie("coverLogo");
    logo_->root->x = screenWidth / 2;
    logo_->root->y = screenHeight / 2;
    root_->addChild(logo_->root);

    leftFlag_ = makeScreenMovie("flagLogo");
    rightFlag_ = makeScreenMovie("flagLogo");
    if (Mako::Sprite* slot = slotNode(*logo_, "coverLogo", kLeftFlagSlot)) {
        leftFlag_->root->x = -kFlagX;
        leftFlag_->root->y = kFlagY;
        leftFlag_->root->scaleX = -1.0f;
        slot->addChild(leftFlag_->root);
    }
    if (Mako::Sprite* slot = slotNode(*logo_, "coverLogo", kRightFlagSlot)) {
        rightFlag_->root->x = kFlagX;
        rightFlag_->root->y = kFlagY;
        slot->addChild(rightFlag_->root);
    }
}

void Intro::buildConfetti() {
    confetti_ = std::make_unique<Mako::ParticleEmitter>(kConfettiCount);
    confetti_->setImages(std::vector<std::string>{"confetti001.png", "confetti002.png",
                                                  "confetti003.png", "confetti004.png",
                                                  "confetti005.png"});
    Mako::ParticleParams& p = confetti_->params;
    p.life = 200;
    p.velocityX = -1.0f;
    p.velocityY = 1.0f;
    p.velocityVarianceX = 1.0f;
    p.velocityVarianceY = 0.5f;
    p.accelerationY = 0.03f;
    p.spinVariance = 0.05f;
    p.scaleMin = 0.5f;
    p.scaleMax = 1.0f;
    confetti_->emitInterval = kConfettiInterval;
    confetti_->spreadWidth = 2 * screenWidth;
    confetti_->spreadHeight = 0.0f;
    confetti_->emitterX = 0.0f;
    confetti_->emitterY = 0.0f;
    // Nothing falls until the screen opens.
    confetti_->emitting = false;
    root_->addChild(confetti_->root());
}

void Intro::buildButtons() {
    play_ = makeSlotButton(*elements_, "coverElements", kPlaySlot);
    missions_ = makeSlotButton(*elements_, "coverElements", kMissionsSlot);
    // Its click opens the web view from inside the platform's touch callback.
    ranking_ =
        makeSlotButton(*elements_, "coverElements", kRankingSlot, Mako::Input::kImmediateList);
    if (Mako::Params::getBool("enableShop")) {
        shop_ = makeSlotButton(*elements_, "coverElements", kShopSlot);
    }
}

Intro::~Intro() {
    Mako::NotificationCenter::removeListener(this);
    // Whatever hangs under another object's node goes before that node: the buttons before the
    // slots they sit on, the flags before the logo's slots, the movies, confetti and backdrop
    // before the root.
    play_.reset();
    missions_.reset();
    ranking_.reset();
    shop_.reset();
    leftFlag_.reset();
    rightFlag_.reset();
    elements_.reset();
    logo_.reset();
    background_.reset();
    confetti_.reset();
    backdrop_.reset();
    glow_.reset();
    sky_.reset();
    root_.reset();
}

void Intro::show() {
    if (shown_) {
        return;
    }
    shown_ = true;
    sky_->visible = true;
    root_->visible = true;
    background_->root->visible = false;
    confetti_->emitting = true;
    revealCounter_ = 0;
    showCover();
    Analytics::logTimedEvent("intro");
}

void Intro::showCover() {
    backdrop_->show(false);
    logoTargetX_ = screenWidth / 2;
    logoTargetY_ = screenHeight / 2;
    logoTargetScale_ = coverScale_;
    logo_->root->x = logoTargetX_;
    logo_->root->y = logoTargetY_;
    logo_->listener = this;
    logo_->play("show");
    leftFlag_->play("idle");
    rightFlag_->play("idle");
}

void Intro::hide() {
    if (!shown_) {
        return;
    }
    shown_ = false;
    Analytics::endTimedEvent("intro");
    // Confetti already falling lands on its own.
    confetti_->emitting = false;
    elements_->play("hide");
    logo_->play("hide");
    background_->play("hide");
    setButtonListeners(nullptr);
    logo_->listener = nullptr;
    // Hidden at once: the screen is gone before its "hide" animations could be seen.
    sky_->visible = false;
    glow_->visible = false;
    root_->visible = false;
}

void Intro::update() {
    if (!root_->visible) {
        return;
    }
    elements_->update();
    logo_->update();
    background_->update();
    backdrop_->update();
    leftFlag_->update();
    rightFlag_->update();
    confetti_->update();
    if (!shown_) {
        return;
    }
    easeLogo();
    if (revealCounter_ == kRevealFrame) {
        revealMenu();
    }
    if (revealCounter_ <= kCounterStop) {
        ++revealCounter_;
    }
}

// Half the remaining way each frame, so the logo never overshoots.
void Intro::easeLogo() {
    Mako::Sprite& logo = *logo_->root;
    logo.x = static_cast<float>(logo.x - (logo.x - logoTargetX_) * kLogoEase);
    logo.y = static_cast<float>(logo.y - (logo.y - logoTargetY_) * kLogoEase);
    logo.scaleX = static_cast<float>(logo.scaleX - (logo.scaleX - logoTargetScale_) * kLogoEase);
    logo.scaleY = logo.scaleX;
}

void Intro::revealMenu() {
    backdrop_->fadeOut();
    background_->root->visible = true;
    logoTargetX_ = screenWidth - kCornerLogoRight;
    logoTargetY_ = kCornerLogoY;
    logoTargetScale_ = kCornerLogoScale;
    elements_->play("show");
    background_->play("show");
    setButtonListeners(this);
    glow_->visible = true;
}

void Intro::setButtonListeners(Mako::IButtonListener* listener) {
    setButtonListener({play_.get(), missions_.get(), ranking_.get(), shop_.get()}, listener);
}

void Intro::onNotification(Mako::Notification) {
    // The title screen shows nothing that depends on other screens' news (the login state
    // reaches it as "facebookChangeState" and changes nothing here).
}

void Intro::onButtonClick(Mako::Button* button) {
    Mako::playSound("sound_button", 1.0f, false);
    const char* event = nullptr;
    const char* notification = nullptr;
    if (button == play_.get()) {
        event = "intro_play";
        notification = "openLevelSelect";
    } else if (button == missions_.get()) {
        event = "intro_missions";
        notification = "openMissions";
    } else if (button == ranking_.get()) {
        event = "intro_ranking";
        notification = "openRanking";
    } else if (button == shop_.get()) {
        event = "intro_shop";
        notification = "openShop";
    } else {
        return;
    }
    Analytics::logEvent(event);
    // May close this screen: nothing of it is touched after the post.
    Mako::NotificationCenter::post(notification);
}

void Intro::onAnimationComplete(Mako::SkeletonMovie* movie, const std::string& animation) {
    if (movie == logo_.get() && animation == "show") {
        logo_->play("idle");
    }
}

}  // namespace Runa
