// Level files of any shape read into a chunk with its things and their behaviours, then placed,
// hung in the stage's layers, reset and retired as the run does with every chunk. No art is
// loaded: every thing meets its missing pictures and movies as on a damaged install. Fuzzing
// thread only.
#include <cstddef>
#include <cstdint>

#include "engine/scene/Sprite.h"
#include "game/world/level/StageChunk.h"
#include "tests/fuzz/FuzzPlatform.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Mako::Sprite back;
    static Mako::Sprite platform;
    static Mako::Sprite object;
    static Mako::Sprite front;
    Runa::StageChunk chunk(&back, &platform, &object, &front);
    chunk.name = "fuzz";
    if (!chunk.load(MakoFuzz::text(data, size))) {
        return 0;
    }
    chunk.setPosition(1200.0f, 0.0f);
    chunk.activate();
    chunk.reset();
    chunk.deactivate();
    return 0;
}
