// Clamp, random numbers and the point-in-triangle test shared by the engine and the game.
// Main thread only (the random state is process-wide and unlocked).
#pragma once

#include <cstdint>
#include <functional>

namespace Mako::MathUtils {

// lo = min(a, b), hi = max(a, b): lo when v < lo, hi when v > hi, else v.
float clamp(float v, float a, float b);

// Seeds the generator with t * t (wrapping to 32 bits), t being the time in whole seconds.
void seedRandom();
// A float in [0, 1]: the generator's integer (0 ... 2^31 - 1) times 2^-31 in single precision, so
// the very top values round to exactly 1.0. The 1st, 12th, 23rd ... call re-seeds first, so every
// run of 11 calls that starts within the same second gives the same 11 values; the game's
// variety comes from the second changing, and that is intended.
float random01();
// lo + random01() * (hi - lo), with lo = min(a, b), hi = max(a, b).
float randomRange(float a, float b);
// The generator's next integer (0 ... 2^31 - 1) as it comes, with no re-seed: the standard
// generator's rand() unless a test set a draw function. For the draws the game takes from rand()
// itself (a shuffle after seedRandom, a rain seed's place), so that the test seam pins them too.
std::int32_t randomInt();

// True when (x, y) lies strictly inside the triangle, in either winding order. A point on an
// edge's line is outside, so the shared diagonal of a quad's two triangles belongs to neither.
// A triangle of zero area contains no point (a button scaled to nothing takes no touch).
bool pointInTriangle(float x, float y, float x0, float y0, float x1, float y1, float x2, float y2);

// Seams for tests. The re-seed reads whole seconds from the time source (by default the time of
// day); the generator is seeded and drawn through seed and draw (by default srand and rand; draw
// must return 0 ... 2^31 - 1). An empty function restores the default.
using SecondsSource = std::function<std::int64_t()>;
using SeedFunction = std::function<void(std::uint32_t)>;
using DrawFunction = std::function<std::int32_t()>;
void setTimeSource(SecondsSource source);
void setGenerator(SeedFunction seed, DrawFunction draw);
// Puts the re-seed counter back to its start, so that the next random01 re-seeds.
void resetReseedCounter();

}  // namespace Mako::MathUtils
