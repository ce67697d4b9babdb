// A backdrop driven the way the stage drives it during a run, for the backdrop's tests and its
// rendered previews. Test thread.
#pragma once

#include "engine/scene/Sprite.h"
#include "game/world/scenery/Scenario.h"

namespace RunaTest {

// The camera's height at rest, and the layers' height with the camera at 0.
inline constexpr float kCameraRestY = 550.0f;
inline constexpr float kLayerBaseY = -200.0f;

// Moves every layer's root by its factor of the camera, as the stage's parallax step does.
inline void moveLayers(const Runa::Scenario& scenario, float cameraX,
                       float cameraY = kCameraRestY) {
    for (const auto& layer : scenario.layers()) {
        layer->root()->x = -(cameraX * layer->parallaxFactor);
        layer->root()->y = kLayerBaseY - cameraY * layer->parallaxFactor;
    }
}

// A run's camera from its start: one frame at camera x 0, then each frame further by the run's
// speed, which starts at 6 and grows by 0.0005 a frame up to 17. Each frame moves the layers, then
// updates the backdrop, as the stage's frame update does.
class BackdropRun {
  public:
    explicit BackdropRun(Runa::Scenario& scenario) : scenario_(scenario) {}

    void frame() {
        if (frames_ > 0) {
            speed_ = speed_ + 0.0005f > 17.0f ? 17.0f : speed_ + 0.0005f;
            camera_ += speed_;
        }
        ++frames_;
        moveLayers(scenario_, camera_);
        scenario_.update();
    }
    // Frames until one has run with the camera at `x` or beyond.
    void runTo(float x) {
        while (frames_ == 0 || camera_ < x) {
            frame();
        }
    }

    float camera() const { return camera_; }

  private:
    Runa::Scenario& scenario_;
    float camera_ = 0.0f;
    float speed_ = 6.0f;
    int frames_ = 0;
};

}  // namespace RunaTest
