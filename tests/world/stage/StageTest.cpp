// The stage's test fixture. Test thread only.
#include "tests/world/stage/StageTest.h"

namespace RunaTest {

void StageTest::TearDown() {
    driver.reset();
    MakoTest::WorldTest::TearDown();
}

void StageTest::build(const Runa::LevelDef& def, const std::string& otherwise,
                      const std::map<std::string, std::optional<std::string>>& texts) {
    // One stage at a time: the party of each keeps the process-wide front runner.
    driver.reset();
    // The chunks read their texts while the stage is built; they are not needed after.
    const MakoTest::TextBundle bundle(MakoTest::chunkFiles(def, texts, otherwise));
    driver = std::make_unique<MakoTest::StageDriver>(def, stats);
    driver->seams = seams.get();
}

void StageTest::startOnStreet() {
    driver->start();
    for (int i = 0; i < 120 && !party().playerHero()->grounded; ++i) {
        driver->frame();
    }
}

}  // namespace RunaTest
