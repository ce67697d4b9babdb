// A headless run's frames leave nothing behind in the GL driver: the offscreen driver's present
// shows no picture (its surface is a pbuffer, whose swap does nothing), so each frame must still
// be handed to the driver, or Mesa keeps every frame's drawing queued.
#include <GLES/gl.h>
#include <gtest/gtest.h>
#include <malloc.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/desktop/DesktopShell.h"
#include "tests/platform/desktop/ShellTestSupport.h"

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer runtime's count of live heap bytes (g++ ships no header declaring it).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace shell_frame_memory_test {

// Bytes the process's heap holds for live blocks (the sanitizer's count when it owns malloc).
std::size_t liveHeapBytes() {
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

TEST(ShellFrameMemory, AHeadlessRunsFramesDoNotPileUpInTheDriver) {
    ShellTest::RecordingApp app;
    ShellTest::ManualClock clock;
    ShellOptions options = ShellTest::offscreenOptions();
    options.width = 320;
    options.height = 180;
    DesktopShell shell(app, options, clock, nullptr);
    // Each frame a few dozen untextured quads over the whole view.
    std::vector<float> quads;
    for (int i = 0; i < 40; ++i) {
        const float o = static_cast<float>(i % 30);
        const float v[12] = {o, o, 960, o, o, 540, 960, o, o, 540, 960, 540};
        quads.insert(quads.end(), v, v + 12);
    }
    app.onRender = [&] {
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_TEXTURE_2D);
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
        glDisableClientState(GL_COLOR_ARRAY);
        glEnableClientState(GL_VERTEX_ARRAY);
        glColor4f(0.2f, 0.4f, 0.6f, 0.5f);
        glVertexPointer(2, GL_FLOAT, 0, quads.data());
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(quads.size() / 2));
    };
    shell.launch();
    // The driver's own pools fill during the first frames.
    for (int i = 0; i < 100; ++i) {
        shell.runOnce();
    }
    // A single reading also holds whatever frames the raster threads have not finished yet, more
    // of them on a busy machine, and other threads' passing blocks: the least of many readings is
    // what stays. Unflushed, Mesa holds on to every frame's drawing, some 25 kB a frame, so the
    // least reading of a later stretch of frames stands megabytes above that of an earlier one;
    // flushed, the two stay level.
    const auto leastOver = [&](int frames) {
        std::size_t least = SIZE_MAX;
        for (int i = 0; i < frames; ++i) {
            shell.runOnce();
            least = std::min(least, liveHeapBytes());
        }
        return least;
    };
    const std::size_t early = leastOver(100);
    for (int i = 0; i < 300; ++i) {
        shell.runOnce();
    }
    const std::size_t late = leastOver(100);
    // Between the two stretches' middles: 400 frames, some 10 MB when every frame stays queued.
    EXPECT_LT(late, early + (2u << 20)) << "early " << early << " late " << late;
}

}  // namespace shell_frame_memory_test
