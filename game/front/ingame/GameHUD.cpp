// The run's overlay and its pause screen. Main thread only.
#include "game/front/ingame/GameHUD.h"

#include "engine/anim/SkeletonMovie.h"
#include "engine/audio/SoundChannel.h"
#include "engine/core/Log.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/text/BitmapText.h"
#include "engine/text/Font.h"
#include "game/front/widgets/AchievementList.h"
#include "game/front/widgets/ScreenMetrics.h"
#include "game/front/widgets/ScreenMovie.h"
#include "game/world/progress/MissionManager.h"
#include "game/world/progress/PlayerStats.h"
#include "game/world/progress/ShopManager.h"
#include "game/world/stage/RunStats.h"

namespace Runa {

namespace {

constexpr const char* kHudMovie = "hud";
constexpr const char* kPauseMovie = "pausescreen";

constexpr std::size_t kPauseSlot = 0;
constexpr std::size_t kSeedsSlot = 4;
constexpr std::size_t kPartySlot = 5;

constexpr std::size_t kRestartSlot = 1;
constexpr std::size_t kMissionsSlot = 3;
constexpr std::size_t kResumeSlot = 4;
constexpr std::size_t kExitSlot = 6;
constexpr std::size_t kBoxSlot = 7;

// The counters start this far left of their plate's slot (wider apart on wider screens).
constexpr float kCounterLeft = -20.0f;
// The veil hangs from just above and left of the screen's corner, 1.2 screens each way.
constexpr float kVeilOverhang = -10.0f;
constexpr float kVeilAlpha = 0.75f;
constexpr float kItemLabelY = 160.0f;
// The item name blinks 8 frames on, 8 off.
constexpr int kItemBlinkPeriod = 16;
constexpr int kItemBlinkOn = 8;

// The box hangs below the pause screen's title, the missions on it.
constexpr float kBoxY = 100.0f;
constexpr float kListTextScale = 0.6f;
constexpr float kListSpacing = 96.0f;
constexpr float kListX = 10.0f;
constexpr float kListY = 30.0f;
constexpr float kListScale = 0.75f;
// The missions' texts end this far inside the box's picture, clear of its border and inner line.
constexpr float kBoxTextInset = 30.0f;

// A 4:3 screen is taller for its width: the movies spread out vertically.
constexpr float kTabletHudSpreadY = 1.5f;
constexpr float kTabletPauseSpreadY = 1.25f;

std::unique_ptr<Mako::BitmapText> makeCounter(const Mako::SkeletonMovie& movie, std::size_t slot) {
    auto label = std::make_unique<Mako::BitmapText>(Mako::Font::get("number-small"));
    label->setText("0");
    label->root()->x = aspectFactor * kCounterLeft;
    if (Mako::Sprite* node = slotNode(movie, kHudMovie, slot)) {
        node->addChild(label->root());
    }
    return label;
}

void placeAtCentre(Mako::SkeletonMovie& movie, float tabletSpreadY) {
    movie.root->x = screenWidth / 2;
    movie.root->y = screenHeight / 2;
    fitToScreen(movie, tabletSpreadY);
}

}  // namespace

// Everything that exists only while the pause screen is open. Members go in reverse order: the
// buttons, the list and the box before the movie whose slots they hang on.
struct GameHUD::PauseScreen {
    std::unique_ptr<Mako::SkeletonMovie> movie;
    std::unique_ptr<Mako::Sprite> box;
    std::unique_ptr<AchievementList> list;
    std::unique_ptr<Mako::Button> resume;
    std::unique_ptr<Mako::Button> restart;
    std::unique_ptr<Mako::Button> exit;
    std::unique_ptr<Mako::Button> missions;

    void setListener(Mako::IButtonListener* listener) {
        setButtonListener({resume.get(), restart.get(), exit.get(), missions.get()}, listener);
    }
};

GameHUD::GameHUD() {
    root_ = std::make_unique<Mako::Sprite>();
    pauseLayer_ = std::make_unique<Mako::Sprite>();

    veil_.reset(Mako::createSprite("black.png"));
    veil_->frameBox.w = static_cast<float>(1.2 * screenWidth);
    veil_->frameBox.h = static_cast<float>(1.2 * screenHeight);
    veil_->frameBox.x = kVeilOverhang;
    veil_->frameBox.y = kVeilOverhang;
    veil_->color.setAlpha(kVeilAlpha);
    veil_->visible = false;
    pauseLayer_->addChild(veil_.get());

    hudMovie_ = makeScreenMovie(kHudMovie);
    hudMovie_->listener = this;
    placeAtCentre(*hudMovie_, kTabletHudSpreadY);
    // Hidden until the first run shows it.
    hudMovie_->root->visible = false;
    root_->addChild(hudMovie_->root);
    Mako::printLog("[HUD] aspect ratio: %f", static_cast<double>(aspectFactor));

    pauseButton_ = makeSlotButton(*hudMovie_, kHudMovie, kPauseSlot);
    partyLabel_ = makeCounter(*hudMovie_, kPartySlot);
    seedsLabel_ = makeCounter(*hudMovie_, kSeedsSlot);

    itemLabel_ = std::make_unique<Mako::BitmapText>(Mako::Font::get("small"));
    itemLabel_->setAlignment(Mako::TextAlignment::Centre);
    itemLabel_->root()->x = screenWidth / 2;
    itemLabel_->root()->y = kItemLabelY;
    itemLabel_->root()->visible = false;
    root_->addChild(itemLabel_->root());
}

GameHUD::~GameHUD() {
    Mako::NotificationCenter::removeListener(this);
    pauseScreen_.reset();
    closed_.flush();
    // The button and the counters before the movie whose slots they sit on.
    pauseButton_.reset();
    partyLabel_.reset();
    seedsLabel_.reset();
    hudMovie_.reset();
    itemLabel_.reset();
    veil_.reset();
    pauseLayer_.reset();
    root_.reset();
}

void GameHUD::show() {
    hudMovie_->root->visible = true;
    hudMovie_->play("show");
    setButtonListener({pauseButton_.get()}, this);
    showItemName();
}

void GameHUD::showItemName() {
    const int item = PlayerStats::getEquippedItem();
    const Product* product = item != 0 ? ShopManager::findByIndex(item) : nullptr;
    if (product == nullptr) {
        if (item != 0) {
            Mako::printLog("[HUD] no product for the item in use %d; its name is left out", item);
        }
        itemLabel_->setText("");
        itemLabel_->root()->visible = false;
        itemCountdown_ = 0;
        return;
    }
    itemLabel_->setText(product->desc);
    itemLabel_->root()->visible = true;
    itemCountdown_ = kItemBlinkFrames;
}

void GameHUD::hide() {
    if (pauseScreen_) {
        cleanupPauseScreen();
    }
    hudMovie_->play("hide");
    setButtonListener({pauseButton_.get()}, nullptr);
}

void GameHUD::update() {
    // Whatever was closed since the last frame: nothing of it is running any more.
    closed_.flush();
    hudMovie_->update();
    if (pauseScreen_) {
        pauseScreen_->movie->update();
    }
    if (itemCountdown_ >= 1) {
        const int c = --itemCountdown_;
        itemLabel_->root()->visible = c != 0 && c % kItemBlinkPeriod < kItemBlinkOn;
    }
}

void GameHUD::updateCounters(const RunStats& stats) {
    if (stats.seeds != shownSeeds_) {
        shownSeeds_ = stats.seeds;
        seedsLabel_->setNumber(shownSeeds_);
    }
    if (stats.partySize != shownParty_) {
        shownParty_ = stats.partySize;
        partyLabel_->setNumber(shownParty_);
    }
    shownFans_ = stats.fansGained;
}

void GameHUD::pause() {
    // Paused again before the last pause screen finished closing: that one goes first, so one
    // pause screen at most ever acts.
    if (pauseScreen_) {
        cleanupPauseScreen();
    }
    hudMovie_->play("hide");
    setButtonListener({pauseButton_.get()}, nullptr);
    buildPauseScreen();
    pauseScreen_->list->fill(MissionManager::currentMissions());
    Mako::NotificationCenter::addListener(this);
    itemLabel_->root()->visible = false;
    itemCountdown_ = 0;
}

void GameHUD::buildPauseScreen() {
    veil_->visible = true;
    pauseScreen_ = std::make_unique<PauseScreen>();
    PauseScreen& screen = *pauseScreen_;
    screen.movie = makeScreenMovie(kPauseMovie);
    screen.movie->listener = this;
    placeAtCentre(*screen.movie, kTabletPauseSpreadY);
    pauseLayer_->addChild(screen.movie->root);
    screen.movie->play("show");

    screen.resume = makeSlotButton(*screen.movie, kPauseMovie, kResumeSlot);
    screen.restart = makeSlotButton(*screen.movie, kPauseMovie, kRestartSlot);
    screen.exit = makeSlotButton(*screen.movie, kPauseMovie, kExitSlot);
    screen.missions = makeSlotButton(*screen.movie, kPauseMovie, kMissionsSlot);
    screen.setListener(this);

    screen.box.reset(Mako::createSprite("box_pause.png"));
    screen.box->centerAnchor();
    screen.box->y = kBoxY;
    screen.list = std::make_unique<AchievementList>(kListTextScale);
    screen.list->spacing = kListSpacing;
    Mako::Sprite* container = screen.list->container();
    container->x = kListX;
    container->y = kListY;
    container->scaleX = container->scaleY = kListScale;
    // The box and the list hang on the same slot: the box's right edge in the list's units. A box
    // without its picture leaves the texts at their scale.
    const Mako::Sprite& box = *screen.box;
    if (box.frameBox.w > 0.0f) {
        const float boxRight = box.x + box.frameBox.x + box.frameBox.w - kBoxTextInset;
        screen.list->setTextEnd((boxRight - kListX) / kListScale);
    }
    if (Mako::Sprite* slot = slotNode(*screen.movie, kPauseMovie, kBoxSlot)) {
        slot->addChild(screen.box.get());
        slot->addChild(container);
    }
}

void GameHUD::resume() {
    if (pauseScreen_) {
        // Its end takes the pause screen away.
        pauseScreen_->movie->play("hide");
    }
    Mako::NotificationCenter::removeListener(this);
    veil_->visible = false;
    hudMovie_->root->visible = true;
    hudMovie_->play("show");
    setButtonListener({pauseButton_.get()}, this);
    // The missions leave at once; only the buttons and the title play out.
    if (pauseScreen_) {
        pauseScreen_->box->visible = false;
        pauseScreen_->list->container()->visible = false;
    }
}

void GameHUD::cleanupPauseScreen() {
    if (!pauseScreen_) {
        return;
    }
    pauseScreen_->setListener(nullptr);
    pauseScreen_->movie->listener = nullptr;
    pauseScreen_->movie->root->removeFromParent();
    closed_.add(std::move(pauseScreen_));
}

void GameHUD::setPauseButtonsListener(Mako::IButtonListener* listener) {
    if (pauseScreen_) {
        pauseScreen_->setListener(listener);
    }
}

void GameHUD::onNotification(Mako::Notification notification) {
    if (notification.name == "closeMissionsInGame") {
        setPauseButtonsListener(this);
    }
}

void GameHUD::onButtonClick(Mako::Button* button) {
    Mako::playSound("sound_button", 1.0f, false);
    const PauseScreen* screen = pauseScreen_.get();
    const char* notification = nullptr;
    if (button == pauseButton_.get() || (screen != nullptr && button == screen->resume.get())) {
        notification = "togglePause";
    } else if (screen == nullptr) {
        return;
    } else if (button == screen->restart.get()) {
        notification = "gameRestart";
    } else if (button == screen->exit.get()) {
        veil_->visible = false;
        notification = "gameExit";
    } else if (button == screen->missions.get()) {
        // Inert while the missions screen is open over the pause screen.
        setPauseButtonsListener(nullptr);
        notification = "openMissionsInGame";
    } else {
        return;
    }
    // May close the pause screen: nothing of it is touched after the post.
    Mako::NotificationCenter::post(notification);
}

void GameHUD::onAnimationComplete(Mako::SkeletonMovie* movie, const std::string& animation) {
    if (animation != "hide") {
        return;
    }
    if (pauseScreen_ && movie == pauseScreen_->movie.get()) {
        cleanupPauseScreen();
    } else if (movie == hudMovie_.get()) {
        hudMovie_->root->visible = false;
    }
}

const Mako::SkeletonMovie* GameHUD::pauseMovie() const {
    return pauseScreen_ ? pauseScreen_->movie.get() : nullptr;
}

Mako::Button* GameHUD::resumeButton() const {
    return pauseScreen_ ? pauseScreen_->resume.get() : nullptr;
}

Mako::Button* GameHUD::restartButton() const {
    return pauseScreen_ ? pauseScreen_->restart.get() : nullptr;
}

Mako::Button* GameHUD::exitButton() const {
    return pauseScreen_ ? pauseScreen_->exit.get() : nullptr;
}

Mako::Button* GameHUD::missionsButton() const {
    return pauseScreen_ ? pauseScreen_->missions.get() : nullptr;
}

const Mako::Sprite* GameHUD::pauseBox() const {
    return pauseScreen_ ? pauseScreen_->box.get() : nullptr;
}

const AchievementList* GameHUD::missionList() const {
    return pauseScreen_ ? pauseScreen_->list.get() : nullptr;
}

}  // namespace Runa
