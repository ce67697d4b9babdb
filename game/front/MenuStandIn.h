// Runs the menus from the moment the game's data has loaded: the title screen and the city
// selection, and the loading of a chosen city behind its overlay. It stands where the screen
// director will stand, and the director replaces it in Main. Main thread only.
#pragma once

#include <memory>
#include <string>

#include "engine/core/NotificationCenter.h"
#include "engine/resources/Resources.h"
#include "game/front/widgets/DeferredDeletes.h"

namespace Mako {
class Sprite;
}

namespace Runa {

class Intro;
class LevelSelect;
class LoadingScreen;

// Created once the "default" group has loaded, and kept for the process. Reads the mission list,
// the products and the player's record, registers the movies, then opens the title screen with
// its music. Switches screens on the screens' notifications ("openLevelSelect", "openIntro",
// "openGameRio", ...). A closed screen stops acting and leaves the picture at once, and is
// deleted at the end of the frame's update, so a click that closes its own screen returns into a
// live screen. Listens to notifications (removed again on destruction) and to resource loads
// (the resource manager keeps listeners for the process).
class MenuStandIn final : public Mako::INotificationListener, public Mako::IResourcesListener {
  public:
    MenuStandIn();
    ~MenuStandIn() override;
    MenuStandIn(const MenuStandIn&) = delete;
    MenuStandIn& operator=(const MenuStandIn&) = delete;

    // One frame of the open screens and the city's loading overlay; then the screens closed
    // during the frame are deleted.
    void update();

    void onNotification(Mako::Notification notification) override;
    void onLoadStart(std::string group) override;
    void onLoadComplete(std::string group) override;

    // Every screen's root hangs under it; Main adds it above its loading overlay. Owned.
    Mako::Sprite* root() const { return root_.get(); }
    Intro* intro() const { return intro_.get(); }
    LevelSelect* levelSelect() const { return levelSelect_.get(); }
    // While a city's group loads.
    LoadingScreen* loadingScreen() const { return loading_.get(); }
    // The city whose group was requested last (1 to 4); 0 before any.
    int pendingCity() const { return pendingCity_; }

  private:
    void openIntro();
    void closeIntro();
    void openLevelSelect();
    void closeLevelSelect();
    // Puts the overlay up and loads the city's group; ignored while a city loads.
    void openGame(int city);

    std::unique_ptr<Mako::Sprite> root_;
    std::unique_ptr<Intro> intro_;
    std::unique_ptr<LevelSelect> levelSelect_;
    std::unique_ptr<LoadingScreen> loading_;
    DeferredDeletes closed_;
    int pendingCity_ = 0;
};

}  // namespace Runa
