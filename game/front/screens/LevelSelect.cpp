// The city selection. Main thread only.
#include "game/front/screens/LevelSelect.h"

#include "engine/anim/SkeletonMovie.h"
#include "engine/audio/SoundChannel.h"
#include "engine/core/NotificationCenter.h"
#include "engine/math/MathUtils.h"
#include "engine/resources/Params.h"
#include "engine/scene/Sprite.h"
#include "engine/text/BitmapText.h"
#include "engine/text/Font.h"
#include "game/front/screens/LevelCard.h"
#include "game/front/widgets/ScreenBackdrop.h"
#include "game/front/widgets/ScreenMetrics.h"
#include "game/front/widgets/ScreenMovie.h"
#include "game/front/widgets/ScreenWords.h"
#include "game/world/progress/PlayerStats.h"
#include "services/analytics/Analytics.h"

namespace Runa {

namespace {

constexpr const char* kMovieName = "levelselect";
// The movie's slots: where the cards stand, the labels and the buttons.
constexpr std::size_t kCardsSlot = 2;
constexpr std::size_t kCreditsSlot = 4;
constexpr std::size_t kBackSlot = 5;
constexpr std::size_t kNextSlot = 6;
constexpr std::size_t kPreviousSlot = 7;
constexpr std::size_t kPlaySlot = 9;
constexpr std::size_t kHighScoreSlot = 10;

constexpr float kCreditsScale = 0.75f;
// The label's origin stands this far left of its plate's origin, so fitCredits subtracts it when
// it measures the room to the plate's end.
constexpr float kCreditsX = -20.0f;
// The credits end at least this far inside their plate's right end.
constexpr float kCreditsEndInset = 12.0f;
constexpr float kHighScoreX = -130.0f;
// A 4:3 screen spreads the layout vertically and shrinks it.
constexpr float kTabletSpreadY = 1.25f;

struct City {
    const char* id;            // in analytics
    const char* notification;  // what starts it
};

// Indexed by the card index, so the order must follow the cards': entry 0 is card 0, which
// LevelCard draws as Rio de Janeiro.
constexpr City kCities[LevelSelect::kCityCount] = {
    {"rio", "openGameRio"},
    {"sp", "openGameSp"},
    {"brasilia", "openGameBrasilia"},
    {"manaus", "openGameManaus"},
};

// Buttons are null when the movie's file has no slot for them, so every visibility change goes
// through here; only the node is hidden, and the button's listener is left as it is.
void setNodeVisible(Mako::Button* button, bool visible) {
    if (button != nullptr) {
        button->node->visible = visible;
    }
}

}  // namespace

LevelSelect::LevelSelect() : root_(std::make_unique<Mako::Sprite>()) {
    root_->x = screenWidth / 2;
    root_->y = screenHeight / 2;
    root_->visible = false;

    backdrop_ = std::make_unique<ScreenBackdrop>(BackdropKind::Menu);
    root_->addChild(backdrop_->sprite());

    movie_ = makeScreenMovie(kMovieName);
    root_->addChild(movie_->root);
    movie_->listener = this;
    fitToScreen(*movie_, kTabletSpreadY);

    buildButtons();
    buildLabels();

    Mako::Sprite* cardSlot = slotNode(*movie_, kMovieName, kCardsSlot);
    // All four cards are made even when the movie has no card slot, since show and select index
    // cards_ by city without checks; the cards then simply hang nowhere.
    for (int i = 0; i < kCityCount; ++i) {
        cards_.push_back(std::make_unique<LevelCard>(i));
        if (cardSlot != nullptr) {
            cardSlot->addChild(cards_.back()->root());
        }
    }
}

void LevelSelect::buildButtons() {
    play_ = makeSlotButton(*movie_, kMovieName, kPlaySlot);
    back_ = makeSlotButton(*movie_, kMovieName, kBackSlot);
    previous_ = makeSlotButton(*movie_, kMovieName, kPreviousSlot);
    next_ = makeSlotButton(*movie_, kMovieName, kNextSlot);
}

// Each label's slot becomes its parent, and fitCredits later measures the credits' parent as their
// plate; a label with no slot is left without a parent.
void LevelSelect::buildLabels() {
    credits_ = std::make_unique<Mako::BitmapText>(Mako::Font::get("small"));
    credits_->root()->scaleX = credits_->root()->scaleY = kCreditsScale;
    credits_->root()->x = kCreditsX;
    if (Mako::Sprite* slot = slotNode(*movie_, kMovieName, kCreditsSlot)) {
        slot->addChild(credits_->root());
    }
    highScore_ = std::make_unique<Mako::BitmapText>(Mako::Font::get("small"));
    highScore_->root()->x = kHighScoreX;
    if (Mako::Sprite* slot = slotNode(*movie_, kMovieName, kHighScoreSlot)) {
        slot->addChild(highScore_->root());
    }
}

// Cards and labels go before the movie whose slots hold their roots, the buttons lose this
// listener before they go, and the movie goes before the root it hangs under.
LevelSelect::~LevelSelect() {
    cards_.clear();
    backdrop_.reset();
    setButtonListeners(nullptr);
    play_.reset();
    back_.reset();
    previous_.reset();
    next_.reset();
    credits_.reset();
    highScore_.reset();
    movie_.reset();
    root_.reset();
}

void LevelSelect::show() {
    // Cleared so that clicks act again after a play click made during an earlier opening.
    playLatch_ = false;
    Analytics::logTimedEvent("levelSelect");
    shown_ = true;
    root_->visible = true;
    movie_->play("show");
    // Reset so select(0) never returns early: with selected_ at -1 the direction is +1, no card
    // leaves, and card 0 enters from the right, its title at 400 and its scene at 800.
    selected_ = -1;
    setNodeVisible(previous_.get(), false);
    select(0);
    backdrop_->show();

    const std::int32_t unlock = PlayerStats::getUnlockLevel();
    // Cards other than 0 turn transparent at once and aim left, while card 0 keeps the entrance
    // select just gave it. A card locks when its index exceeds the unlock level: level 1 locks
    // cards 2 and 3.
    for (int i = kCityCount - 1; i >= 0; --i) {
        LevelCard& card = *cards_[static_cast<std::size_t>(i)];
        if (i != 0) {
            card.targetAlpha = 0.0f;
            card.targetX = -card.slideDistance;
            card.setAlpha(0.0f);
        }
        card.setLocked(i > unlock);
    }
    // Read once per opening. fitCredits may find the plate still without its picture here, which
    // is why update calls it every frame too.
    credits_->setNumber(PlayerStats::getCredits());
    fitCredits();
}

// Shrunk when they would pass their plate's right end. The plate gets its picture while the
// opening animation plays: until then the credits keep their scale.
void LevelSelect::fitCredits() {
    const Mako::Sprite* plate = credits_->root()->parent();
    if (plate == nullptr || plate->frameBox.w <= 0.0f) {
        return;
    }
    // Example: a plate box from x -100 with width 200 ends at 100. Less the 12 inset that is 88,
    // and less the label's x of -20 it leaves 108 units.
    const float room = plate->frameBox.x + plate->frameBox.w - kCreditsEndInset - kCreditsX;
    fitLabel(*credits_, kCreditsScale, room);
}

// The listeners go, but the root stays visible, and update keeps the backdrop and the movie
// running until the screen is deleted.
void LevelSelect::hide() {
    Analytics::endTimedEvent("levelSelect");
    shown_ = false;
    setButtonListeners(nullptr);
}

void LevelSelect::update() {
    if (!root_->visible) {
        return;
    }
    backdrop_->update();
    movie_->update();
    fitCredits();
    if (!shown_) {
        return;
    }
    for (auto card = cards_.rbegin(); card != cards_.rend(); ++card) {
        (*card)->update();
    }
}

void LevelSelect::select(int index) {
    index = static_cast<int>(
        Mako::MathUtils::clamp(static_cast<float>(index), 0.0f, kCityCount - 1.0f));
    // Choosing the card already in view leaves everything as it is, the high score included.
    if (index == selected_) {
        return;
    }
    // Moving to a higher index, the new card enters from the right and the old one leaves to the
    // left. From 1 to 2, card 1 aims at -400 and card 2 starts at 400, its scene at 800.
    const float direction = index > selected_ ? 1.0f : -1.0f;
    if (selected_ >= 0) {
        LevelCard& leaving = *cards_[static_cast<std::size_t>(selected_)];
        leaving.targetAlpha = 0.0f;
        leaving.targetX = -(direction * leaving.slideDistance);
    }
    LevelCard& entering = *cards_[static_cast<std::size_t>(index)];
    entering.title().x = direction * entering.slideDistance;
    entering.scene().x = direction * 2.0f * entering.slideDistance;
    entering.targetAlpha = 1.0f;
    entering.targetX = 0.0f;
    selected_ = index;
    applyButtonVisibility();
    // The score is asked for city index + 1, so card 0 reads score 1.
    highScore_->setText(ScreenWords::text(ScreenWords::kHighScore,
                                          {static_cast<int>(PlayerStats::getScore(index + 1))}));
}

void LevelSelect::applyButtonVisibility() {
    if (selected_ < 0) {
        return;
    }
    setNodeVisible(previous_.get(), selected_ != 0);
    setNodeVisible(next_.get(), selected_ != kCityCount - 1);
    if (!cards_[static_cast<std::size_t>(selected_)]->locked()) {
        setNodeVisible(play_.get(), true);
    } else if (!Mako::Params::getBool("debug")) {
        // A locked city cannot be played; with "debug" the button keeps whatever it showed.
        setNodeVisible(play_.get(), false);
    }
}

void LevelSelect::setButtonListeners(Mako::IButtonListener* listener) {
    setButtonListener({play_.get(), back_.get(), previous_.get(), next_.get()}, listener);
}

void LevelSelect::onButtonClick(Mako::Button* button) {
    // While the chosen city loads, nothing else may be chosen, not even back.
    if (playLatch_) {
        return;
    }
    // The sound plays for every click that gets past the latch, before the button is matched.
    Mako::playSound("sound_button", 1.0f, false);
    if (button == play_.get()) {
        playLatch_ = true;
        const City& city = kCities[selected_ < 0 ? 0 : selected_];
        Analytics::logEvent("levelSelect_play", std::string("id:") + city.id);
        // May close this screen: nothing of it is touched after the post.
        Mako::NotificationCenter::post(city.notification);
    } else if (button == previous_.get()) {
        if (selected_ > 0) {
            select(selected_ - 1);
        }
    } else if (button == next_.get()) {
        // At the last card selected_ + 1 is 4, which select holds to 3, the card already in view,
        // so nothing moves.
        if (selected_ <= kCityCount - 1) {
            select(selected_ + 1);
        }
    } else if (button == back_.get()) {
        Analytics::logEvent("levelSelect_back");
        Mako::NotificationCenter::post("openIntro");
    }
}

// The opening animation poses every slot, the arrows and the play button included, and leaves
// them shown: the card in view decides again what shows before the buttons start to act.
void LevelSelect::onAnimationComplete(Mako::SkeletonMovie*, const std::string& animation) {
    if (animation != "show") {
        return;
    }
    applyButtonVisibility();
    setButtonListeners(this);
}

}  // namespace Runa
