// The desktop stand-in's playable scene. Main thread only.
#include "platform/desktop/DemoRun.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "engine/audio/SoundChannel.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Font.h"

namespace {

// The motion, per 60 Hz frame in design units (y downward). Simple on purpose: the game's own
// hero has its own rules. A jump rises 16 x 15 / 2 = 120 units and lands 32 frames later; the
// second jump adds up to 13 x 12 / 2 = 78 units more.
constexpr float kGravity = 1.0f;
constexpr float kJumpSpeed = -16.0f;
constexpr float kDoubleJumpSpeed = -13.0f;
constexpr float kRunSpeed = 8.0f;
constexpr float kUnitsPerMetre = 40.0f;

// The leader's skeleton, and the speed its animations play at: two frames of the file every three
// ticks. "dead" keeps the file's own.
constexpr const char* kLeaderSkeleton = "skeleton/character01_skeleton";
constexpr const char* kLeaderAnimations[] = {"idle",       "running", "ascending", "descending",
                                             "doublejump", "bottle",  "gliding"};
constexpr float kLeaderAnimationSpeed = 2.0f / 3.0f;
constexpr float kLeaderAt = 0.28f;  // of the screen width

constexpr const char* kJumpSound = "player_jump";
constexpr const char* kDoubleJumpSound = "player_doublejump";

// The palette of the run: the sky, two rows of city blocks fading toward the sky the further back
// they stand, the pavement with its ink edge and slabs, and the grass below.
constexpr std::uint32_t kSky = 0x9be6f0;
constexpr std::uint32_t kFarBlocks = 0x80d0e0;
constexpr std::uint32_t kNearBlocks = 0x5db4cc;
constexpr std::uint32_t kInk = 0x23183b;
constexpr std::uint32_t kPavement = 0xf2e6c8;
constexpr std::uint32_t kSlab = 0xd9c9a3;
constexpr std::uint32_t kGrass = 0x76be50;
constexpr float kGroundAt = 0.8f;  // of the screen height
constexpr float kPavementDepth = 22.0f;
constexpr float kInkEdge = 4.0f;

// City blocks as (width, height), placed side by side with a gap and repeated across the screen.
constexpr float kFarRow[][2] = {{70, 210},  {110, 150}, {60, 260}, {130, 120}, {80, 190},
                                {100, 230}, {150, 140}, {70, 280}, {120, 170}};
constexpr float kNearRow[][2] = {{120, 90}, {90, 130}, {160, 70}, {100, 110},
                                 {140, 85}, {80, 140}, {130, 100}};
constexpr float kBlockGap = 14.0f;
constexpr float kSlabWidth = 36.0f;
constexpr float kSlabPitch = 72.0f;
constexpr float kHintScale = 0.6f;
constexpr float kDistanceRoom = 160.0f;

}  // namespace

DemoRun::DemoRun(const DemoMetrics& metrics)
    : metrics_(metrics),
      groundY_(std::floor(metrics.screenHeight * kGroundAt)),
      root_(std::make_unique<Mako::Sprite>()) {
    buildScenery();
    buildLeader();
    buildLabels();
    for (const char* sound : {kJumpSound, kDoubleJumpSound}) {
        if (Mako::findSound(sound) == nullptr) {
            Mako::printLog("[Demo] no sound named %s; the jumps are silent", sound);
        }
    }
    Mako::Input::addListener(this, Mako::Input::kImmediateList);
}

DemoRun::~DemoRun() {
    Mako::Input::removeListener(this, Mako::Input::kImmediateList);
}

void DemoRun::buildScenery() {
    const float width = metrics_.screenWidth;
    const float height = metrics_.screenHeight;
    fill(0, 0, width, height, kSky);
    addRow(1.0f, groundY_, kFarRow, static_cast<int>(std::size(kFarRow)), kFarBlocks);
    addRow(3.0f, groundY_, kNearRow, static_cast<int>(std::size(kNearRow)), kNearBlocks);
    fill(0, groundY_, width, kPavementDepth, kPavement);
    Layer& slabs = layers_.emplace_back();
    slabs.speed = kRunSpeed;
    slabs.span = std::ceil(width / kSlabPitch + 1.0f) * kSlabPitch;
    for (float x = 0; x < slabs.span; x += kSlabPitch) {
        slabs.nodes.push_back(
            fill(x, groundY_ + kInkEdge, kSlabWidth, kPavementDepth - kInkEdge, kSlab));
    }
    fill(0, groundY_, width, kInkEdge, kInk);
    fill(0, groundY_ + kPavementDepth, width, kInkEdge, kInk);
    fill(0, groundY_ + kPavementDepth + kInkEdge, width, height, kGrass);
}

void DemoRun::buildLeader() {
    const std::string* text = Mako::Resources::getText(kLeaderSkeleton);
    if (text == nullptr || !leaderData_.load(*text, kLeaderSkeleton)) {
        Mako::printLog("[Demo] no skeleton %s loaded; the leader is left out", kLeaderSkeleton);
    }
    for (const char* name : kLeaderAnimations) {
        leaderData_.setAnimationParams(name, kLeaderAnimationSpeed, Mako::kLoop);
    }
    leader_ = std::make_unique<Mako::SkeletonMovie>();
    leader_->setData(&leaderData_);
    leader_->root->x = std::floor(metrics_.screenWidth * kLeaderAt);
    leader_->root->y = groundY_;
    root_->addChild(leader_->root);
    play("running");
}

void DemoRun::buildLabels() {
    const float right = metrics_.screenWidth - 24.0f;
    label("small", 24, 34, 1.0f, Mako::TextAlignment::Left)->setText("Runa desktop stand in");
    // The counters stand below the loading overlay's spinner, which turns over them at first.
    label("small", right, 120, 0.55f, Mako::TextAlignment::Right)->setText("jumps");
    jumpCounter_ = label("number-large", right, 174, 1.0f, Mako::TextAlignment::Right);
    label("small", right, 230, 0.55f, Mako::TextAlignment::Right)->setText("double jumps");
    doubleCounter_ = label("number-small", right, 266, 1.0f, Mako::TextAlignment::Right);
    const float bottom = groundY_ + (metrics_.screenHeight - groundY_) * 0.6f;
    distanceCounter_ = label("number-small", right - 30, bottom, 1.0f, Mako::TextAlignment::Right);
    label("small", right, bottom, 0.7f, Mako::TextAlignment::Right)->setText("m");
    // The hint keeps clear of the distance on narrower screens.
    Mako::BitmapText* hint = label("small", 24, bottom, 1.0f, Mako::TextAlignment::Left);
    hint->setText("tap to jump and tap in the air to jump again");
    if (hint->totalWidth() > 0.0f) {
        const float scale = std::min(kHintScale, (right - kDistanceRoom - 24) / hint->totalWidth());
        hint->root()->scaleX = scale;
        hint->root()->scaleY = scale;
    }
    jumpCounter_->setNumber(jumps_);
    doubleCounter_->setNumber(doubleJumps_);
    showDistance();
}

Mako::Sprite* DemoRun::fill(float x, float y, float w, float h, std::uint32_t rgb) {
    auto* node = new Mako::Sprite();
    node->x = x;
    node->y = y;
    node->frameBox = {0.0f, 0.0f, w, h};
    node->fillColor.setRGB(rgb);
    root_->addChild(node);
    return node;
}

DemoRun::Layer& DemoRun::addRow(float speed, float bottom, const float (*blocks)[2], int count,
                                std::uint32_t rgb) {
    Layer& layer = layers_.emplace_back();
    layer.speed = speed;
    // The row repeats until it covers the screen and one block more, so none pops in.
    float x = 0.0f;
    for (int i = 0; x < metrics_.screenWidth + blocks[0][0] || i % count != 0; ++i) {
        const float* block = blocks[i % count];
        layer.nodes.push_back(fill(x, bottom - block[1], block[0], block[1], rgb));
        x += block[0] + kBlockGap;
    }
    layer.span = x;
    return layer;
}

Mako::BitmapText* DemoRun::label(const char* font, float x, float y, float scale,
                                 Mako::TextAlignment alignment) {
    auto& text = labels_.emplace_back(std::make_unique<Mako::BitmapText>(Mako::Font::get(font)));
    text->root()->x = x;
    text->root()->y = y;
    text->root()->scaleX = scale;
    text->root()->scaleY = scale;
    // Set before any text, so every later text is shifted once.
    text->setAlignment(alignment);
    root_->addChild(text->root());
    return text.get();
}

void DemoRun::update() {
    for (; pendingTaps_ > 0; --pendingTaps_) {
        jump();
    }
    moveLeader();
    leader_->update();
    scroll();
    showDistance();
}

void DemoRun::touchBegan(Mako::TouchList) {
    // Taps are queued and acted on in the frame's update, so a press and release that arrive
    // between two frames still make their jump.
    ++pendingTaps_;
}

std::string DemoRun::animation() const {
    return leader_->currentAnimation != nullptr ? leader_->currentAnimation->name : std::string();
}

void DemoRun::jump() {
    if (grounded_) {
        grounded_ = false;
        speedY_ = kJumpSpeed;
        ++jumps_;
        jumpCounter_->setNumber(jumps_);
        play("ascending");
        Mako::playSound(kJumpSound, 1.0f, false);
    } else if (!doubleJumped_) {
        doubleJumped_ = true;
        speedY_ = kDoubleJumpSpeed;
        ++doubleJumps_;
        doubleCounter_->setNumber(doubleJumps_);
        play("doublejump");
        Mako::playSound(kDoubleJumpSound, 1.0f, false);
    }
}

void DemoRun::moveLeader() {
    if (grounded_) {
        return;
    }
    speedY_ += kGravity;
    leader_->root->y += speedY_;
    if (leader_->root->y >= groundY_) {
        leader_->root->y = groundY_;
        speedY_ = 0.0f;
        grounded_ = true;
        doubleJumped_ = false;
        play("running");
    } else if (!doubleJumped_ && speedY_ >= 0.0f && animation() == "ascending") {
        // Before a double jump the leader shows the way it is going: up, then down.
        play("descending");
    }
}

void DemoRun::play(const char* name) {
    if (animation() != name || !leader_->playing) {
        leader_->play(name);
    }
}

void DemoRun::scroll() {
    distance_ += kRunSpeed;
    for (Layer& layer : layers_) {
        for (Mako::Sprite* node : layer.nodes) {
            node->x -= layer.speed;
            if (node->x + node->frameBox.w < 0.0f) {
                node->x += layer.span;
            }
        }
    }
}

void DemoRun::showDistance() {
    const int metres = static_cast<int>(distance_ / kUnitsPerMetre);
    if (metres != shownDistance_) {
        shownDistance_ = metres;
        distanceCounter_->setNumber(metres);
    }
}
