// One product on the shop screen: its icon and description, and either its price on a plate that
// buys it, or, once bought, a check mark and a go button that leads to the city selection.
// Main thread only.
#pragma once

#include <memory>
#include <string>

namespace Mako {
class BitmapText;
class Button;
class Sprite;
}  // namespace Mako

namespace Runa {

// The owner adds container() where the row belongs. The row owns its nodes even while they hang
// in the owner's tree: delete the row before that tree. The buy button (on the price plate)
// points back at the row through its user data; the go button's user data is null. Both are made
// without a listener.
class ProductRow {
  public:
    // The row of the product `id`, its texts drawn in the small font at `textScale` (a
    // description too long for the room before the price drawn smaller). An id the
    // product list does not know gives a row without description, price or icon (and a log
    // line).
    ProductRow(const std::string& id, float textScale);
    // Deletes the buttons and the labels, then takes every node out of its parent and deletes it.
    ~ProductRow();
    ProductRow(const ProductRow&) = delete;
    ProductRow& operator=(const ProductRow&) = delete;

    // Reads the purchase again: bought shows the check mark and the go button, not bought the
    // plate, the price and the currency icon. The row is put back upright and unfaded.
    void refresh();

    const std::string& id() const { return id_; }
    Mako::Sprite* container() const { return container_.get(); }
    Mako::Sprite* itemIcon() const { return itemIcon_.get(); }
    Mako::Sprite* base() const { return base_.get(); }
    Mako::Sprite* currencyIcon() const { return currencyIcon_.get(); }
    Mako::Sprite* check() const { return check_.get(); }
    Mako::Sprite* divider() const { return divider_.get(); }
    Mako::Sprite* go() const { return go_.get(); }
    Mako::BitmapText& description() const { return *description_; }
    Mako::BitmapText& price() const { return *price_; }
    Mako::Button& buyButton() const { return *buy_; }
    Mako::Button& goButton() const { return *goButton_; }

    // How far the row has scrolled past the list's top: 0 in the list, 1 gone. Set by the shop.
    float fade = 0.0f;

  private:
    void fitDescription(float textScale);

    std::string id_;
    std::unique_ptr<Mako::Sprite> container_;
    std::unique_ptr<Mako::Sprite> itemIcon_;
    std::unique_ptr<Mako::Sprite> base_;
    std::unique_ptr<Mako::Sprite> currencyIcon_;
    std::unique_ptr<Mako::Sprite> check_;
    std::unique_ptr<Mako::Sprite> divider_;
    std::unique_ptr<Mako::Sprite> go_;
    std::unique_ptr<Mako::BitmapText> description_;
    std::unique_ptr<Mako::BitmapText> price_;
    std::unique_ptr<Mako::Button> buy_;
    std::unique_ptr<Mako::Button> goButton_;
};

}  // namespace Runa
