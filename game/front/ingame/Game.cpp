// The game session. Main thread only.
#include "game/front/ingame/Game.h"

#include "engine/audio/SoundChannel.h"
#include "engine/core/Log.h"
#include "engine/core/StringUtils.h"
#include "engine/math/MathUtils.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "game/front/ingame/GameHUD.h"
#include "game/front/ingame/ScreenGameOver.h"
#include "game/front/ingame/ScreenSpecial.h"
#include "game/front/widgets/ScreenMetrics.h"
#include "game/world/city/LevelTable.h"
#include "game/world/entity/Entity.h"
#include "game/world/entity/SkeletonMovieCatalog.h"
#include "game/world/progress/MissionManager.h"
#include "game/world/progress/PlayerStats.h"
#include "game/world/progress/ShopManager.h"
#include "game/world/stage/RunStats.h"
#include "game/world/stage/Stage.h"
#include "services/analytics/Analytics.h"

namespace Runa {

namespace {

// Level chunks a new stage loads per frame while it is prepared: a few milliseconds' work when a
// city is first played.
constexpr int kChunksPerPreparation = 1;

// The warning sign stands this far left of the right edge, above, at or below the middle as the
// hazard comes high, level or low.
constexpr float kWarningFromRight = 100.0f;
// These compare the hazard's centre y: a y of 300 is under 350, so the sign stands 130 above the
// middle; 600 is past 550, so it goes 150 below; anything from 350 to 550 leaves it at the middle.
constexpr float kWarningHighY = 350.0f;
constexpr float kWarningLowY = 550.0f;
constexpr float kWarningAbove = -130.0f;
constexpr float kWarningBelow = 150.0f;
// The sign blinks three frames on, three off.
constexpr int kWarningBlinkPeriod = 6;
constexpr int kWarningBlinkOn = 3;

// A roll of 0 to 40 of 0 to 100 gives the bottle glider.
constexpr int kBottleRollMax = 40;

// The player's total seeds past which every game over counts toward the coins mission.
constexpr int kCoinsMissionSeeds = 10000;

// Master volume while the pause screen is open; resume, gameOver and exitGame each set it back to
// 1.
constexpr float kPauseVolume = 0.25f;

// Any number outside 1 to 4, such as city_ of 0 before the first game, gives "all".
const char* cityId(int city) {
    switch (city) {
        case 1:
            return "rio";
        case 2:
            return "sp";
        case 3:
            return "brasilia";
        case 4:
            return "manaus";
        default:
            return "all";
    }
}

// startGame builds the "game" timed event's parameters from its argument and exitGame from city_,
// which startGame has set to the same city, so both calls name one event.
std::string cityParams(int city) {
    return Mako::formatString("id:%s", cityId(city));
}

}  // namespace

// Children added later are drawn over earlier ones, as the pause layer's placement below relies
// on: the stage layer comes first, so the fill, warning sign, HUD and screens all cover the stage.
Game::Game() {
    runStats_ = std::make_unique<RunStats>();
    runStats_->loadFansPerCity();

    root_ = std::make_unique<Mako::Sprite>();
    stageLayer_ = std::make_unique<Mako::Sprite>();
    root_->addChild(stageLayer_.get());

    // Black between games, under whatever screen is open.
    fill_ = std::make_unique<Mako::Sprite>();
    fill_->fillColor.setRGB(0);
    fill_->frameBox.w = screenWidth;
    fill_->frameBox.h = screenHeight;
    root_->addChild(fill_.get());

    // createSprite's result is taken over by the unique_ptr.
    warning_.reset(Mako::createSprite("warning.png"));
    warning_->visible = false;
    root_->addChild(warning_.get());

    // Every screen's movie comes from the catalogue.
    SkeletonMovieCatalog::registerAll();

    hud_ = std::make_unique<GameHUD>();
    root_->addChild(hud_->root());
    gameOver_ = std::make_unique<ScreenGameOver>();
    gameOver_->root()->x = screenWidth / 2;
    gameOver_->root()->y = screenHeight / 2;
    root_->addChild(gameOver_->root());
    special_ = std::make_unique<ScreenSpecial>();
    special_->root()->x = screenWidth / 2;
    special_->root()->y = screenHeight / 2;
    root_->addChild(special_->root());
    // A pause opened while a cut-in plays is drawn over it.
    root_->addChild(hud_->pauseLayer());

    alertSound_ = Mako::findSound("sound_alert");
    if (alertSound_ != nullptr) {
        Mako::setSoundVolume(alertSound_, 1.0f);
    } else {
        Mako::printLog("[Game] no sound \"sound_alert\": warnings are silent");
    }

    // Registered last, once every member exists; the destructor removes it before anything is
    // reset.
    Mako::NotificationCenter::addListener(this);
}

Game::~Game() {
    // Leaving the notification center first keeps notifications from reaching the game while its
    // members are reset; the stages go before the sprites and screens.
    Mako::NotificationCenter::removeListener(this);
    building_.reset();
    stage_.reset();
    special_.reset();
    gameOver_.reset();
    hud_.reset();
    warning_.reset();
    fill_.reset();
    stageLayer_.reset();
    root_.reset();
}

bool Game::startGame(int city) {
    // A restart keeps the city's stage; a new game builds it first, and goes no further when the
    // city's level cannot make a run.
    if (!stage_ && !buildStage(city)) {
        return false;
    }
    // The purchase waiting for a match is this one's; the item stays in use until the match ends.
    ShopManager::usePurchase();
    shakeCounter_ = 0;
    // Clears any shake offset left on the root from the last run.
    root_->x = root_->y = 0.0f;
    Analytics::logTimedEvent("game", cityParams(city));
    city_ = city;
    sessionActive_ = true;
    pausedByPlayer_ = false;
    heldByTutorial_ = false;
    gameRunning_ = true;
    warning_->visible = false;
    warningCounter_ = 0;
    cancelSpecial();
    hud_->show();
    fill_->visible = false;
    // resetRun calls stage_->start(), so it needs the stage the check above guarantees.
    resetRun();
    return true;
}

bool Game::prepareStage(int city) {
    if (stage_) {
        return true;
    }
    // Asking for another city drops the half-built stage and starts that city over.
    if (building_ && buildingCity_ != city) {
        building_.reset();
    }
    if (!building_) {
        const LevelDef* level = findLevelDef(city);
        if (level == nullptr) {
            // Reports done with building_ left empty; buildStage reads that empty pointer as "no
            // level".
            return true;
        }
        Mako::printLog("[Game] will create stage");
        building_ = std::make_unique<Stage>(*level, runStats_.get(), screenWidth, screenHeight,
                                            Stage::Stepwise{});
        buildingCity_ = city;
    }
    // Only one chunk per call, so a caller calling once a frame spreads the build over frames;
    // buildSome's result is passed on as prepareStage's.
    return building_->buildSome(kChunksPerPreparation);
}

bool Game::buildStage(int city) {
    // Finishes whatever prepareStage has already built instead of starting over, calling it until
    // it reports done.
    while (!prepareStage(city)) {
    }
    if (!building_) {
        Mako::printLog("[Game] no level for city %d: no game", city);
        return false;
    }
    // Moved out first, so building_ is empty afterwards whether or not the stage is kept; an
    // unplayable stage is destroyed on return.
    std::unique_ptr<Stage> stage = std::move(building_);
    if (!stage->playable()) {
        Mako::printLog("[Game] the level of city %d cannot make a run: no game", city);
        return false;
    }
    stage_ = std::move(stage);
    // The stage asks this lambda for runCovered each time; the game owns the stage and resets it
    // before its own members, so the captured pointer stays valid.
    stage_->setTouchCover([this] { return runCovered(); });
    Mako::printLog("[Game] stage created");
    hud_->updateCounters(*runStats_);
    stageLayer_->addChild(stage_->root());
    return true;
}

void Game::resetRun() {
    warning_->visible = false;
    warningCounter_ = 0;
    cancelSpecial();
    shakeCounter_ = 0;
    root_->x = root_->y = 0.0f;
    hud_->show();
    stage_->start();
    gameOver_->hide();
}

void Game::cancelSpecial() {
    // Only a cut-in still counting down is hidden; one that has played out was already hidden by
    // updateSpecialCountdown.
    if (specialCountdown_ > 0) {
        specialCountdown_ = 0;
        special_->hide();
    }
}

void Game::exitGame() {
    Analytics::endTimedEvent("game", cityParams(city_));
    gameOver_->hide();
    sessionActive_ = false;
    hud_->hide();
    fill_->visible = true;
    gameRunning_ = false;
    // A cut-in still holding the run ends with it: its special has no stage to start on.
    cancelSpecial();
    pausedByPlayer_ = false;
    heldByTutorial_ = false;
    // The stage's root leaves the layer before the stage is destroyed.
    if (stage_) {
        stage_->root()->removeFromParent();
        stage_.reset();
    }
    // A stage partly prepared for any city is dropped too.
    building_.reset();
    ShopManager::resetPurchases();
    PlayerStats::setEquippedItem(0);
    Mako::setMasterVolume(1.0f);
}

void Game::update() {
    // The shake runs even while the run is held.
    updateShake();
    if (stage_ && !paused()) {
        stage_->update();
    }
    hud_->update();
    if (stage_) {
        hud_->updateCounters(*runStats_);
    }
    gameOver_->update();
    // The cut-in waits under the pause screen where it was.
    if (!pausedByPlayer_) {
        special_->update();
    }
    updateWarning();
    updateSpecialCountdown();
}

void Game::updateShake() {
    if (shakeCounter_ < 1) {
        return;
    }
    // With kShakeFrames 20 the first frame gives c 19 and offsets within ±9.5, the last shaking
    // frame c 1 and ±0.5; at 0 the root is put back exactly.
    const int c = --shakeCounter_;
    if (c == 0) {
        root_->x = root_->y = 0.0f;
        return;
    }
    const float h = static_cast<float>(c) * 0.5f;
    root_->x = Mako::MathUtils::randomRange(-h, h);
    root_->y = Mako::MathUtils::randomRange(-h, h);
}

void Game::updateWarning() {
    if (warningCounter_ < 1) {
        return;
    }
    const int c = --warningCounter_;
    // With 40 frames: c 39 is off (39 % 6 = 3), 38 to 36 on, 35 to 33 off, and so on; at 0 the
    // sign is hidden.
    warning_->visible = c != 0 && c % kWarningBlinkPeriod < kWarningBlinkOn;
}

void Game::updateSpecialCountdown() {
    // The decrement happens only when the pause screen is closed and a countdown runs; the special
    // starts only on the frame it reaches 0.
    if (pausedByPlayer_ || specialCountdown_ < 1 || --specialCountdown_ != 0) {
        return;
    }
    special_->hide();
    // Only a run still going gets its special.
    if (stage_ && gameRunning_) {
        // 1 for the bottle glider, 0 otherwise, the same index given to useSpecial.
        stage_->startSpecial(specialIsBottle_ ? 1 : 0);
    }
}

void Game::activateSpecial() {
    if (!stage_ || !gameRunning_) {
        Mako::printLog("[Game] a special without a running stage is ignored");
        return;
    }
    // The float roll is truncated: 40.7 becomes 40 and gives the bottle, 41.2 becomes 41 and does
    // not.
    const int roll = static_cast<int>(Mako::MathUtils::randomRange(0.0f, 100.0f));
    specialIsBottle_ = roll <= kBottleRollMax;
    runStats_->useSpecial(specialIsBottle_ ? 1 : 0);
    special_->show(city_, specialIsBottle_);
    // While this counts down, paused() and runCovered() are both true.
    specialCountdown_ = kSpecialFrames;
}

void Game::showWarning(float y) {
    // A warning while one still blinks is dropped: no new position, no sound.
    if (warningCounter_ > 0) {
        return;
    }
    warningCounter_ = kWarningFrames;
    float dy = 0.0f;
    if (y < kWarningHighY) {
        dy = kWarningAbove;
    } else if (y > kWarningLowY) {
        dy = kWarningBelow;
    }
    warning_->x = screenWidth - kWarningFromRight;
    warning_->y = screenHeight / 2 + dy;
    warning_->visible = true;
    if (alertSound_ != nullptr) {
        Mako::playChannel(alertSound_);
    }
}

void Game::togglePause() {
    if (pausedByPlayer_) {
        resume();
    } else {
        pause();
    }
}

void Game::pause() {
    // Pausing twice logs and volumes nothing more.
    if (pausedByPlayer_) {
        return;
    }
    pausedByPlayer_ = true;
    Analytics::logEvent("game_pause");
    hud_->pause();
    Mako::setMasterVolume(kPauseVolume);
}

void Game::resume() {
    if (!pausedByPlayer_) {
        return;
    }
    pausedByPlayer_ = false;
    Analytics::logEvent("game_resume");
    hud_->resume();
    Mako::setMasterVolume(1.0f);
}

void Game::gameOver() {
    Mako::playSound("sound_gameover", 1.0f, false);
    gameRunning_ = false;
    cancelSpecial();
    // The one score check of the run: it raises the score missions.
    const int score = runStats_->checkScore();
    Analytics::logEvent("gameOver", Mako::formatString("id:%s,score:%i", cityId(city_), score));
    PlayerStats::setScore(city_, score);
    PlayerStats::addFruits(runStats_->seeds);
    PlayerStats::addFans(runStats_->fansGained);
    // Strictly past, after this run's seeds are added: a total of exactly 10000 does not count.
    if (PlayerStats::getTotalFruits() > kCoinsMissionSeeds) {
        MissionManager::increase("earn_coins");
    }
    hud_->hide();
    gameOver_->show(*runStats_, score);
    runStats_->saveFansPerCity();
    ShopManager::resetPurchases();
    PlayerStats::setEquippedItem(0);
    Mako::setMasterVolume(1.0f);
    PlayerStats::syncUser();
}

void Game::onNotification(Mako::Notification notification) {
    const std::string& name = notification.name;
    if (name == "togglePause") {
        togglePause();
    } else if (name == "resumeTutorial") {
        heldByTutorial_ = false;
    } else if (name == "pauseTutorial") {
        heldByTutorial_ = true;
    } else if (name == "gameOver") {
        gameOver();
    } else if (name == "gameRestart") {
        // startGame clears pausedByPlayer_ directly without touching the HUD or volume, so resume
        // comes first to close the pause screen and restore the volume.
        resume();
        Analytics::logEvent("game_restart");
        // The stage is kept, so startGame only resets the run.
        startGame(city_);
    } else if (name == "gameExit") {
        Analytics::logEvent("game_exit");
        // exitGame is not called here.
        Mako::NotificationCenter::post("openIntro");
    } else if (name == "showWarning") {
        if (notification.object != nullptr) {
            // The object is taken as an Entity; its box's centre y picks the sign's height.
            showWarning(static_cast<const Entity*>(notification.object)->box.centerY());
        }
    } else if (name == "activateSpecial") {
        activateSpecial();
    } else if (name == "liberateNewHero") {
        if (stage_ && notification.object != nullptr) {
            stage_->liberateNewHero(static_cast<Entity*>(notification.object));
        }
    } else if (name == "liberateIndianHero") {
        if (stage_) {
            // The object goes on as it is, null included.
            stage_->liberateIndianHero(notification.object);
        }
    } else if (name == "applicationWillResignActive") {
        // A game already over is not paused.
        if (gameRunning_) {
            pause();
        }
    } else if (name == "earthquake") {
        // Restarts the full shake even while one is running.
        shakeCounter_ = kShakeFrames;
    }
}

}  // namespace Runa
