// The real game's process-wide state forgotten between tests; test main thread only.
#include "tests/platform/desktop/ForgetGame.h"

#include "engine/app/App.h"
#include "engine/audio/SoundChannel.h"
#include "engine/resources/Params.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SpriteFrame.h"
#include "game/front/widgets/ScreenMetrics.h"
#include "game/world/entity/SkeletonMovieCatalog.h"
#include "game/world/progress/MissionManager.h"
#include "game/world/progress/PlayerStats.h"

namespace ShellTest {

// Clears the engine's resources, settings, sprite frames and sound channels, then the game's
// skeleton movies, record and missions, so the next test loads them afresh.
void forgetGame() {
    Mako::Resources::reset();
    Mako::Params::clear();
    Mako::clearSpriteFrames();
    Mako::clearSoundChannels();
    Runa::SkeletonMovieCatalog::clear();
    Runa::PlayerStats::clear();
    Runa::MissionManager::clear();
    Mako::App::setResourcePath("");
    Runa::isTabletAspect = false;
    // The tablet flag and screen metrics go back to a 960 by 540 landscape screen.
    Runa::setScreenMetrics(960, 540);
}

}  // namespace ShellTest
