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
    // for one freed at a kiosk), -1 for a member who left (character -1).
    void addFans(int delta, int character);
    // A fan joined the party, as addFans(+1, character), and the party now counts `members`
    // members: a fan handed a pooled hero that still ran in the party takes that hero's one
    // place, and the party does not grow.
    void fanJoined(int character, int members);
    // The party now counts `members` members: one left, or the rain's runner (never counted) was
    // handed the hero of a counted one. Counted as addFans(-1, -1) when the count fell; an
    // unchanged count (the rain's runner came or went) changes nothing.
    void memberLeft(int members);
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
    // The members the party counts (the rain's runner is not counted); never below 0.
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

  private:
    // The party's size becomes `size` (never below 0) as `delta` fans of `character` come or go
    // (addFans' delta and character); the best and the missions follow the new counts.
    void changeParty(int size, int delta, int character);
};

}  // namespace Runa
