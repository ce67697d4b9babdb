// Product lists of any shape parsed, the products found by item number and the purchases made,
// stored and read back. Fuzzing thread only.
#include <cstddef>
#include <cstdint>
#include <string>

#include "game/world/progress/PlayerStats.h"
#include "game/world/progress/ShopManager.h"
#include "tests/fuzz/FuzzPlatform.h"

namespace ShopManager = Runa::ShopManager;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static MakoFuzz::FuzzPlatform platform;
    ShopManager::parse(MakoFuzz::text(data, size));
    Runa::PlayerStats::setCredits(1000000);
    for (std::int32_t item = 0; item <= 10; ++item) {
        if (const Runa::Product* product = ShopManager::findByIndex(item)) {
            ShopManager::buy(product->id);
        }
    }
    ShopManager::restore();
    ShopManager::resetPurchases();
    ShopManager::clear();
    Runa::PlayerStats::clear();
    platform.values.clear();
    return 0;
}
