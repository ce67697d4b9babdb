// The application tests' bundle. Test thread only.
#include "tests/front/FrontBundle.h"

#include "engine/app/App.h"
#include "engine/platform/Platform.h"
#include "tests/support/ForgetGame.h"

namespace RunaFrontTest {

FrontBundle::FrontBundle(const std::string& preloadSettings) {
    // The manifest names four groups: "preload" and "default" read as settings files, and the two
    // city groups whose files are empty objects.
    folder_.write("default/resources.json",
                  R"({"items":[{"group":"preload","type":"params","files":["params.json"]},)"
                  R"({"group":"default","type":"params","files":["links.json"]},)"
                  R"({"group":"game_rio","files":["rio.json"]},)"
                  R"({"group":"game_sp","files":["sp.json"]}]})");
    // The caller's members follow the comma after ga_key_ios; with the default argument the file
    // reads {"flurry_key_ios":"flurry-test","ga_key_ios":"ga-test","mute":false}.
    folder_.write("default/params.json", R"({"flurry_key_ios":"flurry-test",)"
                                         R"("ga_key_ios":"ga-test",)" +
                                             preloadSettings + "}");
    folder_.write("default/links.json", R"({"enableShop":true})");
    folder_.write("default/rio.json", "{}");
    folder_.write("default/sp.json", "{}");
    // Without a working headless context no platform is made, so platform_ stays null and ok()
    // reports false.
    if (gl_.ok()) {
        platform_ = std::make_unique<MakoTest::UploadPlatform>(gl_, folder_.path() + "/");
        Mako::setPlatform(platform_.get());
    }
    Mako::App::setResourcePath(folder_.path() + "/");
}

FrontBundle::~FrontBundle() {
    // The destructor body runs before members are destroyed, so forgetGame() runs while the
    // platform and temporary folder still exist.
    forgetGame();
}

}  // namespace RunaFrontTest
