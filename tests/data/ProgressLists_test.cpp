// The committed mission list and shop products as the game reads them in each language folder:
// every entry is taken, each copy lists the English copy's ids in the same order, and every text
// shows whole in the small font.
#include <cjson/cJSON.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/StringUtils.h"
#include "engine/platform/Platform.h"
#include "engine/text/BitmapText.h"
#include "engine/text/Font.h"
#include "game/world/progress/MissionManager.h"
#include "game/world/progress/ShopManager.h"
#include "tests/data/LoadedBundle.h"

// Named apart: the tests of this folder compile as one unit.
namespace progress_lists {
namespace {

namespace MissionManager = Runa::MissionManager;
namespace ShopManager = Runa::ShopManager;

// The ids of a list file in the "default" folder, in order.
std::vector<std::string> englishIds(const std::string& file) {
    const MakoTest::JsonPtr list = MakoTest::parseJson(Mako::readTextFile("default/" + file));
    std::vector<std::string> ids;
    const cJSON* element = nullptr;
    cJSON_ArrayForEach(element, list.get()) {
        ids.emplace_back(cJSON_GetObjectItem(element, "id")->valuestring);
    }
    return ids;
}

// Sets the text on a small-font label: whether it logged nothing (no glyph missing) and made one
// glyph per character that is not a space.
void expectShownWhole(const std::string& text) {
    SCOPED_TRACE(text);
    Mako::BitmapText label(Mako::Font::get("small"));
    testing::internal::CaptureStdout();
    label.setText(text);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    std::size_t letters = 0;
    for (const char16_t c : Mako::utf8ToWide(text)) {
        letters += c == u' ' ? 0 : 1;
    }
    EXPECT_EQ(label.glyphNodes().size(), letters);
}

class ProgressLists : public testing::TestWithParam<const char*> {
  protected:
    void TearDown() override {
        MissionManager::clear();
        ShopManager::clear();
    }
};

TEST_P(ProgressLists, LoadWholeAndShowInTheSmallFont) {
    MakoTest::LoadedBundle& bundle = MakoTest::LoadedBundle::shared(GetParam());
    ASSERT_TRUE(bundle.ok()) << bundle.log();
    testing::internal::CaptureStdout();
    MissionManager::load();
    ShopManager::load();
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "[MissionManager] load\n[ShopManager] load\n[ShopManager] update\n");

    std::vector<std::string> ids;
    for (const Runa::Mission* m : MissionManager::missions()) {
        ids.push_back(m->id);
        EXPECT_GE(m->target, 1) << m->id;
        EXPECT_EQ(m->count, 0) << m->id;
        expectShownWhole(m->desc);
    }
    EXPECT_EQ(ids.size(), 55u);
    EXPECT_EQ(ids, englishIds(MissionManager::kListResource));

    ids.clear();
    for (const Runa::Product* p : ShopManager::products()) {
        ids.push_back(p->id);
        EXPECT_EQ(ShopManager::findByIndex(p->index), p);
        expectShownWhole(p->desc);
        expectShownWhole(p->name);
    }
    EXPECT_EQ(ids.size(), 10u);
    EXPECT_EQ(ids, englishIds(ShopManager::kListResource));
}

INSTANTIATE_TEST_SUITE_P(LanguageFolders, ProgressLists, testing::Values("ww", "pt", "es"),
                         [](const testing::TestParamInfo<const char*>& param) {
                             return std::string(param.param);
                         });

}  // namespace
}  // namespace progress_lists
