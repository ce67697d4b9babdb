// The screen director: the title, the city selection, the missions and the shop opened and
// closed on the screens' notifications, a city's pictures loaded behind an overlay before its
// game starts, the music, the achievement banner, and the leaderboard page with its events.
// Main thread only.
#pragma once

#include <memory>
#include <string>

#include "engine/core/NotificationCenter.h"
#include "engine/platform/Webview.h"
#include "engine/resources/Resources.h"
#include "game/front/widgets/DeferredDeletes.h"
#include "services/social/FacebookListener.h"

namespace Mako {
class Sprite;
}

namespace Runa {

class AchievementPopup;
class Game;
class Intro;
class LevelSelect;
class LoadingScreen;
class Missions;
class Shop;

// Created once the "default" group has loaded, and kept for the process. Reads the missions, the
// products and the player's record, creates the game and the achievement banner, then opens the
// title screen with its music. Saves the player's record as it stands when the application ends
// ("applicationWillTerminate"). Listens to notifications and resource loads (the resource manager
// keeps its listeners for the process), and is the one listener of the social network and of the
// leaderboard page.
//
// A screen closed by a notification stops acting and leaves the picture at once, and is deleted
// at the end of the frame's update: the click that closed it returns into a live screen.
class App final : public Mako::INotificationListener,
                  Mako::FacebookListener,
                  Mako::WebviewListener,
                  public Mako::IResourcesListener {
  public:
    App();
    // The director lives for the process; tests destroy theirs (after which the social network
    // and the web view have no listener).
    ~App() override;
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // One frame of the open screens, the game, the banner and the city's overlay; nothing while
    // the leaderboard page is open. Then the screens closed during the frame are deleted.
    void update();

    void onNotification(Mako::Notification notification) override;
    void onLoadStart(std::string group) override;
    void onLoadComplete(std::string group) override;

    // Every screen's root hangs under it; Main adds it above its loading overlay. Owned.
    Mako::Sprite* root() const { return root_.get(); }
    Game& game() const { return *game_; }
    AchievementPopup& achievementPopup() const { return *popup_; }
    // Null while closed.
    Intro* intro() const { return intro_.get(); }
    LevelSelect* levelSelect() const { return levelSelect_.get(); }
    Missions* missions() const { return missions_.get(); }
    Shop* shop() const { return shop_.get(); }
    // While a city's group loads and its stage is built.
    LoadingScreen* loadingScreen() const { return loading_.get(); }
    // The city whose group was requested last (1 to 4); 0 before any.
    int pendingCity() const { return pendingCity_; }

    // The social network's login state: 0 logged out, 1 logging in, 2 logged in.
    void onFacebookStateChange(int state) override;
    // The leaderboard page's events: "back", "login", "logout", "update", "share".
    void webviewEvent(const std::string& event, const std::string& parameters) override;
    void onWebviewOpen() override;
    void onWebviewClose() override;

  private:
    void openIntro();
    void closeIntro();
    void openLevelSelect();
    void closeLevelSelect();
    void openMissions(bool inGame);
    void closeMissions();
    void openShop();
    void closeShop();
    // Puts the overlay up and loads the city's group; ignored while a city loads.
    void openGame(int city);
    // One frame's share of the pending city's stage; the game starts once it is whole.
    void prepareGame();
    void startGame(int city);
    void closeGameIfRunning();
    void openRanking();
    void sendRanking();
    void share(const std::string& parameters);

    std::unique_ptr<Mako::Sprite> root_;
    std::unique_ptr<Game> game_;
    std::unique_ptr<AchievementPopup> popup_;
    std::unique_ptr<Intro> intro_;
    std::unique_ptr<LevelSelect> levelSelect_;
    std::unique_ptr<Missions> missions_;
    std::unique_ptr<Shop> shop_;
    std::unique_ptr<LoadingScreen> loading_;
    DeferredDeletes closed_;
    int pendingCity_ = 0;
    // The pending city's group has loaded and its stage is being built.
    bool preparing_ = false;
    // The group completed in this frame's resource poll, which built the frame's share.
    bool preparedThisFrame_ = false;
};

}  // namespace Runa
