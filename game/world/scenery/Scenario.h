// The parallax backdrop of one city: its layers (clouds, skyline, landmarks, trees, lamp posts, and
// in Rio de Janeiro and Brasília big trees passing in front of the street) and, in Rio de Janeiro
// and São Paulo, the sections of scenery they take turns in. Main thread only.
#pragma once

#include <memory>
#include <vector>

#include "game/world/city/LevelDef.h"
#include "game/world/scenery/SceneryRepeater.h"

namespace Runa {

// Owned by the stage for the life of the stage. The stage hangs every layer's root under its
// world node in the order of layers(): those whose parallaxFactor is at most 1 behind the street,
// the others in front of it, and moves each root with the camera by its factor every frame before
// calling update. The scenario must be deleted before that world node (each layer detaches and
// deletes its own root).
class Scenario {
  public:
    // Builds the layers of the definition's city (ids 1 to 4); any other city gets no layers.
    // `screenWidth` is the screen's width in design units (540 high), read once.
    Scenario(const LevelDef& levelDef, float screenWidth);
    ~Scenario();
    Scenario(const Scenario&) = delete;
    Scenario& operator=(const Scenario&) = delete;

    // At every start of a run: every layer back to its first slot (last layer first) and the
    // section boundaries counted from the start again. The section shown is kept: a new run goes
    // on with the scenery the last one ended in, and changes after one section's scroll.
    void reset();
    // Every frame of a run, after the stage moved the roots: each layer (last first) places its
    // next copy when due and is shown when its group is 0 or the current section; then, once the
    // section driver has scrolled past the next boundary, the next section becomes current (shown
    // from the next frame on; at most one change a frame).
    void update();

    // In the city's table order. Owned here.
    const std::vector<std::unique_ptr<SceneryRepeater>>& layers() const { return layers_; }
    const LevelDef& levelDef() const { return levelDef_; }
    // The layer whose root x measures the scroll of the sections; null in a city of one section.
    const SceneryRepeater* sectionDriver() const { return sectionDriver_; }
    // The number of the section boundary that comes next, from 1.
    int sectionCounter() const { return sectionCounter_; }
    // The section shown, 1 to sectionCount.
    int currentSection() const { return currentSection_; }
    int sectionCount() const { return sectionCount_; }
    // The scroll of one section, in the driver layer's units.
    float sectionLength() const { return sectionLength_; }

  private:
    struct Row;
    struct City;

    void buildRio();
    void buildSaoPaulo();
    void buildBrasilia();
    void buildManaus();
    void build(const City& city);

    LevelDef levelDef_;
    float screenWidth_;
    std::vector<std::unique_ptr<SceneryRepeater>> layers_;
    SceneryRepeater* sectionDriver_ = nullptr;  // one of layers_
    int sectionCounter_ = 1;
    int currentSection_ = 1;
    int sectionCount_ = 1;
    float sectionLength_ = 10000.0f;
};

}  // namespace Runa
