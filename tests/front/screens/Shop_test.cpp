// The shop screen on a test movie: buying, equipping, giving back the item in use and the credits
// shown, with what is saved; the 200-point rule for row taps; clicks before the screen opens and
// after back; the go button; reset only with debug; rows out of sight that buy nothing; the
// layout; and a screen closed by its own buttons.
#include "game/front/screens/Shop.h"

#include <cjson/cJSON.h>

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/SkeletonMovie.h"
#include "engine/input/Input.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Sprite.h"
#include "engine/text/BitmapText.h"
#include "game/front/screens/ProductList.h"
#include "game/front/screens/ProductRow.h"
#include "game/front/widgets/ScreenMetrics.h"
#include "game/world/progress/PlayerStats.h"
#include "game/world/progress/ShopManager.h"
#include "tests/front/screens/ListScreenKit.h"
#include "tests/support/ProgressTestSupport.h"

namespace shop_test {
namespace {

namespace PlayerStats = Runa::PlayerStats;
namespace ShopManager = Runa::ShopManager;
using Runa::ProductRow;
using Runa::Shop;
using RunaFrontTest::ListScreenTest;

// Six products "p1" to "p6" with the item numbers 1 to 6.
constexpr const char* kProducts = R"([
    {"id":"p1","desc":"seven fans","price":100,"purchased":0,"index":1},
    {"id":"p2","desc":"triple jump","price":120,"purchased":0,"index":2},
    {"id":"p3","desc":"specials twice","price":50,"purchased":0,"index":3},
    {"id":"p4","desc":"invincible","price":300,"purchased":0,"index":4},
    {"id":"p5","desc":"rescue","price":400,"purchased":0,"index":5},
    {"id":"p6","desc":"lucky stretch","price":500,"purchased":0,"index":6}])";
constexpr int kProductCount = 6;

// The number member `key` of the JSON object stored under `storeKey`; -1 when there is none.
int storedNumber(const RunaTest::MemoryPlatform& platform, const char* storeKey, const char* key) {
    const auto it = platform.values.find(storeKey);
    if (it == platform.values.end()) {
        return -1;
    }
    cJSON* json = cJSON_Parse(it->second.c_str());
    const cJSON* member = cJSON_GetObjectItemCaseSensitive(json, key);
    const int value = cJSON_IsNumber(member) ? member->valueint : -1;
    cJSON_Delete(json);
    return value;
}

class ShopScreen : public ListScreenTest {
  protected:
    void TearDown() override {
        screen.reset();
        ShopManager::clear();
        PlayerStats::clear();
        Mako::Resources::reset();
        ListScreenTest::TearDown();
    }

    // Starts the shop as a launch does ("debug" read) on a record with no purchase waiting, with
    // `credits`, builds and shows the screen, and runs it until back acts.
    void open(bool debug, int credits) {
        screen.reset();
        setDebug(debug);
        platform.values.erase(ShopManager::kProductsKey);
        ShopManager::clear();
        Mako::Resources::reset();
        RunaTest::loadDefaultGroup(platform, {{ShopManager::kListResource, kProducts}});
        ShopManager::load();
        PlayerStats::setCredits(credits);
        PlayerStats::setEquippedItem(0);
        screen = std::make_unique<Shop>();
        stage.addChild(screen->root());
        screen->show();
        for (int i = 0; i < 8 && screen->backButton()->listener == nullptr; ++i) {
            frame();
        }
        ASSERT_EQ(screen->backButton()->listener, screen.get());
        platform.saved.clear();
        takeEvents();
        posted.names.clear();
    }
    void frame() {
        screen->update();
        kit->render(stage);
    }
    ProductRow& row(int i) const { return *screen->list().rows()[static_cast<std::size_t>(i)]; }
    // A tap on the price plate of product "p<n>".
    void buy(int n) { kit->tap(*row(n - 1).base()); }
    static std::vector<int> purchased() {
        std::vector<int> flags;
        for (const Runa::Product* p : ShopManager::products()) {
            flags.push_back(p->purchased);
        }
        return flags;
    }
    // Moves `node`'s row so that the node straddles x 200, and taps it at x, a third of the way
    // down.
    void tapAtX(const Mako::Sprite& node, ProductRow& r, float x) {
        const float* c = node.corners;
        r.container()->x += 200.0f - (c[0] + c[2]) / 2;
        kit->render(stage);
        ASSERT_LT(node.corners[0], 199.0f);
        ASSERT_GT(node.corners[2], 210.0f);
        kit->tapAt(x, node.corners[1] + (node.corners[7] - node.corners[1]) / 3);
    }

    std::unique_ptr<Shop> screen;
};

TEST_F(ShopScreen, BuyingPaysEquipsGivesBackTheItemInUseAndShowsTheCredits) {
    struct Case {
        const char* what;
        bool debug;
        int credits;
        std::vector<int> taps;  // products tapped in order
        int creditsAfter;
        int equipped;
        std::vector<int> purchased;
        bool saved;  // the purchases were stored again
    };
    const Case cases[] = {
        {"enough credits", false, 500, {1}, 400, 1, {1, 0, 0, 0, 0, 0}, true},
        {"the item in use is given back", false, 300, {1, 2}, 180, 2, {0, 1, 0, 0, 0, 0}, true},
        {"a product bought again is paid again",
         false,
         600,
         {4, 4},
         300,
         4,
         {0, 0, 0, 1, 0, 0},
         true},
        {"not enough credits", false, 50, {1}, 50, 0, {0, 0, 0, 0, 0, 0}, false},
        // 50 left and 100 to come back would pay for 120, but the price is checked first.
        {"refused before the item in use is given back",
         false,
         150,
         {1, 2},
         50,
         1,
         {1, 0, 0, 0, 0, 0},
         true},
        {"free under debug", true, 0, {4}, 0, 4, {0, 0, 0, 1, 0, 0}, true},
    };
    for (const Case& c : cases) {
        open(c.debug, c.credits);
        for (int n : c.taps) {
            buy(n);
            frame();
        }
        EXPECT_EQ(PlayerStats::getCredits(), c.creditsAfter) << c.what;
        EXPECT_EQ(screen->moneyLabel().text(), std::to_string(c.creditsAfter)) << c.what;
        EXPECT_EQ(PlayerStats::getEquippedItem(), c.equipped) << c.what;
        EXPECT_EQ(purchased(), c.purchased) << c.what;
        for (int i = 0; i < kProductCount; ++i) {
            const bool bought = c.purchased[static_cast<std::size_t>(i)] == 1;
            EXPECT_EQ(row(i).check()->visible, bought) << c.what << " row " << i;
            EXPECT_EQ(row(i).go()->visible, bought) << c.what << " row " << i;
            EXPECT_EQ(row(i).base()->visible, !bought) << c.what << " row " << i;
            EXPECT_EQ(row(i).price().root()->visible, !bought) << c.what << " row " << i;
            EXPECT_EQ(row(i).currencyIcon()->visible, !bought) << c.what << " row " << i;
        }
        // Purchases are stored as they are made; the record when the screen closes.
        EXPECT_EQ(platform.values[ShopManager::kProductsKey], ShopManager::serialize()) << c.what;
        EXPECT_EQ(!platform.saved.empty(), c.saved) << c.what;
        screen->hide();
        EXPECT_EQ(platform.saved.back(), PlayerStats::kStoreKey) << c.what;
        EXPECT_EQ(storedNumber(platform, PlayerStats::kStoreKey, "credits"), c.creditsAfter)
            << c.what;
    }
}

// A tap released less than 200 points from the left edge is taken for a finger at the edge: it
// neither buys nor leaves.
TEST_F(ShopScreen, RowTapsActFromTwoHundredPointsIn) {
    for (const float x : {199.0f, 200.0f}) {
        open(false, 500);
        tapAtX(*row(0).base(), row(0), x);
        EXPECT_EQ(ShopManager::isPurchased("p1"), x >= 200.0f) << x;
        EXPECT_FLOAT_EQ(Mako::Input::lastTouchX, x);

        ShopManager::buy("p2");
        screen->refreshRows();
        frame();
        tapAtX(*row(1).go(), row(1), x);
        EXPECT_EQ(posted.names, x >= 200.0f ? std::vector<std::string>{"openLevelSelect"}
                                            : std::vector<std::string>{})
            << x;
    }
}

TEST_F(ShopScreen, ClicksWaitForTheScreenToOpenAndStopAfterBack) {
    setDebug(false);
    Mako::Resources::reset();
    RunaTest::loadDefaultGroup(platform, {{ShopManager::kListResource, kProducts}});
    ShopManager::load();
    PlayerStats::setCredits(1000);
    screen = std::make_unique<Shop>();
    stage.addChild(screen->root());
    screen->show();
    frame();
    ASSERT_TRUE(screen->movie().playing);
    buy(1);
    kit->tap(*screen->backButton()->node);
    EXPECT_FALSE(ShopManager::isPurchased("p1"));
    EXPECT_TRUE(posted.names.empty());
    EXPECT_EQ(takeEvents(), std::vector<std::string>{"logTimedEvent shop"});

    for (int i = 0; i < 8; ++i) {
        frame();
    }
    kit->tap(*screen->backButton()->node);
    EXPECT_EQ(posted.names, std::vector<std::string>{"openIntro"});
    EXPECT_EQ(takeEvents(), std::vector<std::string>{"logEvent shop_back"});
    for (int i = 0; i < 3; ++i) {
        frame();
    }
    buy(1);
    kit->tap(*screen->backButton()->node);
    EXPECT_FALSE(ShopManager::isPurchased("p1"));
    EXPECT_EQ(posted.names, std::vector<std::string>{"openIntro"});
}

// Clearing the purchases keeps the item in use and gives nothing back, so only a debug build may
// offer it: elsewhere the button is drawn as decoration and does nothing.
TEST_F(ShopScreen, ResetClearsThePurchasesOnlyWithDebug) {
    for (const bool debug : {false, true}) {
        open(debug, 500);
        buy(3);
        ASSERT_TRUE(ShopManager::isPurchased("p3")) << debug;
        EXPECT_EQ(screen->resetButton()->listener, debug ? screen.get() : nullptr) << debug;
        kit->tap(*screen->resetButton()->node);
        EXPECT_EQ(ShopManager::isPurchased("p3"), !debug) << debug;
        EXPECT_EQ(row(2).check()->visible, !debug) << debug;
        EXPECT_EQ(PlayerStats::getEquippedItem(), 3) << debug;
        EXPECT_EQ(screen->moneyLabel().text(), debug ? "500" : "450") << debug;
    }
}

// At rest rows 0 to 4 show (their dividers, 60 below them, inside the panel). Scrolled up, rows
// fade their icons and shrink past the top until they are gone before they leave the panel, and
// a row out of sight keeps the corners it was last drawn at: a tap there must buy nothing, while
// a row in sight still sells.
TEST_F(ShopScreen, RowsOutOfSightBuyNothing) {
    open(false, 2000);
    frame();
    const Runa::RowBand& band = screen->scroll().band();
    EXPECT_FLOAT_EQ(band.top, 100.0f);
    EXPECT_FLOAT_EQ(band.fadeLength, 100.0f - 20.0f - 6.0f);
    EXPECT_FLOAT_EQ(band.lowest, RunaFrontTest::kPanelHeight - 6.0f - 60.0f);
    for (int i = 0; i < kProductCount; ++i) {
        EXPECT_EQ(row(i).container()->visible, i < 5) << i;
        EXPECT_EQ(row(i).buyButton().listener, i < 5 ? screen.get() : nullptr) << i;
    }
    RunaFrontTest::dragList(-25.0f, true, [this] { frame(); });
    for (int i = 0; i < 60; ++i) {
        frame();
    }
    // Placed where the list is drawn.
    const float offset = screen->list().container()->y / Runa::aspectFactor;
    ASSERT_LT(offset, -150.0f);
    for (int i = 0; i < kProductCount; ++i) {
        const float y = offset + row(i).container()->y;
        const float fade = y < band.top ? std::min((band.top - y) / band.fadeLength, 1.0f) : 0.0f;
        EXPECT_NEAR(row(i).fade, fade, 1e-5) << i;
        if (fade < 1.0f) {
            EXPECT_NEAR(row(i).currencyIcon()->color.getAlpha(), 1.0f - fade, 1e-5) << i;
            EXPECT_NEAR(row(i).container()->scaleY, 1.0f - 0.2f * fade, 1e-5) << i;
            EXPECT_EQ(row(i).container()->rotation, 0.0f) << i;
        }
    }
    ASSERT_FALSE(row(0).container()->visible);
    buy(1);
    EXPECT_FALSE(ShopManager::isPurchased("p1"));
    buy(4);
    EXPECT_TRUE(ShopManager::isPurchased("p4"));
}

TEST_F(ShopScreen, LaysItselfOutForTheScreensShape) {
    struct Case {
        int width, height;
        float textScale, spreadY, movieScale;
    };
    const Case cases[] = {
        {960, 540, 0.6f, 1.0f, 1.0f},
        {1024, 768, 0.9f, 1.25f, 0.75f},
    };
    for (const Case& c : cases) {
        screen.reset();
        kit.reset();
        kit = RunaFrontTest::makeListScreenKit(c.width, c.height);
        open(false, 1234);
        // The credits on their plate (slot 4, here 40 wide from its position): the icon 30 inside
        // its left end, the credits ending 18 inside its right end.
        const Mako::Sprite* money = screen->moneyLabel().root();
        const Mako::Sprite* plate = screen->movie().slotNodes[4];
        EXPECT_EQ(money->parent(), plate);
        EXPECT_EQ(screen->currencyIcon()->parent(), plate);
        EXPECT_FLOAT_EQ(money->x, 40.0f - 18.0f) << c.width;
        EXPECT_FLOAT_EQ(screen->currencyIcon()->x, 30.0f) << c.width;
        EXPECT_EQ(screen->moneyLabel().alignment(), Mako::TextAlignment::Right);
        EXPECT_EQ(screen->moneyLabel().text(), "1234");
        EXPECT_EQ(screen->adviceLabel().text(), "Você pode usar um especial por partida");
        EXPECT_FLOAT_EQ(screen->adviceLabel().root()->y, -134.0f);
        EXPECT_FLOAT_EQ(screen->adviceLabel().root()->scaleX, 0.4f);
        EXPECT_FLOAT_EQ(screen->divider()->y, -112.0f);
        EXPECT_FLOAT_EQ(screen->divider()->scaleY, 0.5f);
        EXPECT_FLOAT_EQ(screen->movie().positionFactorY, c.spreadY) << c.width;
        EXPECT_FLOAT_EQ(screen->movie().root->scaleX, c.movieScale) << c.width;
        const Mako::Sprite* list = screen->list().container();
        EXPECT_EQ(list->parent(), screen->movie().slotNodes[0]);
        EXPECT_FLOAT_EQ(list->scaleX, Runa::aspectFactor) << c.width;
        for (int i = 0; i < kProductCount; ++i) {
            EXPECT_FLOAT_EQ(row(i).container()->x, -300.0f);
            EXPECT_FLOAT_EQ(row(i).container()->y, 100.0f + 100.0f * static_cast<float>(i));
            EXPECT_FLOAT_EQ(row(i).description().root()->scaleX, c.textScale) << c.width;
        }
    }
}

// The row's pieces in drawing order, where they stand, what the buttons carry.
TEST_F(ShopScreen, AProductRowShowsItsIconDescriptionAndPrice) {
    open(false, 0);
    ProductRow& r = row(3);
    EXPECT_EQ(r.description().text(), "invincible");
    EXPECT_EQ(r.price().text(), "300");
    EXPECT_EQ(r.price().alignment(), Mako::TextAlignment::Centre);
    const std::vector<const Mako::Sprite*> order = {
        r.itemIcon(),           r.base(),         r.currencyIcon(), r.check(),
        r.description().root(), r.price().root(), r.divider(),      r.go()};
    const std::vector<float> xs = {-122.0f, 620.0f, 580.0f, 600.0f, -70.0f, 640.0f, 300.0f, 690.0f};
    ASSERT_EQ(r.container()->children().size(), order.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        EXPECT_EQ(r.container()->children()[i], order[i]) << i;
        EXPECT_FLOAT_EQ(order[i]->x, xs[i]) << i;
    }
    EXPECT_FLOAT_EQ(r.divider()->y, 50.0f);
    EXPECT_FLOAT_EQ(r.divider()->scaleY, 0.5f);
    EXPECT_EQ(r.buyButton().node, r.base());
    EXPECT_EQ(r.buyButton().userData, &r);
    EXPECT_EQ(r.goButton().node, r.go());
    EXPECT_EQ(r.goButton().userData, nullptr);
}

// The game deletes a closed screen at the end of the frame; even deleted inside the notification
// its own button posted, nothing of it runs afterwards (the sanitizers would tell). Either way
// the record is saved.
TEST_F(ShopScreen, AScreenClosedByItsOwnButtonIsDeletedSafely) {
    struct Case {
        bool deferred;
        bool viaGo;
    };
    for (const Case c :
         {Case{true, false}, Case{false, false}, Case{true, true}, Case{false, true}}) {
        open(false, 500);
        buy(2);
        frame();
        RunaFrontTest::ScreenCloser<Shop> closer(screen, {"openIntro", "openLevelSelect"},
                                                 c.deferred);
        kit->tap(c.viaGo ? *row(1).go() : *screen->backButton()->node);
        EXPECT_EQ(posted.names.back(), c.viaGo ? "openLevelSelect" : "openIntro");
        EXPECT_EQ(screen, nullptr);
        EXPECT_EQ(closer.closed.empty(), !c.deferred);
        closer.closed.flush();
        EXPECT_EQ(platform.saved.back(), PlayerStats::kStoreKey);
    }
}

TEST_F(ShopScreen, RunsWithoutItsMovie) {
    kit.reset();
    kit = std::make_unique<MakoTest::ScreenKit>(std::vector<MakoTest::TestMovie>{});
    ShopManager::parse(kProducts);
    screen = std::make_unique<Shop>();
    stage.addChild(screen->root());
    screen->show();
    for (int i = 0; i < 10; ++i) {
        frame();
    }
    screen->hide();
    EXPECT_EQ(screen->backButton(), nullptr);
    EXPECT_EQ(screen->list().rows().size(), static_cast<std::size_t>(kProductCount));
}

}  // namespace
}  // namespace shop_test
