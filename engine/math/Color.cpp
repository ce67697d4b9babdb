// Colour setters and the additive combination. Main thread.
#include "engine/math/Color.h"

#include <algorithm>
#include <cmath>

namespace Mako {

// Alpha 0.5 makes every channel 127.5, a half-transparent white, and drops any earlier RGB tint.
void Color::setAlpha(float f) {
    alphaFactor = f;
    r = g = b = a = f * 255.0f;
    isSet = true;
}

void Color::setBrightness(float f) {
    brightnessFactor = f;
    a = alphaFactor * 255.0f;
    // The channels are premultiplied: with alphaFactor 0.5 and f 0.8, a is 127.5 and r, g, b are
    // 102.
    r = g = b = f * alphaFactor * 255.0f;
    isSet = true;
}

void Color::setRGB(std::uint32_t rgb) {
    // 0x336699 gives r 51, g 102, b 153.
    r = static_cast<float>((rgb >> 16) & 0xFF);
    g = static_cast<float>((rgb >> 8) & 0xFF);
    b = static_cast<float>(rgb & 0xFF);
    isSet = true;
}

void Color::combine(const Color& other) {
    // A 255 channel leaves the other unchanged; 200 and 200 give 145.
    r = r + other.r - 255.0f;
    g = g + other.g - 255.0f;
    b = b + other.b - 255.0f;
    a = a + other.a - 255.0f;
}

int truncateChannel(float value) {
    if (std::isnan(value)) {
        return 0;
    }
    // Clamping first keeps the cast within int range; 300.7 gives 300 and -0.9 gives 0.
    return static_cast<int>(std::clamp(value, -65536.0f, 65536.0f));
}

}  // namespace Mako
