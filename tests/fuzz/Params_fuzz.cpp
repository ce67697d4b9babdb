// Parameter files of any shape merged into the configuration, then read by the keys the game
// reads. Fuzzing thread only.
#include <cstddef>
#include <cstdint>

#include "engine/resources/Params.h"
#include "tests/fuzz/FuzzPlatform.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Mako::Params::merge(MakoFuzz::text(data, size));
    for (const char* key : {"debug", "mute", "url", "share_pic", "leaderboards", "enableShop",
                            "korapi_rel_url", "KORAPI_DEV_KEY", ""}) {
        (void)Mako::Params::getString(key);
        (void)Mako::Params::getBool(key);
    }
    Mako::Params::clear();
    return 0;
}
