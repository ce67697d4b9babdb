// The shop screen. Main thread only.
#include "game/front/screens/Shop.h"

#include "engine/core/Log.h"
#include "engine/core/NotificationCenter.h"
#include "engine/input/Input.h"
#include "engine/resources/Params.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/text/BitmapText.h"
#include "engine/text/Font.h"
#include "game/front/screens/ProductList.h"
#include "game/front/screens/ProductRow.h"
#include "game/front/widgets/ScreenMetrics.h"
#include "game/front/widgets/ScreenMovie.h"
#include "game/front/widgets/ScreenWords.h"
#include "game/world/progress/PlayerStats.h"
#include "game/world/progress/ShopManager.h"
#include "services/analytics/Analytics.h"

namespace Runa {

namespace {

constexpr float kListTop = 100.0f;
// The rows' pictures span from the item icon's left end (458 left of the list's middle) to the go
// button's right end (427 right of it): moved right by half the difference, they stand in the
// middle of their panel.
constexpr float kListX = 16.0f;
// The movie's slot whose plate carries the credits.
constexpr std::size_t kMoneySlot = 4;
// On the plate: the icon's centre from its left end, the credits' end from its right end, and
// the least room between the icon and the credits.
constexpr float kPlateIconInset = 30.0f;
constexpr float kPlateTextInset = 18.0f;
constexpr float kIconGap = 8.0f;
// The credits' scale on the plate; a 4:3 screen's movie is drawn at three quarters, and its
// credits at half the size of a wide screen's.
constexpr float kMoneyScale = 1.0f;
constexpr float kTabletMoneyScale = 0.5f / 0.75f;
constexpr float kAdviceScale = 0.4f;
// The line under the advice.
constexpr float kDividerBelowAdvice = 22.0f;
constexpr float kDividerScaleY = 0.5f;
constexpr float kRowShrink = 0.2f;

}  // namespace

Shop::Shop()
    : ListScreen("shop", static_cast<int>(ShopManager::products().size())),
      list_(std::make_unique<ProductList>(listTextScale())) {
    list_->spacing = ListScroll::kRowSpacing;
    list_->top = kListTop;
    list_->fill(ShopManager::products());
    hangList(*list_->container(), kListX);
    fitRowsToPanel(kListTop);
    buildLabels();
}

void Shop::buildLabels() {
    Mako::Font* small = Mako::Font::get("small");
    buildCredits(small);

    advice_ = std::make_unique<Mako::BitmapText>(small);
    Mako::Sprite* advice = advice_->root();
    advice->y = -screenHeight / 2 + 136;
    advice->scaleX = advice->scaleY = kAdviceScale;
    advice_->setAlignment(Mako::TextAlignment::Centre);
    advice_->setText(ScreenWords::text(ScreenWords::kShopAdvice));

    divider_.reset(Mako::createSprite("divisionLine.png"));
    divider_->centerAnchor();
    divider_->y = advice->y + kDividerBelowAdvice;
    divider_->scaleY = kDividerScaleY;

    for (Mako::Sprite* node : {advice, divider_.get()}) {
        root()->addChild(node);
    }
}

void Shop::buildCredits(Mako::Font* font) {
    money_ = std::make_unique<Mako::BitmapText>(font);
    money_->setAlignment(Mako::TextAlignment::Right);
    currencyIcon_.reset(Mako::createSprite("interfaceLevelselect_IconTivara.png"));
    currencyIcon_->centerAnchor();
    if (Mako::Sprite* plate = slotNode(movie(), "shop", kMoneySlot)) {
        plate->addChild(currencyIcon_.get());
        plate->addChild(money_->root());
    }
}

// The credits end at the plate's right end and grow leftwards, towards the icon at its left end,
// shrinking when they would reach it. The plate gets its picture while the opening animation
// plays: until then nothing is placed.
void Shop::placeCredits() {
    const Mako::Sprite* plate = money_->root()->parent();
    if (plate == nullptr || plate->frameBox.w <= 0.0f) {
        return;
    }
    const Mako::Rect& box = plate->frameBox;
    currencyIcon_->x = box.x + kPlateIconInset;
    money_->root()->x = box.x + box.w - kPlateTextInset;
    const float room =
        money_->root()->x - (currencyIcon_->x + currencyIcon_->frameBox.w / 2 + kIconGap);
    fitLabel(*money_, isTabletAspect ? kTabletMoneyScale : kMoneyScale, room);
}

Shop::~Shop() {
    Mako::printLog("[Shop] Shop dispose");
    list_->container()->removeFromParent();
    divider_.reset();
    currencyIcon_.reset();
    money_.reset();
    advice_.reset();
    list_.reset();
}

void Shop::show() {
    Analytics::logTimedEvent("shop");
    open();
    rowsAct_ = true;
    refreshRows();
    placeRows();
    showCredits();
}

void Shop::hide() {
    Analytics::endTimedEvent("shop");
    rowsAct_ = false;
    setRowListeners(nullptr);
    PlayerStats::syncUser();
    close();
}

void Shop::refreshRows() {
    list_->refreshAll();
}

void Shop::placeRows() {
    placeCredits();
    const auto& rows = list_->rows();
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
        ProductRow& r = **row;
        Mako::Sprite* container = r.container();
        const RowPlacement placement = scroll().placeRow(container->y);
        if (placement.beyondLimit) {
            container->visible = false;
        } else {
            // The icons fade, the texts and plates stay: the row only shrinks away, inside the
            // panel (a turned row would swing its far end out of it).
            const float g = placement.fade;
            r.currencyIcon()->color.setAlpha(1.0f - g);
            r.itemIcon()->color.setAlpha(1.0f - g);
            container->scaleX = container->scaleY = 1.0f - kRowShrink * g;
            r.fade = g;
            container->visible = g != 1.0f;
        }
        // A hidden row's plate keeps its own visibility and the corners of its last drawing: only
        // the listener keeps a tap from buying a product out of sight.
        Mako::IButtonListener* listener = rowsAct_ && container->visible ? this : nullptr;
        r.buyButton().listener = listener;
        r.goButton().listener = listener;
    }
}

void Shop::setRowListeners(Mako::IButtonListener* listener) {
    for (const auto& row : list_->rows()) {
        row->buyButton().listener = listener;
        row->goButton().listener = listener;
    }
}

void Shop::showCredits() {
    money_->setNumber(PlayerStats::getCredits());
    placeCredits();
}

void Shop::openLevelSelectFromShop() {
    Mako::NotificationCenter::post("openLevelSelect");
}

void Shop::onButtonClick(Mako::Button* button) {
    Mako::Button* back = backButton();
    // Until the screen has opened, and once back was clicked, nothing acts.
    if (back == nullptr || back->listener == nullptr) {
        return;
    }
    if (button == back) {
        back->listener = nullptr;
        rowsAct_ = false;
        setRowListeners(nullptr);
        Analytics::logEvent("shop_back");
        // May close this screen: nothing of it is touched after the post.
        Mako::NotificationCenter::post("openIntro");
        return;
    }
    if (button == resetButton()) {
        // Clearing the purchases keeps the item in use and pays nothing back.
        if (Mako::Params::getBool("debug")) {
            ShopManager::resetPurchases();
            refreshRows();
            showCredits();
        }
        return;
    }
    if (button->listener == nullptr || Mako::Input::lastTouchX < kRowTapMinX) {
        return;
    }
    for (const auto& row : list_->rows()) {
        if (button == &row->goButton()) {
            // May close this screen: nothing of it is touched after the post.
            openLevelSelectFromShop();
            return;
        }
        if (button == &row->buyButton()) {
            ShopManager::buy(row->id());
            refreshRows();
            showCredits();
            return;
        }
    }
}

}  // namespace Runa
