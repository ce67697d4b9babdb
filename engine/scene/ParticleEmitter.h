// A fixed pool of sprite particles driven one tick per frame: emitted at an interval or in bursts,
// moved, grown, spun, faded in and out. Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Rect.h"

namespace Mako {

class Sprite;
struct Image;

// How particles move and fade. Times are in ticks (one per update, 1/60 s). The emitter owns one
// block, set by its owner; each particle copies it at its spawn and randomises its copy.
struct ParticleParams {
    // Ticks a particle lives; in a particle's copy, its own randomised life (at least 1).
    std::int32_t life = 100;
    // The life is spread by up to half this on either side.
    std::int32_t lifeVariance = 0;
    // Added to the velocity every tick; the variances spread it by up to their value either side.
    float accelerationX = 0.0f;
    float accelerationY = 0.0f;
    float accelerationVarianceX = 0.0f;
    float accelerationVarianceY = 0.0f;
    // Added to the position every tick.
    float velocityX = 0.0f;
    float velocityY = 0.0f;
    float velocityVarianceX = 0.0f;
    float velocityVarianceY = 0.0f;
    // The alpha factor reached at the end of the fade-out, and the one the fade-in starts from.
    float endAlpha = 0.0f;
    float startAlpha = 0.0f;
    // Multiplies the faded alpha factor.
    float alpha = 1.0f;
    // The share of the life each fade lasts; where fade-in and fade-out overlap, the fade-out wins.
    float fadeFraction = 0.1f;
    // The range of the initial scale.
    float scaleMin = 1.0f;
    float scaleMax = 1.0f;
    // Added to both scales every tick.
    float growth = 0.0f;
    // Radians added to the rotation every tick.
    float spin = 0.0f;
    float spinVariance = 0.0f;
    // The rotation follows the direction of motion instead of spinning.
    bool rotateToVelocity = false;
};

// What a particle shows: a piece of a texture and the size the node draws it at (a sprite frame's
// texture, texture rectangle and source size).
struct ParticleImage {
    Image* texture = nullptr;  // not owned
    Rect textureRect;
    float width = 0.0f;
    float height = 0.0f;
};

// One slot of the pool. Its node is a child of the emitter's root, invisible while inactive.
class Particle {
  public:
    // Makes the node (invisible) and hangs it under `root`.
    explicit Particle(Sprite& root);
    // Deletes the node, which leaves the root.
    ~Particle();
    Particle(const Particle&) = delete;
    Particle& operator=(const Particle&) = delete;

    // Starts the particle from its parameter copy: active, visible, life, velocity, acceleration
    // and spin spread by their variances, an initial scale drawn from the range.
    void spawn();
    // One tick: ages, moves, grows, turns, accelerates and fades the particle; the tick that ends
    // its life hides it.
    void update();

    Sprite* node;  // owned
    ParticleParams params;
    bool active = false;
    std::int32_t remainingTicks = 0;
};

// The owner sets the parameters, spread, position, interval and emitting flag directly, attaches
// root() to its tree and calls update once per frame while the emitter is shown. Every particle
// and node is made at construction: emitting and updating allocate nothing.
//
// The root is owned by the emitter even while it hangs in the owner's tree: delete the emitter
// before the tree, so the tree never deletes the root itself.
class ParticleEmitter {
  public:
    // A pool of `count` particles (none for a count of 0 or less: such an emitter shows nothing).
    explicit ParticleEmitter(std::int32_t count);
    // Deletes the particles, then takes the root out of its parent and deletes it.
    ~ParticleEmitter();
    ParticleEmitter(const ParticleEmitter&) = delete;
    ParticleEmitter& operator=(const ParticleEmitter&) = delete;

    // Every particle shows the image, centred on its position.
    void setImage(const ParticleImage& image);
    // Particle i shows image i modulo the list's length, centred. An empty list is logged and
    // changes nothing.
    void setImages(const std::vector<ParticleImage>& images);
    // Every particle, last first, shows the sprite frame setFrame finds for `frameName` (any part
    // of a frame's name, the frame registered last winning), centred on its position.
    void setImage(const std::string& frameName);
    // Particle i shows the frame of name i modulo the list's length, centred. An empty list is
    // logged and changes nothing.
    void setImages(const std::vector<std::string>& frameNames);
    // One tick: emits one particle on the first update and every emitInterval-th update after it
    // (while emitInterval > 0 and emitting), then updates the active particles, last slot first.
    void update();
    // Emits n particles at once; more than the pool holds restarts the oldest slots in turn.
    void burst(std::int32_t n);
    // Emits the particle in the next slot (restarting it if active) at the emitter position,
    // spread over the emission area.
    void emitOne();
    // Stops every active particle at once; the next emission still uses the next slot.
    void hideAll();

    Sprite* root() const { return root_.get(); }
    std::int32_t particleCount() const { return static_cast<std::int32_t>(particles_.size()); }
    const std::vector<std::unique_ptr<Particle>>& particles() const { return particles_; }
    std::int32_t tickCounter() const { return tickCounter_; }
    std::int32_t nextParticle() const { return nextParticle_; }

    ParticleParams params;
    // The emission area's size, centred on the emitter position.
    float spreadWidth = 0.0f;
    float spreadHeight = 0.0f;
    // In the root's space.
    float emitterX = 0.0f;
    float emitterY = 0.0f;
    // Ticks between automatic emissions; 0 or less: none.
    std::int32_t emitInterval = 0;
    bool emitting = true;

  private:
    // Particle i, last first, shows picture i modulo pictureCount through show(node, picture),
    // then is centred. Every way of giving the particles pictures (images, sprite frames by name)
    // goes through here. A count of 0 is refused with a log line.
    void showPictures(std::size_t pictureCount,
                      const std::function<void(Sprite&, std::size_t)>& show);

    std::unique_ptr<Sprite> root_;
    // Declared after the root: the particles (and their nodes) go first.
    std::vector<std::unique_ptr<Particle>> particles_;
    std::int32_t tickCounter_ = 0;
    std::int32_t nextParticle_ = 0;
};

}  // namespace Mako
