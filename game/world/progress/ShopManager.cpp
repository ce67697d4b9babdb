// The shop's products and the player's purchases. Main thread only.
#include "game/world/progress/ShopManager.h"

#include <cjson/cJSON.h>

#include <map>
#include <memory>

#include "engine/core/JsonParse.h"
#include "engine/core/Log.h"
#include "engine/core/StringUtils.h"
#include "engine/platform/Platform.h"
#include "engine/resources/Params.h"
#include "engine/resources/Resources.h"
#include "game/world/progress/JsonText.h"
#include "game/world/progress/PlayerStats.h"

namespace Runa::ShopManager {

namespace {

std::vector<std::unique_ptr<Product>> owned;
std::vector<Product*> list;
// For a duplicated id, the later product.
std::map<std::string, Product*> byId;
bool debug = false;
// Restored from and written back to "shop_money"; nothing in the game changes it.
std::int32_t money = 0;

std::unique_ptr<Product> productFrom(const cJSON* element) {
    const cJSON* id = cJSON_GetObjectItem(element, "id");
    const cJSON* price = cJSON_GetObjectItem(element, "price");
    const cJSON* index = cJSON_GetObjectItem(element, "index");
    if (!cJSON_IsString(id) || !cJSON_IsNumber(price) || price->valueint < 0 ||
        !cJSON_IsNumber(index)) {
        return nullptr;
    }
    auto product = std::make_unique<Product>();
    product->id = id->valuestring;
    const cJSON* desc = cJSON_GetObjectItem(element, "desc");
    product->desc = cJSON_IsString(desc) ? desc->valuestring : "";
    const cJSON* name = cJSON_GetObjectItem(element, "name");
    product->name = cJSON_IsString(name) ? name->valuestring : "";
    product->price = price->valueint;
    const cJSON* purchased = cJSON_GetObjectItem(element, "purchased");
    product->purchased = cJSON_IsNumber(purchased) ? purchased->valueint : 0;
    product->index = index->valueint;
    return product;
}

Product* find(const std::string& id) {
    const auto it = byId.find(id);
    return it != byId.end() ? it->second : nullptr;
}

Product* findLogged(const std::string& id, const char* operation) {
    Product* product = find(id);
    if (product == nullptr) {
        Mako::printLog("[ShopManager] %s: no product \"%s\"", operation, id.c_str());
    }
    return product;
}

// Gives back the item in use before another is bought.
void giveBack(std::int32_t inUse) {
    Product* earlier = findByIndex(inUse);
    if (earlier == nullptr) {
        Mako::printLog("[ShopManager] no product is item %d; nothing to give back", inUse);
    } else if (!debug) {
        PlayerStats::addCredits(earlier->price);
    }
    PlayerStats::setEquippedItem(0);
    if (earlier != nullptr) {
        earlier->purchased = 0;
    }
}

// One purchase at a time waits for its match: the first in list order. A later flag (only a record
// written by hand holds one) is cleared.
void keepOneWaiting() {
    bool waiting = false;
    for (Product* product : list) {
        if (product->purchased == 1 && !waiting) {
            waiting = true;
        } else if (product->purchased != 0) {
            Mako::printLog(
                "[ShopManager] \"%s\" is not the purchase waiting for its match: cleared",
                product->id.c_str());
            product->purchased = 0;
        }
    }
}

}  // namespace

void load() {
    const std::string* text = Mako::Resources::getText(kListResource);
    debug = Mako::Params::getBool("debug");
    parse(text != nullptr ? *text : std::string());
    restore();
    // A purchase no match has used was paid for: it stays for the coming match.
    keepOneWaiting();
    save();
}

void parse(const std::string& text) {
    Mako::printLog("[ShopManager] load");
    if (text.empty()) {
        return;
    }
    std::vector<std::unique_ptr<Product>> fresh;
    const bool isArray = JsonText::forEachElement(text, [&](const cJSON* element, std::size_t at) {
        if (std::unique_ptr<Product> product = productFrom(element)) {
            fresh.push_back(std::move(product));
        } else {
            Mako::printLog("[ShopManager] element %zu of the list is not a product; skipped", at);
        }
    });
    if (!isArray) {
        Mako::printLog(
            "[ShopManager] the product list is not a JSON array; kept the list as it was");
        return;
    }
    list.clear();
    byId.clear();
    owned = std::move(fresh);
    for (const std::unique_ptr<Product>& product : owned) {
        byId[product->id] = product.get();
        list.push_back(product.get());
    }
}

void restore() {
    update(Mako::KeyValueStore::load(kProductsKey));
    money = Mako::toInt(Mako::KeyValueStore::load(kMoneyKey));
}

void update(const std::string& stored) {
    Mako::printLog("[ShopManager] update");
    // By position: the stored ids are not compared, and elements past the list are dropped. A
    // stored text is read whole: bytes after the array make it unreadable.
    const JsonText::Tree tree = Mako::Json::parseWhole(stored);
    JsonText::forEachElement(tree.get(), [](const cJSON* element, std::size_t position) {
        const cJSON* purchased = cJSON_GetObjectItem(element, "purchased");
        if (position < list.size() && cJSON_IsNumber(purchased)) {
            list[position]->purchased = purchased->valueint;
        }
    });
}

std::string serialize() {
    const JsonText::Tree array(cJSON_CreateArray(), cJSON_Delete);
    for (const Product* product : list) {
        cJSON* element = cJSON_CreateObject();
        cJSON_AddStringToObject(element, "id", product->id.c_str());
        cJSON_AddNumberToObject(element, "purchased", product->purchased);
        cJSON_AddItemToArray(array.get(), element);
    }
    return JsonText::print(array.get());
}

void save() {
    Mako::KeyValueStore::save(kProductsKey, serialize());
    Mako::KeyValueStore::save(kMoneyKey, Mako::toString(money));
}

void resetPurchases() {
    for (Product* product : list) {
        product->purchased = 0;
    }
    save();
}

std::int32_t purchasedItem() {
    for (const Product* product : list) {
        if (product->purchased == 1) {
            return product->index;
        }
    }
    return 0;
}

void usePurchase() {
    const std::int32_t item = purchasedItem();
    if (item == 0) {
        return;
    }
    Mako::printLog("[ShopManager] item %d goes to this match", item);
    resetPurchases();
}

Product* get(const std::string& id) {
    return findLogged(id, "get");
}

Product* findByIndex(std::int32_t n) {
    for (const auto& [id, product] : byId) {
        if (product->index == n) {
            return product;
        }
    }
    return nullptr;
}

bool buy(const std::string& id) {
    Product* product = findLogged(id, "buy");
    if (product == nullptr) {
        return false;
    }
    const std::int32_t inUse = PlayerStats::getEquippedItem();
    // The credits are compared before the item in use is given back.
    if (PlayerStats::getCredits() < product->price && !debug) {
        // The wording of the purchase lines is the one the shop has always logged.
        Mako::printLog("[ShopManager] insuficient funds...");
        return false;
    }
    if (inUse != 0) {
        giveBack(inUse);
    }
    product->purchased = 1;
    if (!debug) {
        PlayerStats::addCredits(-product->price);
    }
    PlayerStats::setEquippedItem(product->index);
    save();
    // The price leaves the credits on disk with the purchase: a launch that finds the purchase
    // finds it paid for, whether or not the shop was closed.
    PlayerStats::saveLocal();
    Mako::printLog("[ShopManager] puchased %i - %s", product->index, product->desc.c_str());
    return true;
}

bool isPurchased(const std::string& id) {
    const Product* product = findLogged(id, "isPurchased");
    return product != nullptr && product->purchased == 1;
}

const std::vector<Product*>& products() {
    return list;
}

bool isDebug() {
    return debug;
}

void clear() {
    list.clear();
    byId.clear();
    owned.clear();
    debug = false;
    money = 0;
}

}  // namespace Runa::ShopManager
