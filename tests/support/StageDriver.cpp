// The running game's part around a stage, headless. Test and tool threads.
#include "tests/support/StageDriver.h"

#include "engine/input/Input.h"
#include "engine/math/MathUtils.h"
#include "tests/support/PinnedSeams.h"

namespace MakoTest {

// Copies only the kind of each queued entry, keeping the queue's order.
std::vector<Runa::JumpInput> queuedTouches(const Runa::Hero& hero) {
    std::vector<Runa::JumpInput> kinds;
    for (const Runa::JumpQueueEntry& entry : hero.jumpQueue()) {
        kinds.push_back(entry.kind);
    }
    return kinds;
}

// The stage is built before the listener is added, so every notification handled here finds a
// stage.
StageDriver::StageDriver(const Runa::LevelDef& levelDef, Runa::RunStats& runStats,
                         float screenWidth, float screenHeight)
    : stage_(std::make_unique<Runa::Stage>(levelDef, &runStats, screenWidth, screenHeight)) {
    Mako::NotificationCenter::addListener(this);
}

// The listener is removed before the stage is destroyed, so no notification raised in teardown
// reaches a stage that is gone.
StageDriver::~StageDriver() {
    Mako::NotificationCenter::removeListener(this);
    stage_.reset();
}

void StageDriver::start() {
    tutorialHeld_ = false;
    cutInLeft_ = 0;
    stage_->start();
}

// The touch given since the last frame is dispatched first, then the clock ticks, then the stage
// updates.
void StageDriver::frame() {
    Mako::Input::dispatchPending();
    if (seams != nullptr) {
        seams->tick();
    }
    if (!held()) {
        stage_->update();
    }
    // held() is checked before the countdown. After activateSpecial sets 60, the stage skips 60
    // updates, and the special starts on the frame where the count reaches 0.
    if (cutInLeft_ > 0 && --cutInLeft_ == 0) {
        ++specialsStarted_;
        stage_->startSpecial(pendingBottle_ ? 1 : 0);
    }
}

void StageDriver::frames(int count) {
    for (int i = 0; i < count; ++i) {
        frame();
    }
}

// x is fixed at 480. The press reaches the stage only when the next frame dispatches it.
void StageDriver::press(float y) {
    Mako::TouchList touches;
    touches.primary.x = 480.0f;
    touches.primary.y = y;
    touches.touches.push_back(touches.primary);
    Mako::Input::handleTouchesBegan(touches);
}

void StageDriver::release() {
    Mako::TouchList touches;
    touches.primary.x = 480.0f;
    // The release always lands at (480, 300), whatever y the press used.
    touches.primary.y = 300.0f;
    touches.primary.phase = Mako::TouchPhase::Ended;
    touches.touches.push_back(touches.primary);
    Mako::Input::handleTouchesEnded(touches);
}

void StageDriver::tap() {
    press();
    frame();
    release();
    frame();
}

void StageDriver::onNotification(Mako::Notification notification) {
    heard_.push_back(notification.name);
    const std::string& name = notification.name;
    if (name == "gameOver") {
        ++gameOvers_;
    } else if (name == "liberateNewHero") {
        stage_->liberateNewHero(static_cast<Runa::Entity*>(notification.object));
    } else if (name == "liberateIndianHero") {
        stage_->liberateIndianHero(notification.object);
    } else if (name == "activateSpecial") {
        // The running game's roll: a whole number 0 to 99 of which 0 to 40 choose the glider.
        const int roll = static_cast<int>(Mako::MathUtils::randomRange(0.0f, 100.0f));
        pendingBottle_ = bottle.value_or(roll <= 40);
        // The special is counted in the run's stats right away, while its start waits for the
        // cut-in.
        stage_->runStats()->useSpecial(pendingBottle_ ? 1 : 0);
        cutInLeft_ = kCutInFrames;
    } else if (name == "pauseTutorial") {
        tutorialHeld_ = true;
    } else if (name == "resumeTutorial") {
        tutorialHeld_ = false;
    }
}

}  // namespace MakoTest
