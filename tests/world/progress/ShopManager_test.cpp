// The shop: buying with credits, giving back the item in use, a purchase kept across launches
// until a match uses it, the purchases reset after one match, and bad ids, lists and stored
// purchases.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/resources/Params.h"
#include "engine/resources/Resources.h"
#include "game/world/progress/PlayerStats.h"
#include "game/world/progress/ShopManager.h"
#include "tests/support/MemoryPlatform.h"
#include "tests/support/ProgressTestSupport.h"

// Named apart: the tests of this folder compile as one unit.
namespace shop_manager {
namespace {

namespace ShopManager = Runa::ShopManager;
namespace PlayerStats = Runa::PlayerStats;

// Products of prices 100, 120 and 50 with the item numbers 4, 2 and 9.
constexpr const char* kProducts = R"([
    {"id":"invincible","desc":"Invincible","name":"Shield","price":100,"purchased":0,"index":4},
    {"id":"triple_jump","desc":"Triple jump","price":120,"purchased":0,"index":2},
    {"id":"seed_magnet","desc":"Seed magnet","price":50,"purchased":0,"index":9}])";

class Shop : public testing::Test {
  protected:
    void SetUp() override { ShopManager::parse(kProducts); }
    void TearDown() override {
        ShopManager::clear();
        PlayerStats::clear();
        Mako::Params::clear();
        Mako::Resources::reset();
    }

    // The shop as a launch leaves it, with or without "debug".
    void launch(bool debug) {
        ShopManager::clear();
        Mako::Params::clear();
        Mako::Params::merge(debug ? R"({"debug":true})" : R"({"debug":false})");
        Mako::Resources::reset();
        RunaTest::loadDefaultGroup(platform, {{ShopManager::kListResource, kProducts}});
        ShopManager::load();
    }

    static std::vector<int> purchased() {
        std::vector<int> flags;
        for (const Runa::Product* p : ShopManager::products()) {
            flags.push_back(p->purchased);
        }
        return flags;
    }

    RunaTest::MemoryPlatform platform;
    RunaTest::LogCapture log;
};

TEST_F(Shop, BuyingPaysGivesBackTheItemInUseAndEquips) {
    struct Case {
        const char* what;
        bool debug;
        int credits;
        const char* inUse;  // bought first, for free; null for none
        const char* buy;
        bool bought;
        int creditsAfter;
        std::vector<int> purchasedAfter;
        int equippedAfter;
    };
    const Case cases[] = {
        {"enough credits", false, 300, nullptr, "triple_jump", true, 180, {0, 1, 0}, 2},
        {"exactly the price", false, 120, nullptr, "triple_jump", true, 0, {0, 1, 0}, 2},
        {"one credit short", false, 119, nullptr, "triple_jump", false, 119, {0, 0, 0}, 0},
        {"another item in use is given back",
         false,
         300,
         "invincible",
         "triple_jump",
         true,
         280,
         {0, 1, 0},
         2},
        // The credits are compared before the item in use is given back.
        {"refused even though the refund would cover it",
         false,
         50,
         "invincible",
         "triple_jump",
         false,
         50,
         {1, 0, 0},
         4},
        {"the item in use bought again",
         false,
         300,
         "invincible",
         "invincible",
         true,
         300,
         {1, 0, 0},
         4},
        {"free under debug", true, 0, nullptr, "triple_jump", true, 0, {0, 1, 0}, 2},
        {"nothing given back under debug",
         true,
         0,
         "invincible",
         "seed_magnet",
         true,
         0,
         {0, 0, 1},
         9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case on a record of its own: a purchase of the last one would wait for its match.
        platform.values.clear();
        launch(c.debug);
        PlayerStats::clear();
        PlayerStats::setCredits(c.credits);
        if (c.inUse != nullptr) {
            ShopManager::get(c.inUse)->purchased = 1;
            PlayerStats::setEquippedItem(ShopManager::get(c.inUse)->index);
        }
        EXPECT_EQ(ShopManager::buy(c.buy), c.bought);
        EXPECT_EQ(PlayerStats::getCredits(), c.creditsAfter);
        EXPECT_EQ(purchased(), c.purchasedAfter);
        EXPECT_EQ(PlayerStats::getEquippedItem(), c.equippedAfter);
        EXPECT_EQ(ShopManager::isPurchased(c.buy),
                  c.bought || (c.inUse != nullptr && std::string(c.inUse) == c.buy));
    }
}

TEST_F(Shop, APurchaseIsSavedAndLogged) {
    PlayerStats::setCredits(500);
    log.take();
    ASSERT_TRUE(ShopManager::buy("seed_magnet"));
    EXPECT_NE(log.take().find("[ShopManager] puchased 9 - Seed magnet"), std::string::npos);
    EXPECT_EQ(platform.values[ShopManager::kProductsKey], ShopManager::serialize());
    EXPECT_EQ(platform.values[ShopManager::kMoneyKey], "0");
    // The price has left the credits on disk too.
    EXPECT_NE(platform.values[PlayerStats::kStoreKey].find("\"credits\":\t450,"), std::string::npos)
        << platform.values[PlayerStats::kStoreKey];
    EXPECT_EQ(ShopManager::serialize().rfind(
                  "[{\n\t\t\"id\":\t\"invincible\",\n\t\t\"purchased\":\t0\n\t}", 0),
              0u);
}

TEST_F(Shop, SpendingNeverLowersTheUnlockedCities) {
    PlayerStats::addFruits(4100);
    ASSERT_EQ(PlayerStats::getUnlockLevel(), 2);
    ShopManager::buy("triple_jump");
    EXPECT_EQ(PlayerStats::getCredits(), 3980);
    EXPECT_EQ(PlayerStats::getUnlockLevel(), 2);
}

TEST_F(Shop, UnknownIdsBuyNothingAndAreLogged) {
    PlayerStats::setCredits(1000);
    PlayerStats::setEquippedItem(4);
    log.take();
    EXPECT_FALSE(ShopManager::buy("gold_plated"));
    EXPECT_FALSE(ShopManager::isPurchased("gold_plated"));
    EXPECT_EQ(ShopManager::get("gold_plated"), nullptr);
    const std::string lines = log.take();
    for (const char* operation : {"buy", "isPurchased", "get"}) {
        EXPECT_NE(
            lines.find(std::string("[ShopManager] ") + operation + ": no product \"gold_plated\""),
            std::string::npos)
            << lines;
    }
    EXPECT_EQ(PlayerStats::getCredits(), 1000);
    EXPECT_EQ(PlayerStats::getEquippedItem(), 4);
    EXPECT_EQ(purchased(), (std::vector<int>{0, 0, 0}));
    EXPECT_TRUE(platform.saved.empty());
}

// An item in use that no product has (a list changed between versions) is dropped without a
// refund, and the purchase goes ahead.
TEST_F(Shop, AnItemInUseThatNoProductHasIsDroppedWithoutARefund) {
    PlayerStats::setCredits(200);
    PlayerStats::setEquippedItem(7);
    log.take();
    EXPECT_TRUE(ShopManager::buy("seed_magnet"));
    EXPECT_NE(log.take().find("no product is item 7"), std::string::npos);
    EXPECT_EQ(PlayerStats::getCredits(), 150);
    EXPECT_EQ(PlayerStats::getEquippedItem(), 9);
}

// A purchase made before a quit is paid for: the launch keeps it for the coming match, one
// purchase at a time, and the match's start spends it.
TEST_F(Shop, ALaunchKeepsThePurchaseNoMatchHasUsedUntilAMatchStarts) {
    platform.values[ShopManager::kProductsKey] =
        R"([{"id":"invincible","purchased":0},{"id":"triple_jump","purchased":1},
            {"id":"seed_magnet","purchased":1}])";
    launch(false);
    ASSERT_EQ(ShopManager::products().size(), 3u);
    EXPECT_EQ(purchased(), (std::vector<int>{0, 1, 0}));
    EXPECT_EQ(ShopManager::purchasedItem(), 2);
    EXPECT_NE(log.take().find("\"seed_magnet\" is not the purchase waiting for its match"),
              std::string::npos);
    EXPECT_EQ(ShopManager::get("invincible")->name, "Shield");
    EXPECT_EQ(ShopManager::get("triple_jump")->name, "");
    // No stored money reads as 0 and is written back as "0".
    EXPECT_EQ(platform.values[ShopManager::kMoneyKey], "0");
    EXPECT_EQ(platform.values[ShopManager::kProductsKey], ShopManager::serialize());

    PlayerStats::setEquippedItem(2);
    ShopManager::usePurchase();
    EXPECT_EQ(purchased(), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(ShopManager::purchasedItem(), 0);
    EXPECT_EQ(PlayerStats::getEquippedItem(), 2);
    EXPECT_EQ(platform.values[ShopManager::kProductsKey], ShopManager::serialize());
    // With nothing waiting, a match's start writes nothing.
    platform.values.erase(ShopManager::kProductsKey);
    ShopManager::usePurchase();
    EXPECT_EQ(platform.values.count(ShopManager::kProductsKey), 0u);

    launch(false);
    EXPECT_EQ(purchased(), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(ShopManager::purchasedItem(), 0);
}

TEST_F(Shop, StoredPurchasesGoByPositionAndStopAtTheEndOfTheList) {
    struct Case {
        const char* what;
        const char* stored;
        std::vector<int> purchased;
    };
    const Case cases[] = {
        {"one per product", R"([{"purchased":1},{"purchased":0},{"purchased":1}])", {1, 0, 1}},
        {"longer than the list",
         R"([{"purchased":1},{"purchased":1},{"purchased":1},
                                     {"purchased":1},{"purchased":1}])",
         {1, 1, 1}},
        {"a purchased flag that is not a number",
         R"([{"purchased":"1"},{"purchased":1}])",
         {0, 1, 0}},
        {"not an array", R"({"purchased":1})", {0, 0, 0}},
        {"does not parse", "[{", {0, 0, 0}},
        {"empty", "", {0, 0, 0}},
        // Bytes after the array make the whole text damaged; white space around it does not.
        {"followed by a letter", R"([{"purchased":1}]x)", {0, 0, 0}},
        {"followed by a comment", R"([{"purchased":1}]/**/)", {0, 0, 0}},
        {"closed twice", R"([{"purchased":1}]])", {0, 0, 0}},
        {"white space around", " \n[{\"purchased\":1}]\r\n\t", {1, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ShopManager::resetPurchases();
        ShopManager::update(c.stored);
        EXPECT_EQ(purchased(), c.purchased);
    }
}

// At game over and when the player leaves a game the purchases go; the session clears the item in
// use itself.
TEST_F(Shop, TheResetAfterAMatchLeavesTheItemInUse) {
    PlayerStats::setCredits(500);
    ShopManager::buy("invincible");
    ShopManager::resetPurchases();
    EXPECT_EQ(purchased(), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(PlayerStats::getEquippedItem(), 4);
    EXPECT_EQ(platform.values[ShopManager::kProductsKey], ShopManager::serialize());
}

TEST_F(Shop, FindByIndexWalksTheProductsInIdOrder) {
    ShopManager::parse(R"([{"id":"zeta","price":1,"index":3},{"id":"alpha","price":2,"index":3},
                           {"id":"mid","price":3,"index":5}])");
    EXPECT_EQ(ShopManager::findByIndex(3)->id, "alpha");
    EXPECT_EQ(ShopManager::findByIndex(5)->id, "mid");
    EXPECT_EQ(ShopManager::findByIndex(4), nullptr);
}

TEST_F(Shop, BadElementsAreSkippedAndABadListKeepsTheOldOne) {
    ShopManager::parse(R"([{"id":"a","price":10,"index":1},
                           {"id":"no_index","price":10},
                           {"id":"negative","price":-5,"index":2},
                           {"price":10,"index":3},
                           {"id":"b","price":"10","index":4},
                           7,
                           {"id":"c","price":30,"index":5}])");
    EXPECT_EQ(RunaTest::occurrences(log.take(), "is not a product; skipped"), 5);
    ASSERT_EQ(ShopManager::products().size(), 2u);
    EXPECT_EQ(ShopManager::products()[1]->id, "c");
    ShopManager::parse("{\"id\":\"a\"}");
    EXPECT_EQ(ShopManager::products().size(), 2u);
}

}  // namespace
}  // namespace shop_manager
