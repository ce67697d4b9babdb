// The game-over screen. Main thread only.
#include "game/front/ingame/ScreenGameOver.h"

#include "engine/anim/SkeletonMovie.h"
#include "engine/audio/SoundChannel.h"
#include "engine/core/Log.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/StringUtils.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/text/BitmapText.h"
#include "engine/text/Font.h"
#include "game/front/widgets/ScreenMetrics.h"
#include "game/front/widgets/ScreenMovie.h"
#include "game/world/stage/RunStats.h"
#include "services/analytics/Analytics.h"

namespace Runa {

namespace {

// Names the catalogue movie, and is passed with each slot index to the slot lookups.
constexpr const char* kMovieName = "gameover";
constexpr std::size_t kSeedsSlot = 3;
constexpr std::size_t kFansSlot = 4;
constexpr std::size_t kScoreSlot = 5;
constexpr std::size_t kExitSlot = 6;
constexpr std::size_t kRestartSlot = 7;
constexpr std::size_t kRankingSlot = 8;

// The board plays "step0", "step1" and "step2". Only the ends of the first two start a wait for
// the next step; the end of "step2" plays the stomp instead.
constexpr int kLastStep = 2;
constexpr float kVeilAlpha = 0.5f;
// A 4:3 screen is taller for its width: the movie spreads out vertically.
constexpr float kTabletSpreadY = 1.25f;

// Returns the label even when the movie has no such slot, so the label accessors never see null;
// the label is then simply not drawn.
std::unique_ptr<Mako::BitmapText> makeNumber(const Mako::SkeletonMovie& movie, std::size_t slot) {
    auto label = std::make_unique<Mako::BitmapText>(Mako::Font::get("number-large"));
    label->setAlignment(Mako::TextAlignment::Centre);
    label->setText("999999");
    if (Mako::Sprite* node = slotNode(movie, kMovieName, slot)) {
        node->addChild(label->root());
    }
    return label;
}

}  // namespace

ScreenGameOver::ScreenGameOver() {
    root_ = std::make_unique<Mako::Sprite>();
    root_->visible = false;

    veil_.reset(Mako::createSprite("black.png"));
    coverScreen(*veil_);
    veil_->color.setAlpha(kVeilAlpha);
    root_->addChild(veil_.get());

    movie_ = makeScreenMovie(kMovieName);
    movie_->listener = this;
    fitToScreen(*movie_, kTabletSpreadY);
    root_->addChild(movie_->root);

    exit_ = makeSlotButton(*movie_, kMovieName, kExitSlot);
    restart_ = makeSlotButton(*movie_, kMovieName, kRestartSlot);
    // Its click opens the web view from inside the platform's touch callback.
    ranking_ = makeSlotButton(*movie_, kMovieName, kRankingSlot, Mako::Input::kImmediateList);

    score_ = makeNumber(*movie_, kScoreSlot);
    fans_ = makeNumber(*movie_, kFansSlot);
    seeds_ = makeNumber(*movie_, kSeedsSlot);
}

ScreenGameOver::~ScreenGameOver() {
    // The buttons and labels before the movie whose slots they sit on.
    exit_.reset();
    restart_.reset();
    ranking_.reset();
    score_.reset();
    fans_.reset();
    seeds_.reset();
    movie_.reset();
    veil_.reset();
    root_.reset();
}

// Resetting the wait and the step lets a second show start the board over from "step0".
void ScreenGameOver::show(const RunStats& stats, int score) {
    root_->visible = true;
    shown_ = true;
    delay_ = 0;
    step_ = 0;
    setButtonListeners(this);
    seeds_->setNumber(stats.seeds);
    fans_->setNumber(stats.fansGained);
    score_->setNumber(score);
    playStep(0);
}

void ScreenGameOver::playStep(int n) {
    const std::string name = Mako::formatString("step%i", n);
    Mako::printLog("[GameOver] %s", name.c_str());
    movie_->play(name);
}

void ScreenGameOver::hide() {
    root_->visible = false;
    shown_ = false;
    setButtonListeners(nullptr);
}

void ScreenGameOver::update() {
    if (!shown_) {
        return;
    }
    movie_->update();
    // A step that ended in this update's movie step already counts this update toward its wait.
    if (delay_ >= 1 && --delay_ == 0) {
        playStep(step_);
    }
}

// When the "stomp" ends, step_ is already kLastStep, so nothing more happens and the board rests.
void ScreenGameOver::onAnimationComplete(Mako::SkeletonMovie*, const std::string& animation) {
    if (animation == "step2") {
        Mako::NotificationCenter::post("earthquake");
        movie_->play("stomp");
    } else if (step_ != kLastStep) {
        delay_ = kStepDelay;
        ++step_;
    }
}

void ScreenGameOver::setButtonListeners(Mako::IButtonListener* listener) {
    setButtonListener({exit_.get(), restart_.get(), ranking_.get()}, listener);
}

// The click sound plays before the button is matched, so a button that is not one of the three
// still sounds but posts nothing.
void ScreenGameOver::onButtonClick(Mako::Button* button) {
    Mako::playSound("sound_button", 1.0f, false);
    const char* event = nullptr;
    const char* notification = nullptr;
    if (button == exit_.get()) {
        event = "gameOver_exit";
        notification = "gameExit";
    } else if (button == restart_.get()) {
        event = "gameOver_restart";
        notification = "gameRestart";
    } else if (button == ranking_.get()) {
        event = "gameOver_ranking";
        notification = "openRanking";
    } else {
        return;
    }
    Analytics::logEvent(event);
    // Posted last: the game may hide this screen while handling the notification, and nothing
    // after the post touches it.
    Mako::NotificationCenter::post(notification);
}

}  // namespace Runa
