// Every shipped level chunk can be crossed by the leader alone at the slowest and the fastest
// speed of its role, proved on the game's own stage (ChunkCrossing), with the number of ways
// across printed as a measure of each chunk's slack. Test thread only.
//
// While designing a chunk: RUNA_CHUNK_FILE=<level file> proves that file in place of the shipped
// chunk the filter names (tools/chunk_proof.sh does both).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/world/city/LevelTable.h"
#include "tests/support/ChunkCrossing.h"
#include "tests/support/StageWorld.h"

namespace chunk_crossing_test {

namespace {

using MakoTest::CrossingCourse;
using MakoTest::CrossingResult;
using Runa::ChunkRole;

testing::Environment* const world = MakoTest::worldEnvironment();

struct ShippedChunk {
    int city;
    std::string name;
    ChunkRole role;
    bool first;  // the first easy chunk: always the run's first, dropped in on
};

std::vector<ShippedChunk> shippedChunks() {
    Runa::buildLevelTable();
    std::vector<ShippedChunk> out;
    for (const auto& [city, def] : Runa::levelTable()) {
        const std::pair<ChunkRole, const std::vector<std::string>*> lists[] = {
            {ChunkRole::Easy, &def.easy}, {ChunkRole::Medium, &def.medium},
            {ChunkRole::Hard, &def.hard}, {ChunkRole::Special, &def.special},
            {ChunkRole::Can, &def.can},   {ChunkRole::Bottle, &def.bottle},
        };
        for (const auto& [role, names] : lists) {
            for (std::size_t i = 0; i < names->size(); ++i) {
                out.push_back({city, (*names)[i], role, role == ChunkRole::Easy && i == 0});
            }
        }
    }
    return out;
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The chunk's level file: the one being designed when given, else the shipped one.
std::string levelText(const std::string& name) {
    const char* designed = std::getenv("RUNA_CHUNK_FILE");
    if (designed != nullptr && *designed != '\0') {
        return readFile(designed);
    }
    return readFile(std::string(MAKO_SOURCE_DIR) + "/data/default/levels/" + name + ".json");
}

std::string describe(const CrossingResult& r) {
    if (!r.crossed) {
        return "NOT CROSSED (" + r.failure + ")";
    }
    char line[160];
    std::snprintf(line, sizeof line, "%9.3g ways/%d f, %zu taps%s", r.sequences, r.grid,
                  r.touches.size(), r.confirmed ? "" : ", NOT CONFIRMED");
    return line + (r.confirmed ? std::string() : " (" + r.failure + ")");
}

class ChunkCrossing : public MakoTest::WorldTest, public testing::WithParamInterface<ShippedChunk> {
  protected:
    void SetUp() override {
        MakoTest::WorldTest::SetUp();
        // Every course pins the seams itself.
        seams.reset();
    }
};

TEST_P(ChunkCrossing, TheLeaderAloneCrossesAtTheSlowestAndFastestSpeed) {
    const ShippedChunk& chunk = GetParam();
    CrossingCourse course;
    course.city = chunk.city;
    course.name = chunk.name;
    course.text = levelText(chunk.name);
    course.role = chunk.role;
    ASSERT_FALSE(course.text.empty()) << chunk.name;
    std::string line;
    for (const bool slow : {true, false}) {
        course.dropIn = slow && chunk.first;
        course.speed =
            slow ? MakoTest::slowestSpeed(chunk.role) : MakoTest::fastestSpeed(chunk.role);
        const CrossingResult r = MakoTest::proveCrossing(course);
        char speed[32];
        std::snprintf(speed, sizeof speed, "  %5.2f%s: ", course.speed,
                      course.dropIn ? " drop-in" : "");
        line += speed + describe(r);
        EXPECT_TRUE(r.crossed && r.confirmed)
            << chunk.name << " at " << course.speed << ": " << r.failure;
    }
    std::printf("[ChunkCrossing] %-20s %-8s%s\n", chunk.name.c_str(),
                MakoTest::roleName(chunk.role), line.c_str());
}

INSTANTIATE_TEST_SUITE_P(Shipped, ChunkCrossing, testing::ValuesIn(shippedChunks()),
                         [](const testing::TestParamInfo<ShippedChunk>& chunk) {
                             return chunk.param.name;
                         });

}  // namespace

}  // namespace chunk_crossing_test
