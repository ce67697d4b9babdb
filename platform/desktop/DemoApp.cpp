// The stand-in application drawn by the desktop shell until the game's own exists. Main thread.
#include "platform/desktop/DemoApp.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/input/Touch.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Sprite.h"

namespace {

// Per-frame motion, in points per frame, as the game's fixed 60 Hz step has it.
constexpr float kScrollSpeed = 6.0f;
constexpr float kJumpSpeed = -15.0f;
constexpr float kGravity = 0.8f;
constexpr float kRunnerSize = 48.0f;
constexpr int kMarkFrames = 40;
constexpr int kPostCount = 4;

// A node that fills (0, 0, w, h) from its position in one opaque colour.
Mako::Sprite* makeBox(Mako::Sprite& parent, float x, float y, float w, float h, std::uint32_t rgb) {
    auto* node = new Mako::Sprite();
    node->x = x;
    node->y = y;
    node->frameBox = {0.0f, 0.0f, w, h};
    node->fillColor.setRGB(rgb);
    node->fillColor.isSet = true;
    parent.addChild(node);
    return node;
}

}  // namespace

DemoApp::DemoApp() = default;
DemoApp::~DemoApp() = default;

void DemoApp::init(const std::string& language) {
    Mako::printLog("[Demo] init: %s (a stand-in until the game's own application is built)",
                   language.c_str());
    const float width = static_cast<float>(renderer()->width());
    const float height = static_cast<float>(renderer()->height());
    groundY_ = std::floor(height * 0.8f);

    root_ = std::make_unique<Mako::Sprite>();
    makeBox(*root_, 0.0f, 0.0f, width, groundY_, 0x3a7bd5);
    makeBox(*root_, width - 140.0f, 40.0f, 80.0f, 80.0f, 0xffd23f);
    makeBox(*root_, 0.0f, groundY_, width, height - groundY_, 0x2e8b57);
    for (int i = 0; i < kPostCount; ++i) {
        posts_.push_back(
            makeBox(*root_, width * (0.5f + 0.4f * i), groundY_ - 36.0f, 24.0f, 36.0f, 0x8b4513));
    }
    runner_ =
        makeBox(*root_, width * 0.2f, groundY_ - kRunnerSize, kRunnerSize, kRunnerSize, 0xe63946);
}

void DemoApp::update() {
    ++frame_;
    const float width = static_cast<float>(renderer()->width());
    for (Mako::Sprite* post : posts_) {
        post->x -= kScrollSpeed;
        if (post->x < -post->frameBox.w) {
            post->x += width * 1.6f;
        }
    }
    runnerSpeedY_ += kGravity;
    runner_->y += runnerSpeedY_;
    if (runner_->y >= groundY_ - kRunnerSize) {
        runner_->y = groundY_ - kRunnerSize;
        runnerSpeedY_ = 0.0f;
        jumpsLeft_ = 2;
    }
    for (Mark& mark : marks_) {
        --mark.framesLeft;
        mark.node->fillColor.a = 255.0f * mark.framesLeft / kMarkFrames;
        mark.node->fillColor.r = std::min(mark.node->fillColor.r, mark.node->fillColor.a);
        mark.node->fillColor.g = std::min(mark.node->fillColor.g, mark.node->fillColor.a);
        mark.node->fillColor.b = std::min(mark.node->fillColor.b, mark.node->fillColor.a);
    }
    std::erase_if(marks_, [](const Mark& mark) {
        if (mark.framesLeft > 0) {
            return false;
        }
        delete mark.node;
        return true;
    });
}

void DemoApp::render() {
    renderer()->clear(0.0f, 0.0f, 0.0f);
    root_->render(*renderer());
    renderer()->flush();
}

void DemoApp::touchesBegan(const Mako::TouchList& touches) {
    jump();
    addMark(touches.primary.x, touches.primary.y, 0xffffff);
}

void DemoApp::touchesMoved(const Mako::TouchList& touches) {
    if (frame_ % 4 == 0) {
        addMark(touches.primary.x, touches.primary.y, 0xcccccc);
    }
}

void DemoApp::touchesEnded(const Mako::TouchList& touches) {
    addMark(touches.primary.x, touches.primary.y, 0x222222);
}

void DemoApp::touchesCancelled(const Mako::TouchList& touches) {
    Mako::printLog("[Demo] touch cancelled at %.0f, %.0f", touches.primary.x, touches.primary.y);
}

void DemoApp::onSystemEvent(const std::string& name, void*) {
    Mako::printLog("[Demo] event: %s", name.c_str());
}

void DemoApp::addMark(float x, float y, std::uint32_t rgb) {
    constexpr float kSize = 16.0f;
    Mako::Sprite* node = makeBox(*root_, x - kSize / 2, y - kSize / 2, kSize, kSize, rgb);
    marks_.push_back({node, kMarkFrames});
}

void DemoApp::jump() {
    // Two jumps before landing again: a jump, and a second one in the air.
    if (jumpsLeft_ > 0) {
        --jumpsLeft_;
        runnerSpeedY_ = kJumpSpeed;
    }
}
