// The level table: the four cities' rows, every chunk name in its list and place, and the same
// table from a second build. No GL context.
#include "game/world/city/LevelTable.h"

#include <cjson/cJSON.h>

#include <array>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/StringUtils.h"

// Named apart: the tests of this folder compile as one unit.
namespace level_table {
namespace {

using Runa::LevelDef;

// Each list holds "<city>_<tier>_01" up to its count, two digits, in ascending order.
struct CityRow {
    int id;
    const char* keyword;
    const char* prefix;
    std::array<int, 6> counts;  // easy, medium, hard, special, bottle, can
};

const CityRow kCities[] = {
    {1, "gliding", "rio", {6, 6, 3, 3, 2, 1}},
    {2, "tents", "sp", {6, 5, 4, 3, 2, 1}},
    {3, "helicopter", "brasilia", {6, 5, 4, 2, 2, 1}},
    {4, "rain", "manaus", {6, 5, 4, 1, 2, 1}},
};

const char* const kTiers[] = {"easy", "medium", "hard", "special", "bottle", "can"};

std::vector<std::string> expectedNames(const char* prefix, const char* tier, int count) {
    std::vector<std::string> names;
    for (int i = 1; i <= count; ++i) {
        names.push_back(Mako::formatString("%s_%s_%02d", prefix, tier, i));
    }
    return names;
}

std::array<const std::vector<std::string>*, 6> lists(const LevelDef& row) {
    return {&row.easy, &row.medium, &row.hard, &row.special, &row.bottle, &row.can};
}

// The chunk names the data manifest lists: the names the level designers make files for.
std::set<std::string> manifestChunkNames() {
    std::ifstream file(MAKO_SOURCE_DIR "/tools/manifest_names.json");
    const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    std::unique_ptr<cJSON, decltype(&cJSON_Delete)> root(cJSON_Parse(text.c_str()), cJSON_Delete);
    std::set<std::string> names;
    const cJSON* entry = nullptr;
    cJSON_ArrayForEach(entry, cJSON_GetObjectItem(root.get(), "names")) {
        const char* kind = cJSON_GetStringValue(cJSON_GetObjectItem(entry, "kind"));
        const char* name = cJSON_GetStringValue(cJSON_GetObjectItem(entry, "name"));
        if (kind != nullptr && name != nullptr && std::string(kind) == "chunk") {
            names.insert(name);
        }
    }
    return names;
}

TEST(LevelTable, HoldsTheFourCitiesWithEveryChunkInItsListAndPlace) {
    Runa::buildLevelTable();
    ASSERT_EQ(Runa::levelTable().size(), 4u);
    std::set<std::string> all;
    std::size_t total = 0;
    for (const CityRow& city : kCities) {
        SCOPED_TRACE(city.prefix);
        const LevelDef* row = Runa::findLevelDef(city.id);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->id, city.id);
        EXPECT_EQ(row->keyword, city.keyword);
        for (int t = 0; t < 6; ++t) {
            EXPECT_EQ(*lists(*row)[t], expectedNames(city.prefix, kTiers[t], city.counts[t]))
                << kTiers[t];
            all.insert(lists(*row)[t]->begin(), lists(*row)[t]->end());
            total += lists(*row)[t]->size();
        }
        // The chunk the sequencer holds back unless the shop's item 6 is in use.
        EXPECT_EQ(row->easy.at(4), std::string(city.prefix) + "_easy_05");
    }
    EXPECT_EQ(total, 81u);
    EXPECT_EQ(all.size(), 81u) << "a chunk name is repeated";
    EXPECT_EQ(all, manifestChunkNames());
}

TEST(LevelTable, ASecondBuildGivesTheSameTable) {
    Runa::buildLevelTable();
    const std::map<int, LevelDef> first = Runa::levelTable();
    Runa::buildLevelTable();
    EXPECT_EQ(Runa::levelTable(), first);
    std::vector<int> ids;
    for (const auto& [id, row] : Runa::levelTable()) {
        ids.push_back(id);
    }
    EXPECT_EQ(ids, (std::vector<int>{1, 2, 3, 4}));

    // A copy is the stage's own: changing it leaves the table as it was.
    LevelDef copy = *Runa::findLevelDef(4);
    copy.special.push_back("manaus_special_02");
    EXPECT_EQ(Runa::findLevelDef(4)->special, (std::vector<std::string>{"manaus_special_01"}));
}

TEST(LevelTable, AnUnknownCityHasNoRow) {
    Runa::buildLevelTable();
    for (int city : {0, 5, -1}) {
        testing::internal::CaptureStdout();
        EXPECT_EQ(Runa::findLevelDef(city), nullptr) << city;
        EXPECT_EQ(testing::internal::GetCapturedStdout(),
                  "[LevelTable] no level definition for city " + std::to_string(city) + "\n");
    }
}

}  // namespace
}  // namespace level_table
