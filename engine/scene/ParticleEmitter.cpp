// The particle pool: emission, per-tick motion and the fade curve. Main thread only.
#include "engine/scene/ParticleEmitter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/math/MathUtils.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"

namespace Mako {

namespace {

// value + a draw in [-variance, variance], drawn only for a non-zero variance.
void spread(float& value, float variance) {
    if (variance != 0.0f) {
        value += MathUtils::randomRange(-variance, variance);
    }
}

// The alpha factor of a particle of `life` ticks with `remaining` left: rising from the start
// alpha over the first fade, falling to the end alpha over the last; the fade-out wins where the
// two overlap. Remaining ticks are never negative here and the life is at least 1, so no division
// by zero can happen: d <= 0 fails both comparisons.
float fadeFactor(const ParticleParams& p, std::int32_t remaining) {
    const float life = static_cast<float>(p.life);
    const float r = static_cast<float>(remaining);
    const float elapsed = life - r;
    const float d = life * p.fadeFraction;
    if (r < d) {
        return p.endAlpha + (1.0f - p.endAlpha) * r / d;
    }
    if (elapsed < d) {
        return p.startAlpha + (1.0f - p.startAlpha) * elapsed / d;
    }
    return 1.0f;
}

}  // namespace

Particle::Particle(Sprite& root) : node(new Sprite()) {
    node->visible = false;
    root.addChild(node);
}

Particle::~Particle() {
    delete node;
}

void Particle::spawn() {
    active = true;
    node->visible = true;
    // The life's spread is half the variance either side, in whole ticks (halves away from
    // zero). It is drawn even when it is 0, which keeps the number of draws per spawn steady.
    const float half = static_cast<float>(params.lifeVariance / 2);
    const std::int32_t life =
        params.life + static_cast<std::int32_t>(std::lround(MathUtils::randomRange(-half, half)));
    // A life of 0 or less would divide the fade by zero; such a particle lives one tick.
    params.life = std::max(life, 1);
    remainingTicks = params.life;
    spread(params.accelerationX, params.accelerationVarianceX);
    spread(params.accelerationY, params.accelerationVarianceY);
    spread(params.velocityX, params.velocityVarianceX);
    spread(params.velocityY, params.velocityVarianceY);
    spread(params.spin, params.spinVariance);
    const float scale = MathUtils::randomRange(params.scaleMin, params.scaleMax);
    node->scaleX = scale;
    node->scaleY = scale;
}

void Particle::update() {
    // The tick that ends the life still moves and fades the particle once.
    if (--remainingTicks <= 0) {
        active = false;
        node->visible = false;
    }
    node->x += params.velocityX;
    node->y += params.velocityY;
    node->scaleX += params.growth;
    node->scaleY += params.growth;
    if (params.rotateToVelocity) {
        // The direction of this tick's motion, before this tick's acceleration.
        node->rotation = std::atan2(params.velocityY, params.velocityX);
    } else {
        node->rotation += params.spin;
    }
    params.velocityX += params.accelerationX;
    params.velocityY += params.accelerationY;
    node->color.setAlpha(fadeFactor(params, std::max(remainingTicks, 0)) * params.alpha);
}

ParticleEmitter::ParticleEmitter(std::int32_t count) : root_(std::make_unique<Sprite>()) {
    if (count <= 0) {
        printLog("[ParticleEmitter] a pool of %d particles: the emitter shows nothing", count);
        return;
    }
    particles_.reserve(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i) {
        particles_.push_back(std::make_unique<Particle>(*root_));
    }
}

ParticleEmitter::~ParticleEmitter() {
    particles_.clear();
    root_->removeFromParent();
}

void ParticleEmitter::showPictures(std::size_t pictureCount,
                                   const std::function<void(Sprite&, std::size_t)>& show) {
    // An empty list has no picture i modulo its length.
    if (pictureCount == 0) {
        printLog(
            "[ParticleEmitter] setImages with an empty list: the particles keep their "
            "pictures");
        return;
    }
    for (std::size_t i = particles_.size(); i-- > 0;) {
        Sprite& node = *particles_[i]->node;
        show(node, i % pictureCount);
        node.centerAnchor();
    }
}

void ParticleEmitter::setImage(const ParticleImage& image) {
    setImages(std::vector<ParticleImage>{image});
}

void ParticleEmitter::setImages(const std::vector<ParticleImage>& images) {
    showPictures(images.size(), [&images](Sprite& node, std::size_t picture) {
        const ParticleImage& image = images[picture];
        // As a sprite frame is shown: the texture, its piece, and the node's size.
        node.setTexture(image.texture);
        node.textureRect = image.textureRect;
        node.frameBox.w = image.width;
        node.frameBox.h = image.height;
    });
}

void ParticleEmitter::setImage(const std::string& frameName) {
    setImages(std::vector<std::string>{frameName});
}

void ParticleEmitter::setImages(const std::vector<std::string>& frameNames) {
    showPictures(frameNames.size(), [&frameNames](Sprite& node, std::size_t picture) {
        setFrame(&node, frameNames[picture]);
    });
}

void ParticleEmitter::update() {
    if (emitInterval > 0 && emitting) {
        if (tickCounter_ == 0) {
            emitOne();
        }
        // ">=" rather than "==": an interval lowered below the counter must not stall emission.
        tickCounter_ = tickCounter_ + 1 >= emitInterval ? 0 : tickCounter_ + 1;
    }
    for (std::size_t i = particles_.size(); i-- > 0;) {
        if (particles_[i]->active) {
            particles_[i]->update();
        }
    }
}

void ParticleEmitter::burst(std::int32_t n) {
    for (std::int32_t i = 0; i < n; ++i) {
        emitOne();
    }
}

void ParticleEmitter::emitOne() {
    if (particles_.empty()) {
        return;
    }
    Particle& particle = *particles_[static_cast<std::size_t>(nextParticle_)];
    particle.params = params;
    particle.spawn();
    particle.node->x = emitterX;
    particle.node->y = emitterY;
    spread(particle.node->x, 0.5f * spreadWidth);
    spread(particle.node->y, 0.5f * spreadHeight);
    nextParticle_ = nextParticle_ + 1 >= particleCount() ? 0 : nextParticle_ + 1;
}

void ParticleEmitter::hideAll() {
    for (std::size_t i = particles_.size(); i-- > 0;) {
        Particle& particle = *particles_[i];
        if (particle.active) {
            particle.active = false;
            particle.node->visible = false;
        }
    }
}

}  // namespace Mako
