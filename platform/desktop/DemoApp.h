// A stand-in for the game's application object until the game's own exists: a small scene of
// coloured nodes (sky, ground, scrolling posts and a runner that jumps on a tap, with a mark
// where each touch landed), enough to see the desktop shell drive an application. Main thread.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/App.h"

namespace Mako {
class Sprite;
}

class DemoApp final : public Mako::App {
  public:
    DemoApp();
    ~DemoApp() override;

    void init(const std::string& language) override;
    void update() override;
    void render() override;
    void touchesBegan(const Mako::TouchList& touches) override;
    void touchesMoved(const Mako::TouchList& touches) override;
    void touchesEnded(const Mako::TouchList& touches) override;
    void touchesCancelled(const Mako::TouchList& touches) override;
    void onSystemEvent(const std::string& name, void* data) override;

  private:
    struct Mark {
        Mako::Sprite* node;  // owned by the scene
        int framesLeft;
    };

    void addMark(float x, float y, std::uint32_t rgb);
    void jump();

    std::unique_ptr<Mako::Sprite> root_;
    Mako::Sprite* runner_ = nullptr;    // owned by root_
    std::vector<Mako::Sprite*> posts_;  // owned by root_
    std::vector<Mark> marks_;
    float groundY_ = 0.0f;
    float runnerSpeedY_ = 0.0f;
    int jumpsLeft_ = 2;
    int frame_ = 0;
};
