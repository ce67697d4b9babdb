// The shop's column of product rows. Main thread only.
#include "game/front/screens/ProductList.h"

#include "engine/scene/Sprite.h"
#include "game/front/screens/ProductRow.h"
#include "game/world/progress/ShopManager.h"

namespace Runa {

namespace {
// Every row's x within the container.
constexpr float kRowX = -300.0f;
}  // namespace

ProductList::ProductList(float textScale)
    : container_(std::make_unique<Mako::Sprite>()), textScale_(textScale) {}

ProductList::~ProductList() {
    clear();
    container_.reset();
}

void ProductList::fill(const std::vector<Product*>& products) {
    clear();
    // A null product is skipped without a gap, since y counts the rows already made: with top 0
    // and spacing 100, products a, null, b put a at 0 and b at 100.
    for (const Product* product : products) {
        if (product == nullptr) {
            continue;
        }
        auto row = std::make_unique<ProductRow>(product->id, textScale_);
        Mako::Sprite* node = row->container();
        node->x = kRowX;
        node->y = top + static_cast<float>(rows_.size()) * spacing;
        container_->addChild(node);
        rows_.push_back(std::move(row));
    }
}

void ProductList::clear() {
    rows_.clear();
}

// Each row reads its own purchase again; the rows keep their places.
void ProductList::refreshAll() {
    for (const std::unique_ptr<ProductRow>& row : rows_) {
        row->refresh();
    }
}

}  // namespace Runa
