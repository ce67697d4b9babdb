// One mission on screen: a check box while it is open, the medal of its page once achieved, and
// the mission's description. Main thread only.
#pragma once

#include <memory>
#include <string>

namespace Mako {
class BitmapText;
class Button;
class Sprite;
}  // namespace Mako

namespace Runa {

// The owner adds container() where the row belongs (a list, the pop-up's banner). The row owns
// its nodes even while they hang in the owner's tree: delete the row before that tree. The icon
// carries a button without a listener; owners that give it one find the row through the
// button's user data.
class AchievementRow {
  public:
    // The row of the mission `id`, its description drawn in the small font at `textScale`. An id
    // the mission list does not know gives a row with an empty description (and a log line).
    AchievementRow(const std::string& id, float textScale);
    // Deletes the button and the label, then takes the icon and the container out of their
    // parents and deletes them.
    ~AchievementRow();
    AchievementRow(const AchievementRow&) = delete;
    AchievementRow& operator=(const AchievementRow&) = delete;

    // Reads the mission's state again: the medal or the check box, and the fade applied again.
    void refresh();
    // 0 shows the row fully, 1 hides it: the label and icon fade and the row shrinks by up to a
    // fifth. Open missions are drawn at three quarters of the opacity.
    void setFade(float fade);
    // The description's glyphs may reach `width` across from where it starts, in the container's
    // units (those of the unfaded row): a longer one is drawn smaller to end there, one that fits
    // keeps the row's text scale. Until told, the description is drawn at the text scale whatever
    // its length.
    void setTextRoom(float width);

    const std::string& id() const { return id_; }
    // "iconMedalBrass" for missions 0 to 19 of the list, "iconMedalSilver" for 20 to 39,
    // "iconMedalGold" after them.
    const std::string& medalName() const { return medalName_; }
    bool achieved() const { return achieved_; }
    float fade() const { return fade_; }
    Mako::Sprite* container() const { return container_.get(); }
    Mako::Sprite* icon() const { return icon_.get(); }
    Mako::BitmapText& label() const { return *label_; }
    Mako::Button& button() const { return *button_; }

  private:
    std::string id_;
    std::string medalName_;
    std::unique_ptr<Mako::Sprite> container_;
    std::unique_ptr<Mako::Sprite> icon_;
    std::unique_ptr<Mako::BitmapText> label_;
    std::unique_ptr<Mako::Button> button_;
    float textScale_;
    bool achieved_ = false;
    float fade_ = 0.0f;
};

// The medal frame of the mission at `index` in the list.
const char* medalForMission(int index);

}  // namespace Runa
