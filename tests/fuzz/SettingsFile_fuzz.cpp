// Key-value store files of any content read at start-up as the game reads its settings.json, and
// read again as the next launch would; the folder is emptied after each input. Fuzzing thread
// only.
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

// How many damaged files have been set aside in the folder.
int setAside() {
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder())) {
        count += entry.path().filename().string().find(".corrupt-") != std::string::npos;
    }
    return count;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    {
        std::ofstream file(folder() + "/" + KeyValueFileStore::kFileName, std::ios::binary);
        file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    const KeyValueFileStore store(folder());
    const int damaged = setAside();
    // What a damaged file still held was written back whole: the next launch reads it as it is.
    const KeyValueFileStore next(folder());
    for (const char* key : {"player_stats", "shop_products", "shop_money", "fans_rio", ""}) {
        if (store.load(key) != next.load(key)) {
            __builtin_trap();
        }
    }
    if (setAside() != damaged) {
        __builtin_trap();
    }
    for (const auto& entry : std::filesystem::directory_iterator(folder())) {
        std::filesystem::remove(entry.path());
    }
    return 0;
}
