// What the stage's tests share: a stage of small chunk texts driven headless frame by frame as the
// running game drives it. Test thread only.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "game/world/cast/HeroParty.h"
#include "game/world/stage/RunStats.h"
#include "game/world/stage/Stage.h"
#include "tests/support/StageDriver.h"
#include "tests/support/StageWorld.h"

namespace RunaTest {

// The street's top in the tests' chunks; a runner standing on it has its box at y 458.
inline constexpr int kStreetY = 600;

class StageTest : public MakoTest::WorldTest {
  protected:
    void TearDown() override;

    // A stage of `def` whose chunks are `otherwise`, but those `texts` gives, driven with the
    // pinned seams.
    void build(const Runa::LevelDef& def,
               const std::string& otherwise = MakoTest::streetChunk(1000, kStreetY),
               const std::map<std::string, std::optional<std::string>>& texts = {});
    // A run started and its frames until the player's hero stands on the street (at most 120).
    void startOnStreet();

    Runa::Stage& stage() { return driver->stage(); }
    Runa::HeroParty& party() { return stage().party(); }

    Runa::RunStats stats;
    std::unique_ptr<MakoTest::StageDriver> driver;
};

}  // namespace RunaTest
