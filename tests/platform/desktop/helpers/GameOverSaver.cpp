// The game-over durability test's child: plays game overs as fast as it can, each saving the
// player's record into the real key-value store, until it is killed. Usage: game_over_saver
// <folder> <signal fd>. After its first save it writes one byte to the signal fd.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "engine/platform/Platform.h"
#include "platform/desktop/FilePlatform.h"
#include "tests/platform/desktop/helpers/GameOverRound.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: game_over_saver <folder> <signal fd>\n");
        return 2;
    }
    const int signalFd = std::atoi(argv[2]);
    FilePlatform platform("", argv[1]);
    Mako::setPlatform(&platform);
    // Start-up as the game does it, carrying on from the record a previous kill left.
    Runa::MissionManager::parse(RunaTest::gameOverMissions());
    Runa::PlayerStats::init();
    Runa::PlayerStats::loadLocal();
    Runa::RunStats stats;
    stats.loadFansPerCity();
    for (int round = 0;; ++round) {
        RunaTest::playGameOver(stats, round);
        if (round == 0 && write(signalFd, "1", 1) != 1) {
            return 1;
        }
    }
}
