// The screen measures the desktop shell's stand-in application lays its nodes out by: a design
// screen 540 units high, scaled to the renderer. Main thread only.
#pragma once

// The design height every layout is drawn at.
inline constexpr float kDemoDesignHeight = 540.0f;

struct DemoMetrics {
    float screenScale = 1.0f;    // renderer height / 540
    float screenWidth = 960.0f;  // in design units
    float screenHeight = kDemoDesignHeight;
    // The aspect ratio over 16:9: 1.0 on a 16:9 screen, 0.75 on a 4:3 one.
    float aspectFactor = 1.0f;
    bool isTabletAspect = false;
};

// The measures of a renderer `width` x `height` (landscape, width the longer side).
inline DemoMetrics demoMetrics(int width, int height) {
    DemoMetrics m;
    const auto w = static_cast<float>(width);
    const auto h = static_cast<float>(height);
    m.screenScale = h / kDemoDesignHeight;
    m.screenWidth = w / m.screenScale;
    m.screenHeight = h / m.screenScale;
    m.aspectFactor = (w / h) / 1.7777778f;
    m.isTabletAspect = m.aspectFactor > 0.74 && m.aspectFactor < 0.76;
    return m;
}
