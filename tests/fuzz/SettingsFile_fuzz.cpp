// Key-value store files of any content read at start-up as the game reads its settings.json; the
// folder is emptied after each input. Fuzzing thread only.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/desktop/KeyValueFileStore.h"

namespace {

// A folder of its own, in memory where the machine has one.
const std::string& folder() {
    static const std::string path = [] {
        const bool shm = std::filesystem::is_directory("/dev/shm");
        std::string pattern = std::string(shm ? "/dev/shm" : "/tmp") + "/settings-fuzz-XXXXXX";
        if (mkdtemp(pattern.data()) == nullptr) {
            std::perror("mkdtemp");
            std::abort();
        }
        return pattern;
    }();
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    {
        std::ofstream file(folder() + "/" + KeyValueFileStore::kFileName, std::ios::binary);
        file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    const KeyValueFileStore store(folder());
    for (const char* key : {"player_stats", "shop_products", "shop_money", "fans_rio", ""}) {
        (void)store.load(key);
    }
    for (const auto& entry : std::filesystem::directory_iterator(folder())) {
        std::filesystem::remove(entry.path());
    }
    return 0;
}
