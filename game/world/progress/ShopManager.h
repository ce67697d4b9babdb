// The shop's products: power-ups read from "products.json" that last one match, bought with the
// player's credits; the purchases are stored under "shop_products" and "shop_money". A purchase
// waits in the record, across launches, for the match that uses it. Module state; main thread
// only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Runa {

// One product of the shop. Owned by ShopManager; a pointer to it stays valid until the list is
// parsed again (the game parses it once, at start-up).
struct Product {
    std::string id;
    // The description the shop row shows; the HUD shows it too while the item is in use.
    std::string desc;
    // A short name, for places too narrow for the description; may be empty.
    std::string name;
    // In credits.
    std::int32_t price = 0;
    // 1 when bought for the coming match, else 0.
    std::int32_t purchased = 0;
    // The item number that becomes the item in use when bought: 1 seven more fans at the start,
    // 2 a third jump, 3 the specials placed twice, 4 thirty seconds of invincibility, 5 the fall
    // rescue, 6 the held-back easy stretch, 7 fans pulled in, 8 small runners, 9 seeds pulled in,
    // 10 the other outfits.
    std::int32_t index = 0;
};

namespace ShopManager {

inline constexpr const char* kListResource = "products.json";
inline constexpr const char* kProductsKey = "shop_products";
inline constexpr const char* kMoneyKey = "shop_money";

// At start-up: reads "debug" (purchases are free under it), parses the loaded "products.json" and
// restores the stored purchases: a purchase no match has used yet is kept, paid for, for the
// coming match (purchasedItem). Only one waits at a time: a later flag in the list is cleared.
// Saves.
void load();
// Replaces the list by the products of a JSON array of {"id", "desc", "name", "price",
// "purchased", "index"}. An empty text changes nothing; a text that is not a JSON array is logged
// and changes nothing; an element without a string "id", a numeric "index" and a numeric "price"
// of at least 0 is skipped with a log line.
void parse(const std::string& text);
// Loads "shop_products" into update and "shop_money" into the stored money.
void restore();
// Takes each element's numeric "purchased" for the product at the same position; elements past
// the end of the list are ignored. An empty or unreadable text (one that is not a whole JSON
// array: bytes after the array make it unreadable) changes nothing.
void update(const std::string& stored);
// A formatted JSON array of {"id", "purchased"}, one per product in list order.
std::string serialize();
// Stores serialize under "shop_products" and the stored money under "shop_money".
void save();
// Every product back to not purchased, then save. The item in use is left as it is.
void resetPurchases();
// The item number of the purchase waiting for its match, 0 when none waits.
std::int32_t purchasedItem();
// A match has started with the item in use: the waiting purchase is spent and leaves the record,
// so a match the process does not outlive has used it too. The item in use is left as it is.
// Saves only when a purchase was waiting.
void usePurchase();

// The product with this id, or null (with a log line).
Product* get(const std::string& id);
// The first product, in id order, whose index is n; null when none has it.
Product* findByIndex(std::int32_t n);
// Buys the product for the coming match: refused (a log line, nothing changes) when the credits
// are below its price; otherwise the product in use is given back (its price returned, the item
// in use cleared), this one is paid and becomes the item in use, and the purchases are saved with
// the player's record, so that the credits on disk have paid for them. Under "debug" nothing is
// paid or returned. An unknown id logs a line and buys nothing. True
// when the product was bought.
bool buy(const std::string& id);
// Whether the product is bought for the coming match; false (with a log line) for an unknown id.
bool isPurchased(const std::string& id);

// Every product, in list order (the shop's order).
const std::vector<Product*>& products();
// Whether purchases are free (the "debug" setting read at load).
bool isDebug();

// Forgets the list, the stored money and the debug flag. The game never calls it; tests do.
void clear();

}  // namespace ShopManager
}  // namespace Runa
