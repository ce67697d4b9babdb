// The shop's column of product rows. Main thread only.
#pragma once

#include <memory>
#include <vector>

namespace Mako {
class Sprite;
}

namespace Runa {

class ProductRow;
struct Product;

// The owner adds container() where the list belongs and positions it, and may set spacing and
// top before filling. The list owns its container and rows even while they hang in the owner's
// tree: delete the list before that tree.
class ProductList {
  public:
    explicit ProductList(float textScale);
    // Deletes the rows, then the container.
    ~ProductList();
    ProductList(const ProductList&) = delete;
    ProductList& operator=(const ProductList&) = delete;

    // Replaces the rows with one row per product, in order: row i at x -300, y top + i x spacing.
    // The products are not kept (each row keeps its product's id).
    void fill(const std::vector<Product*>& products);
    // Deletes every row.
    void clear();
    // Reads every row's purchase again, in order.
    void refreshAll();

    Mako::Sprite* container() const { return container_.get(); }
    // The rows, in list order; the shop fades them and gives their buttons a listener.
    const std::vector<std::unique_ptr<ProductRow>>& rows() const { return rows_; }

    // Design units between two rows' origins.
    float spacing = 100.0f;
    // The first row's y.
    float top = 0.0f;

  private:
    std::unique_ptr<Mako::Sprite> container_;
    float textScale_;
    std::vector<std::unique_ptr<ProductRow>> rows_;
};

}  // namespace Runa
