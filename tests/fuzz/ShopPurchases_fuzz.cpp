// Stored purchases and money of any shape restored over the shipped product list as a launch
// does, then cleared and saved. The input is the stored purchases, then after a NUL byte, when
// there is one, the stored money. Fuzzing thread only.
#include <cstddef>
#include <cstdint>
#include <string>

#include "game/world/progress/ShopManager.h"
#include "tests/fuzz/BundleText.h"
#include "tests/fuzz/FuzzPlatform.h"

namespace ShopManager = Runa::ShopManager;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static MakoFuzz::FuzzPlatform platform;
    static const std::string list = MakoFuzz::bundleText("products.json");
    const std::string input = MakoFuzz::text(data, size);
    const std::size_t split = input.find('\0');
    platform.values[ShopManager::kProductsKey] = input.substr(0, split);
    platform.values[ShopManager::kMoneyKey] =
        split == std::string::npos ? std::string() : input.substr(split + 1);
    ShopManager::parse(list);
    ShopManager::restore();
    (void)ShopManager::serialize();
    ShopManager::resetPurchases();
    ShopManager::clear();
    return 0;
}
