// One product on the shop screen. Main thread only.
#include "game/front/screens/ProductRow.h"

#include <algorithm>

#include "engine/core/StringUtils.h"
#include "engine/input/Button.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/text/BitmapText.h"
#include "engine/text/Font.h"
#include "game/world/progress/ShopManager.h"

namespace Runa {

namespace {

// Where the row's pieces stand against the row's origin.
constexpr float kItemIconX = -122.0f;
constexpr float kDescriptionX = -70.0f;
constexpr float kCurrencyIconX = 580.0f;
constexpr float kCheckX = 600.0f;
constexpr float kBaseX = 620.0f;
constexpr float kPriceX = 640.0f;
constexpr float kGoX = 690.0f;
// The line between this row and the next.
constexpr float kDividerX = 300.0f;
constexpr float kDividerY = 50.0f;
constexpr float kDividerScaleY = 0.5f;
// Room kept between the description and the price plate or the check mark.
constexpr float kDescriptionGap = 10.0f;

std::unique_ptr<Mako::Sprite> centredSprite(const std::string& frame, float x) {
    std::unique_ptr<Mako::Sprite> sprite(Mako::createSprite(frame));
    sprite->centerAnchor();
    sprite->x = x;
    return sprite;
}

std::unique_ptr<Mako::BitmapText> rowLabel(float x, float textScale) {
    auto label = std::make_unique<Mako::BitmapText>(Mako::Font::get("small"));
    label->root()->x = x;
    label->root()->scaleX = label->root()->scaleY = textScale;
    return label;
}

}  // namespace

ProductRow::ProductRow(const std::string& id, float textScale)
    : id_(id), container_(std::make_unique<Mako::Sprite>()) {
    const Product* product = ShopManager::get(id_);
    // Each item number has its own badge.
    itemIcon_ =
        product != nullptr
            ? centredSprite(Mako::formatString("ui_item%02d.png", product->index), kItemIconX)
            : std::make_unique<Mako::Sprite>();
    base_ = centredSprite("baseScore.png", kBaseX);
    currencyIcon_ = centredSprite("interfaceLevelselect_IconTivara.png", kCurrencyIconX);
    check_ = centredSprite("check.png", kCheckX);
    description_ = rowLabel(kDescriptionX, textScale);
    price_ = rowLabel(kPriceX, textScale);
    price_->setAlignment(Mako::TextAlignment::Centre);
    divider_ = centredSprite("divisionLine.png", kDividerX);
    divider_->y = kDividerY;
    divider_->scaleY = kDividerScaleY;
    go_ = centredSprite("btngo.png", kGoX);
    go_->visible = false;

    for (Mako::Sprite* node : {itemIcon_.get(), base_.get(), currencyIcon_.get(), check_.get(),
                               description_->root(), price_->root(), divider_.get(), go_.get()}) {
        container_->addChild(node);
    }
    buy_ = std::make_unique<Mako::Button>(base_.get());
    buy_->userData = this;
    goButton_ = std::make_unique<Mako::Button>(go_.get());
    if (product != nullptr) {
        description_->setText(product->desc);
        price_->setNumber(product->price);
    }
    fitDescription(textScale);
    refresh();
}

// A long description is drawn smaller rather than under the price: the larger text of a 4:3
// screen leaves some translations too little room.
void ProductRow::fitDescription(float textScale) {
    const float right =
        std::min({base_->x + base_->frameBox.x, currencyIcon_->x + currencyIcon_->frameBox.x,
                  check_->x + check_->frameBox.x}) -
        kDescriptionGap;
    const float room = right - description_->root()->x;
    const float width = description_->totalWidth();
    if (width * textScale > room && width > 0.0f) {
        description_->root()->scaleX = description_->root()->scaleY = room / width;
    }
}

// The members go in reverse order: the buttons before the nodes they press, the labels and
// pictures before the container they hang on.
ProductRow::~ProductRow() = default;

void ProductRow::refresh() {
    const bool bought = ShopManager::isPurchased(id_);
    base_->visible = !bought;
    price_->root()->visible = !bought;
    currencyIcon_->visible = !bought;
    check_->visible = bought;
    go_->visible = bought;
    currencyIcon_->color.setAlpha(1.0f);
    itemIcon_->color.setAlpha(1.0f);
    container_->scaleX = container_->scaleY = 1.0f;
    container_->rotation = 0.0f;
    container_->visible = true;
    fade = 0.0f;
}

}  // namespace Runa
