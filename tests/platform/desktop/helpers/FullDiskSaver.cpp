// The full-disk test's child: starts from the player's record in the real key-value store, then
// plays one game over while no file may grow past a size limit, as on a full disk, and reports
// that it played on. Usage: full_disk_saver <folder> <largest file size in bytes>.
#include <signal.h>
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>

#include "engine/platform/Platform.h"
#include "platform/desktop/FilePlatform.h"
#include "tests/platform/desktop/helpers/GameOverRound.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: full_disk_saver <folder> <largest file size>\n");
        return 2;
    }
    // A write past the limit then fails with EFBIG instead of ending the process.
    signal(SIGXFSZ, SIG_IGN);
    const rlim_t limit = std::strtoull(argv[2], nullptr, 10);
    const rlimit fileSize{limit, limit};
    if (setrlimit(RLIMIT_FSIZE, &fileSize) != 0) {
        std::perror("setrlimit");
        return 2;
    }
    FilePlatform platform("", argv[1]);
    Mako::setPlatform(&platform);
    Runa::MissionManager::parse(RunaTest::gameOverMissions());
    Runa::PlayerStats::init();
    Runa::PlayerStats::loadLocal();
    Runa::RunStats stats;
    stats.loadFansPerCity();
    RunaTest::playGameOver(stats, 0);
    std::printf("[FullDiskSaver] played on: %d game overs\n",
                Runa::MissionManager::get(RunaTest::kGameOversMission)->count);
    Mako::setPlatform(nullptr);
    return 0;
}
