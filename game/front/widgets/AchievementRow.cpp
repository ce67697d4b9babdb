// One mission on screen. Main thread only.
#include "game/front/widgets/AchievementRow.h"

#include "engine/input/Button.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/text/BitmapText.h"
#include "engine/text/Font.h"
#include "game/front/widgets/ScreenMetrics.h"
#include "game/world/progress/MissionManager.h"

namespace Runa {

namespace {
constexpr const char* kOpenIcon = "iconCheckOff";
// The label starts this far right of the icon's edge.
constexpr float kLabelGap = 5.0f;
constexpr float kOpenLabelAlpha = 0.75f;
constexpr float kFadeShrink = 0.2f;
constexpr int kMissionsPerPage = 20;
}  // namespace

const char* medalForMission(int index) {
    switch (index / kMissionsPerPage) {
        case 0:
            return "iconMedalBrass";
        case 1:
            return "iconMedalSilver";
        default:
            return "iconMedalGold";
    }
}

AchievementRow::AchievementRow(const std::string& id, float textScale)
    : id_(id),
      container_(std::make_unique<Mako::Sprite>()),
      icon_(Mako::createSprite(kOpenIcon)),
      label_(std::make_unique<Mako::BitmapText>(Mako::Font::get("small"))),
      textScale_(textScale) {
    const Mission* mission = MissionManager::get(id_);
    icon_->centerAnchor();
    container_->addChild(icon_.get());
    Mako::Sprite* text = label_->root();
    text->x = icon_->frameBox.w * 0.5f + kLabelGap;
    text->scaleX = text->scaleY = textScale;
    container_->addChild(text);
    medalName_ = medalForMission(mission != nullptr ? mission->index : 0);
    button_ = std::make_unique<Mako::Button>(icon_.get());
    button_->userData = this;
    label_->setText(mission != nullptr ? mission->desc : "");
    refresh();
}

AchievementRow::~AchievementRow() {
    button_.reset();
    label_.reset();
    icon_.reset();
    container_.reset();
}

void AchievementRow::refresh() {
    achieved_ = MissionManager::isAchieved(id_);
    Mako::setFrame(icon_.get(), achieved_ ? medalName_ : kOpenIcon);
    // The medals and the check box differ in size.
    icon_->centerAnchor();
    setFade(fade_);
}

void AchievementRow::setTextRoom(float width) {
    // fitLabel measures the text's advance, but the small font's letters overlap and the last
    // one's picture reaches past it: the room narrows in the same proportion, so that the glyphs
    // themselves end within it.
    const float advance = label_->totalWidth();
    float reach = 0.0f;
    if (!label_->glyphNodes().empty()) {
        const Mako::Sprite& last = *label_->glyphNodes().back();
        reach = last.x + last.frameBox.x + last.frameBox.w;
    }
    fitLabel(*label_, textScale_, reach > advance ? width * advance / reach : width);
}

void AchievementRow::setFade(float fade) {
    const float shown = 1.0f - fade;
    label_->root()->color.setAlpha(achieved_ ? shown : shown * kOpenLabelAlpha);
    icon_->color.setAlpha(shown);
    // Shrinking, never turning: a turned row would swing its far end out of its list's panel.
    container_->scaleX = container_->scaleY = 1.0f - kFadeShrink * fade;
    fade_ = fade;
    container_->visible = fade != 1.0f;
}

}  // namespace Runa
