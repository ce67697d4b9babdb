// An RGBA colour on a 0-255 scale, used premultiplied, with the alpha and brightness the owner
// last set. Plain value type; any thread, but in practice main thread only.
#pragma once

#include <cstdint>

namespace Mako {

struct Color {
    // Channels on a 0-255 scale. The renderer blends with source factor one, so colours are
    // premultiplied: a half-transparent white is (127.5, 127.5, 127.5, 127.5).
    float r = 255.0f;
    float g = 255.0f;
    float b = 255.0f;
    float a = 255.0f;
    // The colour has been set. For a node's fill colour it means "draw the fill".
    bool isSet = true;
    // The last factors given to setAlpha and setBrightness.
    float alphaFactor = 1.0f;
    float brightnessFactor = 1.0f;

    // A freshly constructed colour is opaque white; assigning Color() resets one to white.
    Color() = default;

    // r = g = b = a = f * 255: a premultiplied white, so any earlier tint is lost on purpose.
    void setAlpha(float f);
    float getAlpha() const { return alphaFactor; }
    // a = alphaFactor * 255; r = g = b = f * alphaFactor * 255 (a premultiplied grey).
    void setBrightness(float f);
    // r, g, b from the bytes of 0xRRGGBB; a and both factors stay as they are.
    void setRGB(std::uint32_t rgb);
    // Copies the channels and both factors; the set flag stays this colour's own. Inline: every
    // node's render starts with it.
    void copy(const Color& source) {
        r = source.r;
        g = source.g;
        b = source.b;
        a = source.a;
        alphaFactor = source.alphaFactor;
        brightnessFactor = source.brightnessFactor;
    }
    // Additive combination: each channel becomes this + other - 255, so two alphas of 0.5 give
    // 0, and a channel may go below 0 (the renderer clamps when it makes bytes).
    void combine(const Color& other);
};

// A channel truncated toward zero to an integer, as the renderer takes it. NaN gives 0, and values
// beyond any colour (from bad outside data) are first held to +-65536 so the conversion is defined.
int truncateChannel(float value);

}  // namespace Mako
