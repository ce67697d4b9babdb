// How a character tells the stage about its membership of the party. Main thread only.
#pragma once

namespace Runa {

class Hero;

// A character keeps one listener pointer (null: nobody is told); the stage is the only listener.
// The heroes passed are not owned and live at least until the call returns.
class IHeroListener {
  public:
    // The hero left the party: it fell out of the screen or was removed.
    virtual void onHeroLeft(Hero* hero) = 0;
    // The hero started dying.
    virtual void onHeroDied(Hero* hero) = 0;
    // The hero reached the waiting fan `fan`.
    virtual void onHeroJoined(Hero* hero, Hero* fan) = 0;

  protected:
    // Listeners are never deleted through this interface.
    ~IHeroListener() = default;
};

}  // namespace Runa
