// The shop screen: the power-ups that last one match as a column of rows dragged with a finger
// and carried on by inertia, the player's credits, a line of advice and a back button. A tap on a
// price buys the product; a bought product shows a check mark and a go button that leads to the
// city selection. With the "debug" setting the reset button clears every purchase. Main thread
// only.
#pragma once

#include <memory>

#include "game/front/widgets/ListScreen.h"

namespace Mako {
class BitmapText;
class Font;
class Sprite;
}  // namespace Mako

namespace Runa {

class ProductList;

// The screen tells what the player chose by posting "openIntro" (back, after the analytics event
// "shop_back") or "openLevelSelect" (a bought product's go button), each with no object or text.
// Purchases are saved as they are made; hiding the screen saves the player's record (and syncs
// it when logged in).
//
// Life as every list screen's (ListScreen).
class Shop final : public ListScreen {
  public:
    // A tap on a row acts only when released at least this far from the view's left edge, in
    // view points: a finger resting on the screen's edge while dragging buys nothing.
    static constexpr float kRowTapMinX = 200.0f;

    // Builds the screen, hidden, from the catalogue's movie "shop" and the product list; what the
    // movie's file lacks is left out with a log line.
    Shop();
    // Deletes the divider, the currency icon, the labels and the list, then what every list
    // screen has.
    ~Shop() override;

    // Opens the screen at the top of the list with the purchases and credits read again; clicks
    // act once the opening animation has ended.
    void show();
    // Ends the screen's activity and saves the player's record. Nothing is hidden (the screen is
    // deleted right after).
    void hide();
    // Every row's purchase read again.
    void refreshRows();
    // Posts "openLevelSelect".
    void openLevelSelectFromShop();

    void onButtonClick(Mako::Button* button) override;

    const ProductList& list() const { return *list_; }
    const Mako::BitmapText& moneyLabel() const { return *money_; }
    const Mako::BitmapText& adviceLabel() const { return *advice_; }
    Mako::Sprite* currencyIcon() const { return currencyIcon_.get(); }
    Mako::Sprite* divider() const { return divider_.get(); }

  private:
    void buildLabels();
    void buildCredits(Mako::Font* font);
    // The credits on their plate, then the rows: the icons fade and the row shrinks; a row out of
    // sight loses its buttons' listener and gets it back, while the rows act, once in sight again.
    void placeRows() override;
    void placeCredits();
    void setRowListeners(Mako::IButtonListener* listener);
    void showCredits();

    // Row clicks act: from show until back or hide.
    bool rowsAct_ = false;
    std::unique_ptr<Mako::BitmapText> money_;
    std::unique_ptr<Mako::BitmapText> advice_;
    std::unique_ptr<Mako::Sprite> currencyIcon_;
    std::unique_ptr<Mako::Sprite> divider_;
    std::unique_ptr<ProductList> list_;
};

}  // namespace Runa
