// The missions screen: every mission of the list as a column of rows dragged with a finger and
// carried on by inertia, the count of achieved missions, and a back button. With the "debug"
// setting a click on a row's icon achieves its mission and the reset button clears them all.
// Main thread only.
#pragma once

#include <memory>

#include "game/front/widgets/ListScreen.h"

namespace Mako {
class BitmapText;
}

namespace Runa {

class AchievementList;

// The screen tells that the player is done by posting "openIntro", or "closeMissionsInGame" when
// it was opened from the pause screen (each with no object or text), after the analytics event
// "missions_back". Hiding it saves the player's record (and syncs it when logged in).
//
// Life as every list screen's (ListScreen); whoever opens it sets inGame before show.
class Missions final : public ListScreen {
  public:
    // Builds the screen, hidden, from the catalogue's movie "missions" and the mission list; what
    // the movie's file lacks is left out with a log line. The counter is written here, once.
    Missions();
    // Deletes the counter and the list, then what every list screen has.
    ~Missions() override;

    // Opens the screen at the top of the list, every row read again; back acts once the opening
    // animation has ended.
    void show();
    // Ends the screen's activity and saves the player's record. Nothing is hidden (the screen is
    // deleted right after).
    void hide();

    void onButtonClick(Mako::Button* button) override;

    // Opened from the pause screen of a running game: back returns to it.
    bool inGame = false;

    const AchievementList& list() const { return *list_; }
    const Mako::BitmapText& counterLabel() const { return *counter_; }

  private:
    // A row out of sight loses its button's listener and gets it back, while the rows act, once
    // in sight again. Texts too long for the panel are drawn smaller, to end inside it.
    void placeRows() override;
    void setRowListeners(Mako::IButtonListener* listener);

    // Row clicks act: shown, with "debug".
    bool rowsAct_ = false;
    std::unique_ptr<Mako::BitmapText> counter_;
    std::unique_ptr<AchievementList> list_;
};

}  // namespace Runa
