// One city's card. Main thread only.
#include "game/front/screens/LevelCard.h"

#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/text/BitmapText.h"
#include "engine/text/Font.h"
#include "game/front/widgets/ScreenMetrics.h"

namespace Runa {

namespace {

struct CardPictures {
    const char* scene;
    const char* title;
};

// The frames as the city selection's sheet names them.
constexpr CardPictures kPictures[] = {
    {"sceneRio.png", "tittleRiodejaneiro.png"},
    {"sceneSaopaulo.png", "tittleSaopaulo.png"},
    {"sceneBrasilia.png", "tittleBrasilia.png"},
    {"sceneManaus.png", "titleManaus.png"},
};

constexpr float kTitleY = -180.0f;
constexpr float kTitleScale = 0.9f;
constexpr int kPricePerCity = 2000;
constexpr float kPriceScale = 0.75f;
constexpr double kSlideEase = 0.1;

Mako::Sprite* addCentred(Mako::Sprite& parent, const char* frame, float x, float y) {
    Mako::Sprite* node = Mako::createSprite(frame);
    node->centerAnchor();
    node->x = x;
    node->y = y;
    parent.addChild(node);
    return node;
}

}  // namespace

LevelCard::LevelCard(int index) : index_(index), root_(std::make_unique<Mako::Sprite>()) {
    const CardPictures& pictures = kPictures[index_ < 0 || index_ > 3 ? 0 : index_];
    // The title first: the scene is drawn over its lower edge.
    title_ = addCentred(*root_, pictures.title, 0.0f, kTitleY);
    title_->scaleX = title_->scaleY = kTitleScale * aspectFactor;
    scene_ = addCentred(*root_, pictures.scene, 0.0f, 0.0f);

    lockGroup_ = new Mako::Sprite;
    lockGroup_->visible = false;
    scene_->addChild(lockGroup_);
    addCentred(*lockGroup_, "iconLock.png", 0.0f, -20.0f);
    addCentred(*lockGroup_, "Hud_fruit.png", -50.0f, 70.0f);
    price_ = std::make_unique<Mako::BitmapText>(Mako::Font::get("small"));
    price_->root()->x = -20.0f;
    price_->root()->y = 70.0f;
    price_->root()->scaleX = price_->root()->scaleY = kPriceScale;
    lockGroup_->addChild(price_->root());
    price_->setNumber(static_cast<long long>(index_) * kPricePerCity);
    setAlpha(0.0f);
}

LevelCard::~LevelCard() {
    price_.reset();
    root_.reset();
}

void LevelCard::update() {
    title_->x = static_cast<float>(title_->x - (title_->x - targetX) * kSlideEase);
    scene_->x = static_cast<float>(scene_->x - (scene_->x - 2.0 * targetX) * kSlideEase);
    setAlpha(static_cast<float>(alpha_ - (alpha_ - targetAlpha) * kSlideEase));
}

void LevelCard::setLocked(bool locked) {
    locked_ = locked;
    lockGroup_->visible = locked;
}

// A node's colour reaches its children but not their children, so the card's opacity is given to
// every node that has pictures below it: the root (title and scene), the lock group (the lock and
// the seed) and the price label (its digits). Otherwise the lock of a card faded out would still
// be drawn over the card in view.
void LevelCard::setAlpha(float alpha) {
    alpha_ = alpha;
    root_->color.setAlpha(alpha);
    lockGroup_->color.setAlpha(alpha);
    price_->root()->color.setAlpha(alpha);
}

}  // namespace Runa
