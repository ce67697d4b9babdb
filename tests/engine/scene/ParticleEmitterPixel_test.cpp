// Particles drawn headless on Mesa: each shows its picture at its own faded alpha.
#include <cstdint>

#include <gtest/gtest.h>

#include "engine/math/MathUtils.h"
#include "engine/render/Renderer.h"
#include "engine/scene/ParticleEmitter.h"
#include "engine/scene/Sprite.h"
#include "tests/support/HeadlessGl.h"
#include "tests/support/PixelChecks.h"
#include "tests/support/TestTexture.h"

namespace {

TEST(ParticleEmitterPixels, EachParticleIsDrawnAtItsFadedAlpha) {
    MakoTest::HeadlessGl gl(64, 32);
    ASSERT_TRUE(gl.ok());
    Mako::Renderer renderer;
    gl.startRenderer(renderer);
    MakoTest::TestTexture white(2, 2, MakoTest::Pixel{255, 255, 255, 255});
    // Both draws of a spawn land on the middle of their ranges: scale 1, life exactly 100.
    Mako::MathUtils::setGenerator([](std::uint32_t) {}, [] { return std::int32_t{1} << 30; });

    Mako::Sprite scene;
    {
        Mako::ParticleEmitter emitter(3);
        scene.addChild(emitter.root());
        emitter.setImage({&white.image, {0, 0, 2, 2}, 8, 8});
        emitter.emitterY = 16;
        emitter.emitterX = 10;
        emitter.burst(1);
        for (int i = 0; i < 9; ++i) {
            emitter.update();
        }
        emitter.emitterX = 30;
        emitter.burst(1);
        // The first particle's tenth update (fully faded in), the second's first (alpha 0.1).
        emitter.update();

        scene.render(renderer);
        renderer.flush();
        // 0.1 x 255 = 25.5, truncated to 25 by the renderer, premultiplied over the cleared
        // (transparent) target. The third slot was never emitted.
        EXPECT_TRUE(MakoTest::pixelsMatch(gl.readPixels(), {{10, 16, {255, 255, 255, 255}, 1},
                                                            {13, 19, {255, 255, 255, 255}, 1},
                                                            {15, 16, {0, 0, 0, 0}, 1},
                                                            {30, 16, {25, 25, 25, 25}, 1},
                                                            {50, 16, {0, 0, 0, 0}, 1}}));
    }
    Mako::MathUtils::setGenerator(nullptr, nullptr);
    Mako::MathUtils::resetReseedCounter();
}

}  // namespace
