// What happens in one run (seeds, the party's size, fans gained, specials), turned into mission
// progress as it changes, and each city's largest party ever, stored between launches. Main thread
// only.
#pragma once

#include <map>

namespace Runa {

// One object for the process, owned by the running game, which loads the per-city bests once,
// lends it to every stage (not owned there) and saves the bests at every game over.
class RunStats {
  public:
    // The store's keys of the largest party per city (decimal text).
    static constexpr const char* kFansKeys[] = {"fans_rio", "fans_sp", "fans_brasilia",
                                                "fans_manaus"};

    RunStats();

    // Back to the start of a run. The city and the per-character and per-city counts are kept.
    void reset();
    // The party changed by delta: +1 for a member who joined (character: the fan's character, 0
    // for one freed at a kiosk), -1 for a counted member who left (character -1).
    void addFans(int delta, int character);
    // A member left the party. Only a member counted in by addFans is counted out: the rain's
    // extra runner joins uncounted, and its leaving must not shrink the count below the party.
    void memberLeft(bool counted);
    // n seeds collected (1 a seed, 10 a tent).
    void addSeeds(int n);
    // A kiosk counted (once per placement).
    void addCheckpoint(int n);
    // A special starts: bottle 1 for the bottle glider, 0 for the city's own.
    void useSpecial(int bottle);
    // The run's score, seeds + 10 per fan gained, raising the score missions again at every call.
    int checkScore();
    // Stores and loads the four per-city bests.
    void saveFansPerCity();
    void loadFansPerCity();

    // The run's city, 1 Rio de Janeiro, 2 São Paulo, 3 Brasília, 4 Manaus; -1 until the first
    // stage is built, which writes it.
    int city = -1;
    int seeds = 0;
    // Never below 0.
    int partySize = 1;
    // Every member added in the run.
    int fansGained = 0;
    int specialsUsed = 0;
    // The special running now (0 none, 1 kite, 2 fair, 3 helicopter, 4 rain, 5 bottle glider);
    // written by the stage.
    int specialKind = 0;
    // Fans added per character since the process started; keys 1 to 9 from the start.
    std::map<int, int> fansByCharacter;
    // The largest party ever per city; keys 1 to 4 from the start.
    std::map<int, int> bestParty;
};

}  // namespace Runa
