// One layer of a city's backdrop: a root node holding a fixed number of copies of one or more
// pictures, placed one after another at a fixed spacing as the camera advances, the oldest copy
// moving to the newest slot. Main thread only.
#pragma once

#include <string>
#include <vector>

namespace Mako {
class Sprite;
}

namespace Runa {

// The mission a layer counts every time it places a copy, kept in its root node's tag.
inline constexpr int kTagPassWall = 1;       // "pass_wall"
inline constexpr int kTagPassJk = 2;         // "pass_jk"
inline constexpr int kTagPassCathedral = 3;  // "pass_cathedral"

// Owned by the city backdrop (Scenario) for the life of a stage. The stage hangs root() under its
// world node and moves it with the camera (root x = -camera x * parallaxFactor); update runs every
// frame after that move, reset at every start of a run.
class SceneryRepeater {
  public:
    // Makes the root and, under it, `copies` hidden copies standing on their bottom centre at
    // `y`, the pictures taken from `images` in turn (the first copy the first name, starting over
    // after the last); with `mirror` each copy is flipped. A picture that no sheet has draws
    // nothing (the frame look-up logs it). An empty `images` or no copies make a layer that never
    // places anything, with a log line. `screenWidth` (design units) sets how far ahead slots are
    // filled: a slot is filled once it lies less than screenWidth + 400 right of the world's
    // origin, the middle of the screen.
    SceneryRepeater(const std::vector<std::string>& images, int copies, int spacing, float y,
                    bool mirror, float screenWidth);
    // Takes the root out of whatever node it hangs under and deletes it with its copies. The
    // node the root hangs under must still exist then: delete the layer before it.
    ~SceneryRepeater();
    SceneryRepeater(const SceneryRepeater&) = delete;
    SceneryRepeater& operator=(const SceneryRepeater&) = delete;

    // Back to the first slot: root x 0, nothing placed since; then one update. The copies of an
    // earlier run stay where they were, shown, until their turn to be placed comes again: each
    // lies at or beyond its next slot, so none shows out of place.
    void reset();
    // Places the next copy when its slot has come within reach (root x + slot < placeLimit); at
    // most one copy a call, so a closely spaced layer fills the screen over its first frames.
    void update();

    // Set by the backdrop right after construction.
    // The share of the camera's movement the layer follows; 0 stands still, above 1 passes in
    // front of the street.
    float parallaxFactor = 1.0f;
    // Layer x of the first slot.
    float xOffset = 0.0f;
    // The section of the city the layer belongs to; 0 shows in every section.
    int sectionGroup = 0;
    // Scale of every copy, given when it is placed (negative in x when mirrored).
    float scale = 1.0f;

    // The layer's node; its tag is the layer's mission tag (kTagPass...). Owned by the layer.
    Mako::Sprite* root() const { return root_; }
    const std::vector<std::string>& images() const { return images_; }
    int copies() const { return copies_; }
    int spacing() const { return spacing_; }
    bool mirror() const { return mirror_; }
    float placeLimit() const { return placeLimit_; }
    // The copy placed next: its position among the root's children.
    int nextIndex() const { return nextIndex_; }
    // The next slot, relative to xOffset.
    float nextX() const { return nextX_; }
    // Copies placed since the last reset.
    int placementCount() const { return placementCount_; }

  private:
    void placeNext();
    // Counts the mission of the root's tag, if it has one.
    void raiseMission() const;

    Mako::Sprite* root_;  // owned
    std::vector<std::string> images_;
    int copies_;
    int spacing_;
    bool mirror_;
    float placeLimit_;
    int nextIndex_ = 0;
    float nextX_ = 0.0f;
    int placementCount_ = 0;
};

}  // namespace Runa
