// The desktop stand-in's playable scene: the leader (the bundle's skeleton movie) running along a
// scrolling street, jumping on a tap and jumping again on a second tap in the air, with labels in
// the three fonts. Plain fixed-step motion per 60 Hz frame, a stand-in until the game's own run and
// hero exist. Main thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/SkeletonData.h"
#include "engine/anim/SkeletonMovie.h"
#include "engine/input/Touch.h"
#include "engine/text/BitmapText.h"
#include "platform/desktop/DemoMetrics.h"

namespace Mako {
class Sprite;
}

class DemoRun final : public Mako::IInputListener {
  public:
    // Builds the scene from the loaded "default" group: the leader's skeleton text, the fonts and
    // the jump sounds must be there (what is missing gets a log line and is left out). Listens to
    // touches on the input dispatcher's immediate list until destroyed. The owner adds root()
    // under its own node and must delete the run before that node.
    explicit DemoRun(const DemoMetrics& metrics);
    ~DemoRun();
    DemoRun(const DemoRun&) = delete;
    DemoRun& operator=(const DemoRun&) = delete;

    // One frame: the taps since the last frame, the leader's motion and animation, the scroll.
    void update();

    // A press queues a jump for the next frame; the other phases mean nothing here.
    void touchBegan(Mako::TouchList touches) override;
    void touchMoved(Mako::TouchList) override {}
    void touchEnded(Mako::TouchList) override {}
    void touchCancelled(Mako::TouchList) override {}

    Mako::Sprite* root() const { return root_.get(); }
    // The leader's current animation ("running", "ascending", ...), "" when it has none.
    std::string animation() const;
    const Mako::SkeletonMovie& leader() const { return *leader_; }
    bool grounded() const { return grounded_; }
    int jumps() const { return jumps_; }
    int doubleJumps() const { return doubleJumps_; }

  private:
    // Nodes that slide left at one speed and come back in on the right.
    struct Layer {
        std::vector<Mako::Sprite*> nodes;  // owned by root_
        float speed = 0.0f;
        float span = 0.0f;  // how far a node jumps back to the right
    };

    void buildScenery();
    void buildLeader();
    void buildLabels();
    Mako::Sprite* fill(float x, float y, float w, float h, std::uint32_t rgb);
    Layer& addRow(float speed, float bottom, const float (*blocks)[2], int count,
                  std::uint32_t rgb);
    Mako::BitmapText* label(const char* font, float x, float y, float scale,
                            Mako::TextAlignment alignment);
    void jump();
    void moveLeader();
    void play(const char* animation);
    void scroll();
    // Redraws the distance only when it has grown by a whole metre.
    void showDistance();

    DemoMetrics metrics_;
    float groundY_ = 0.0f;
    // Destroyed bottom-up: the movie and the labels take their nodes out of root_ before it goes,
    // and the movie goes before the data it plays.
    std::unique_ptr<Mako::Sprite> root_;
    std::vector<Layer> layers_;
    std::vector<std::unique_ptr<Mako::BitmapText>> labels_;
    Mako::BitmapText* jumpCounter_ = nullptr;      // owned by labels_
    Mako::BitmapText* doubleCounter_ = nullptr;    // owned by labels_
    Mako::BitmapText* distanceCounter_ = nullptr;  // owned by labels_
    Mako::SkeletonData leaderData_;
    std::unique_ptr<Mako::SkeletonMovie> leader_;

    int pendingTaps_ = 0;
    bool grounded_ = true;
    bool doubleJumped_ = false;
    float speedY_ = 0.0f;  // units per frame, downward positive
    int jumps_ = 0;
    int doubleJumps_ = 0;
    float distance_ = 0.0f;
    int shownDistance_ = -1;
};
