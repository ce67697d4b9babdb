// A column of mission rows, for the missions screen and the pause screen. Main thread only.
#pragma once

#include <memory>
#include <optional>
#include <vector>

namespace Mako {
class Sprite;
}

namespace Runa {

class AchievementRow;
struct Mission;

// The owner adds container() where the list belongs and positions it, and may set spacing and
// top before filling. The list owns its container and rows even while they hang in the owner's
// tree: delete the list before that tree.
class AchievementList {
  public:
    explicit AchievementList(float textScale);
    // Deletes the rows, then the container.
    ~AchievementList();
    AchievementList(const AchievementList&) = delete;
    AchievementList& operator=(const AchievementList&) = delete;

    // Replaces the rows with one row per mission, in order: row i at x -300, y top + i x spacing.
    // The missions are not kept (each row keeps its mission's id).
    void fill(const std::vector<Mission*>& missions);
    // Deletes every row.
    void clear();
    // Reads every row's mission again, in order.
    void refreshAll();
    // Where the rows' descriptions must end, in the container's units: one that would reach past
    // `x` is drawn smaller to end there, in the rows the list has and in those of every later
    // fill. Until it is set, descriptions keep the list's text scale whatever their length.
    void setTextEnd(float x);

    Mako::Sprite* container() const { return container_.get(); }
    // The rows, in list order; owners fade them and give their buttons a listener.
    const std::vector<std::unique_ptr<AchievementRow>>& rows() const { return rows_; }

    // Design units between two rows' origins.
    float spacing = 100.0f;
    // The first row's y.
    float top = 0.0f;

  private:
    void fitText(AchievementRow& row) const;

    std::unique_ptr<Mako::Sprite> container_;
    float textScale_;
    std::optional<float> textEnd_;
    std::vector<std::unique_ptr<AchievementRow>> rows_;
};

}  // namespace Runa
