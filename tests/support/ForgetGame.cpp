// The game's process-wide state forgotten between tests; test main thread only.
#include "tests/support/ForgetGame.h"

#include "engine/app/App.h"
#include "engine/audio/SoundChannel.h"
#include "engine/platform/Platform.h"
#include "engine/resources/Params.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SpriteFrame.h"
#include "game/front/widgets/ScreenMetrics.h"
#include "game/world/entity/SkeletonMovieCatalog.h"
#include "game/world/progress/MissionManager.h"
#include "game/world/progress/PlayerStats.h"

namespace RunaFrontTest {

// Clears each process-wide store the game fills (resources, parameters, sprite frames, sound
// channels, the movie catalog, player stats and missions) so that the next test starts from empty
// registries.
void forgetGame() {
    Mako::Resources::reset();
    Mako::Params::clear();
    Mako::clearSpriteFrames();
    Mako::clearSoundChannels();
    Runa::SkeletonMovieCatalog::clear();
    Runa::PlayerStats::clear();
    Runa::MissionManager::clear();
    // With no platform installed and an empty resource path, a later test must set both again
    // before starting the game.
    Mako::setPlatform(nullptr);
    Mako::App::setResourcePath("");
    // These are the screen and language values a later test sees unless it sets its own: a 960 x
    // 540 non-tablet screen.
    Runa::isTabletAspect = false;
    Runa::setScreenMetrics(960, 540);
    Runa::languageFolder = "ww";
}

}  // namespace RunaFrontTest
