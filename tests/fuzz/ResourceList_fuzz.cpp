// Resource lists of any shape read into the resource manager's items, in a language folder, and
// the items found by name as the game finds them. Fuzzing thread only.
#include <cstddef>
#include <cstdint>

#include "engine/resources/ResourceItem.h"
#include "engine/resources/Resources.h"
#include "tests/fuzz/FuzzPlatform.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static MakoFuzz::FuzzPlatform files;
    files.files["default/resources.json"] = MakoFuzz::text(data, size);
    Mako::Resources::setLanguageFolder("pt");
    Mako::Resources::loadConfig("resources.json");
    for (const char* name : {"params.json", ".png", ":img", ":str", "achievements"}) {
        if (Mako::ResourceItem* item = Mako::Resources::findItem(name)) {
            (void)Mako::Resources::findItem(item->partner());
        }
    }
    Mako::Resources::reset();
    return 0;
}
