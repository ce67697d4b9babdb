// The missions screen. Main thread only.
#include "game/front/screens/Missions.h"

#include "engine/core/Log.h"
#include "engine/core/NotificationCenter.h"
#include "engine/resources/Params.h"
#include "engine/scene/Sprite.h"
#include "engine/text/BitmapText.h"
#include "engine/text/Font.h"
#include "game/front/widgets/AchievementList.h"
#include "game/front/widgets/AchievementRow.h"
#include "game/front/widgets/ScreenMetrics.h"
#include "game/front/widgets/ScreenWords.h"
#include "game/world/progress/MissionManager.h"
#include "game/world/progress/PlayerStats.h"
#include "services/analytics/Analytics.h"

namespace Runa {

namespace {

// The first row's y, given both to the list and to fitRowsToPanel.
constexpr float kListTop = 50.0f;
constexpr float kCounterScale = 0.65f;
constexpr float kTabletCounterScale = 0.5f;

// A mission counts once its count reaches its target; a count past the target counts too.
int achievedCount() {
    int achieved = 0;
    for (const Mission* mission : MissionManager::missions()) {
        if (mission->count >= mission->target) {
            ++achieved;
        }
    }
    return achieved;
}

}  // namespace

Missions::Missions()
    : ListScreen("missions", static_cast<int>(MissionManager::missions().size())),
      counter_(std::make_unique<Mako::BitmapText>(Mako::Font::get("small"))),
      list_(std::make_unique<AchievementList>(listTextScale())) {
    // Rows are spaced as the scroll expects them.
    list_->spacing = ListScroll::kRowSpacing;
    list_->top = kListTop;
    list_->fill(MissionManager::missions());
    // In the middle of the panel on every screen's shape.
    hangList(*list_->container(), 0.0f);
    fitRowsToPanel(kListTop);

    Mako::Sprite* counter = counter_->root();
    // A 4:3 screen puts the counter 40 units further right and at a y 10 greater, and draws it at
    // 0.5 rather than 0.65.
    if (isTabletAspect) {
        counter->x = screenWidth / 2 - 160;
        counter->y = -screenHeight / 2 + 70;
        counter->scaleX = counter->scaleY = kTabletCounterScale;
    } else {
        counter->x = screenWidth / 2 - 200;
        counter->y = -screenHeight / 2 + 60;
        counter->scaleX = counter->scaleY = kCounterScale;
    }
    root()->addChild(counter);
    // Written once: show and the debug clicks that achieve or reset missions leave it as it is.
    counter_->setText(
        ScreenWords::text(ScreenWords::kMissionsDone,
                          {achievedCount(), static_cast<int>(MissionManager::missions().size())}));
}

Missions::~Missions() {
    Mako::printLog("[Missions] Missions dispose");
    // The container is taken out of the tree hangList put it in before the list that owns it is
    // deleted.
    list_->container()->removeFromParent();
    counter_.reset();
    list_.reset();
}

void Missions::show() {
    Analytics::logTimedEvent("missions");
    open();
    list_->refreshAll();
    // Rows act only with "debug"; placeRows then gives the rows in sight their listener at once.
    rowsAct_ = Mako::Params::getBool("debug");
    placeRows();
}

void Missions::hide() {
    Analytics::endTimedEvent("missions");
    // Cleared before the listeners, so that a later placeRows does not give them back.
    rowsAct_ = false;
    setRowListeners(nullptr);
    PlayerStats::syncUser();
    close();
}

void Missions::placeRows() {
    // The panel has its picture only from the movie's first step on, after the rows were made.
    if (const std::optional<float> right = panelRight()) {
        list_->setTextEnd(*right);
    }
    const auto& rows = list_->rows();
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
        AchievementRow& r = **row;
        const RowPlacement placement = scroll().placeRow(r.container()->y);
        // A row past the scroll limit is hidden; rows within it get the scroll's fade instead.
        if (placement.beyondLimit) {
            r.container()->visible = false;
        } else {
            r.setFade(placement.fade);
        }
        // A hidden row's icon keeps its own visibility and the corners of its last drawing: only
        // the listener keeps a click from achieving a mission out of sight.
        r.button().listener = rowsAct_ && r.container()->visible ? this : nullptr;
    }
}

void Missions::setRowListeners(Mako::IButtonListener* listener) {
    for (const auto& row : list_->rows()) {
        row->button().listener = listener;
    }
}

void Missions::onButtonClick(Mako::Button* button) {
    if (button == backButton()) {
        Analytics::logEvent("missions_back");
        // May close this screen: nothing of it is touched after the post.
        Mako::NotificationCenter::post(inGame ? "closeMissionsInGame" : "openIntro");
        return;
    }
    // Without "debug" only back acts, and row and reset clicks end here.
    if (!Mako::Params::getBool("debug")) {
        return;
    }
    if (button == resetButton()) {
        // Every mission is reset, then every row is read again.
        MissionManager::resetAll();
        list_->refreshAll();
        return;
    }
    // The clicked row is found by its button; a click that matches no row does nothing.
    for (const auto& row : list_->rows()) {
        if (&row->button() == button) {
            MissionManager::achieve(row->id());
            row->refresh();
            return;
        }
    }
}

}  // namespace Runa
