// The preview tests' scene: rectangles, sprites, labels and posed skeleton movies. Test thread.
#include "tests/data/PreviewScene.h"

#include "engine/render/Renderer.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/text/Font.h"

namespace MakoTest {

PreviewScene::PreviewScene(int width, int height) {
    fill(0, 0, static_cast<float>(width), static_cast<float>(height), kSky);
}

// Labels are cleared before movies; root_, declared first, is destroyed after both by member
// order.
PreviewScene::~PreviewScene() {
    labels_.clear();
    movies_.clear();
}

void PreviewScene::fill(float x, float y, float w, float h, std::uint32_t rgb) {
    // The node is handed to root_, which keeps it; children draw in the order they are added, so
    // later calls paint over earlier ones.
    auto* node = new Mako::Sprite;
    node->x = x;
    node->y = y;
    node->frameBox = {0, 0, w, h};
    node->fillColor.setRGB(rgb);
    root_.addChild(node);
}

void PreviewScene::ground(float y, float width) {
    fill(0, y, width, 7, kGround);
    // Added after the 7-unit green strip at the same y, so this 2-unit ink line covers the strip's
    // top rows.
    fill(0, y, width, 2, kInk);
}

void PreviewScene::label(const char* font, const std::string& text, float x, float y,
                         Mako::TextAlignment alignment) {
    auto label = std::make_unique<Mako::BitmapText>(Mako::Font::get(font));
    label->root()->x = x;
    label->root()->y = y;
    label->setText(text);
    label->setAlignment(alignment);
    root_.addChild(label->root());
    labels_.push_back(std::move(label));
}

Mako::SkeletonMovie& PreviewScene::movie(const Mako::SkeletonData& data,
                                         const std::string& animation, float time, float x, float y,
                                         float scale) {
    auto movie = std::make_unique<Mako::SkeletonMovie>();
    movie->setData(&data);
    movie->root->x = x;
    movie->root->y = y;
    movie->root->scaleX = scale;
    movie->root->scaleY = scale;
    movie->play(animation);
    // The movie's own clock, set directly: the next update poses this moment.
    movie->time = time;
    // The whole frame index is the time truncated, e.g. 12.6 gives frame 12, while time keeps the
    // fraction.
    movie->currentFrame = static_cast<int>(time);
    movie->update();
    root_.addChild(movie->root);
    movies_.push_back(std::move(movie));
    return *movies_.back();
}

Mako::Sprite& PreviewScene::sprite(const std::string& frame, float x, float y) {
    // The sprite is owned by root_ once added; the returned reference lasts as long as the scene.
    Mako::Sprite* node = Mako::createSprite(frame);
    node->x = x;
    node->y = y;
    root_.addChild(node);
    return *node;
}

TestImage PreviewScene::draw(HeadlessGl& gl) {
    Mako::Renderer renderer;
    gl.startRenderer(renderer);
    root_.render(renderer);
    // Queued draws are flushed before readPixels, otherwise the picture could miss them.
    renderer.flush();
    return gl.readPixels();
}

}  // namespace MakoTest
