// Skeleton files of any shape read into skeleton data, and each of their animations played by a
// movie for a few frames, as the screens and the run play them. Fuzzing thread only.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/anim/SkeletonData.h"
#include "engine/anim/SkeletonMovie.h"

namespace {

// Enough frames for every loop mode to wrap at least once on short animations.
constexpr int kFramesPlayed = 48;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Mako::SkeletonData skeleton;
    if (!skeleton.load(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz")) {
        return 0;
    }
    Mako::SkeletonMovie movie;
    movie.setData(&skeleton);
    for (const auto& [name, animation] : skeleton.animations) {
        movie.play(name);
        for (int frame = 0; frame < kFramesPlayed && movie.playing; ++frame) {
            movie.update();
        }
    }
    return 0;
}
