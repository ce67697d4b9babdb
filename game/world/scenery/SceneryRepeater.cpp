// A backdrop layer's copies, placed slot after slot ahead of the camera, and the landmark missions
// they count. Main thread only.
#include "game/world/scenery/SceneryRepeater.h"

#include "engine/core/Log.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "game/world/progress/MissionManager.h"

namespace Runa {

namespace {

// How far beyond screenWidth (measured from the world's origin) a slot is filled.
constexpr float kPlaceAhead = 400.0f;

}  // namespace

SceneryRepeater::SceneryRepeater(const std::vector<std::string>& images, int copies, int spacing,
                                 float y, bool mirror, float screenWidth)
    : root_(new Mako::Sprite),
      images_(images),
      copies_(images.empty() || copies < 0 ? 0 : copies),
      spacing_(spacing),
      mirror_(mirror),
      placeLimit_(screenWidth + kPlaceAhead) {
    if (copies_ == 0) {
        Mako::printLog("[SceneryRepeater] a layer of %d copies of %zu pictures places nothing",
                       copies, images.size());
    }
    for (int i = 0; i < copies_; ++i) {
        Mako::Sprite* copy = Mako::createSprite(images_[i % images_.size()]);
        root_->addChild(copy);
        // Standing on its bottom centre, so y is the copy's bottom edge.
        copy->setAnchor(-0.5f, -1.0f);
        copy->y = y;
        copy->visible = false;
        if (mirror_) {
            copy->scaleX = -1.0f;
        }
    }
}

SceneryRepeater::~SceneryRepeater() {
    root_->removeFromParent();
    delete root_;
}

void SceneryRepeater::reset() {
    nextIndex_ = 0;
    nextX_ = 0.0f;
    root_->x = 0.0f;
    placementCount_ = 0;
    update();
}

void SceneryRepeater::update() {
    if (placeLimit_ - root_->x > xOffset + nextX_) {
        placeNext();
    }
}

void SceneryRepeater::placeNext() {
    const std::vector<Mako::Sprite*>& children = root_->children();
    if (children.empty()) {
        return;
    }
    ++placementCount_;
    Mako::Sprite* copy = children[static_cast<std::size_t>(nextIndex_)];
    copy->x = xOffset + nextX_;
    copy->scaleX = mirror_ ? -scale : scale;
    copy->scaleY = scale;
    copy->visible = true;
    nextX_ += static_cast<float>(spacing_);
    nextIndex_ = (nextIndex_ + 1) % static_cast<int>(children.size());
    raiseMission();
}

// Placing a landmark's copy is what counts as passing it: the copy comes into reach a little
// ahead of the party, once per slot.
void SceneryRepeater::raiseMission() const {
    switch (root_->tag) {
        case kTagPassWall:
            Mako::printLog("[SceneryRepeater] pass_wall");
            MissionManager::increase("pass_wall");
            break;
        case kTagPassJk:
            Mako::printLog("[SceneryRepeater] pass_jk");
            MissionManager::increase("pass_jk");
            break;
        case kTagPassCathedral:
            Mako::printLog("[SceneryRepeater] pass_cathedral");
            MissionManager::increase("pass_cathedral");
            break;
        default:
            break;
    }
}

}  // namespace Runa
