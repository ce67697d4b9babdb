// A column of mission rows. Main thread only.
#include "game/front/widgets/AchievementList.h"

#include "engine/scene/Sprite.h"
#include "engine/text/BitmapText.h"
#include "game/front/widgets/AchievementRow.h"
#include "game/world/progress/MissionManager.h"

namespace Runa {

namespace {
constexpr float kRowX = -300.0f;
}  // namespace

AchievementList::AchievementList(float textScale)
    : container_(std::make_unique<Mako::Sprite>()), textScale_(textScale) {}

// The rows go first: each row's destructor takes its nodes out of their parent, which is this
// container, so the container must still exist then.
AchievementList::~AchievementList() {
    clear();
    container_.reset();
}

void AchievementList::fill(const std::vector<Mission*>& missions) {
    // Row positions count only rows already made, so a null mission leaves no gap: with top 0,
    // spacing 100 and missions {a, null, b}, b sits at y 100.
    clear();
    for (const Mission* mission : missions) {
        if (mission == nullptr) {
            continue;
        }
        auto row = std::make_unique<AchievementRow>(mission->id, textScale_);
        Mako::Sprite* node = row->container();
        node->x = kRowX;
        node->y = top + static_cast<float>(rows_.size()) * spacing;
        container_->addChild(node);
        fitText(*row);
        rows_.push_back(std::move(row));
    }
}

void AchievementList::clear() {
    rows_.clear();
}

void AchievementList::refreshAll() {
    for (const std::unique_ptr<AchievementRow>& row : rows_) {
        row->refresh();
    }
}

void AchievementList::setTextEnd(float x) {
    // The missions screen tells it every frame: the rows are fitted again only when it moves.
    if (textEnd_ == x) {
        return;
    }
    textEnd_ = x;
    for (const std::unique_ptr<AchievementRow>& row : rows_) {
        fitText(*row);
    }
}

void AchievementList::fitText(AchievementRow& row) const {
    // With no text end set yet, the row keeps its text scale.
    if (textEnd_) {
        // The room is measured from where the label starts: a text end of 500, a row at x -300 and
        // a label at x 30 inside it give 770.
        row.setTextRoom(*textEnd_ - row.container()->x - row.label().root()->x);
    }
}

}  // namespace Runa
