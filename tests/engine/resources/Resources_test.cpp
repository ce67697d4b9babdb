// The resource manager over the fixture bundle in tests/fixtures/resources, loading through the
// real image and sound loader threads: the list's items, group loads and their listeners, the
// language fallback, and the post-load processing into frames, sound channels and parameters.
#include "engine/resources/Resources.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "engine/app/App.h"
#include "engine/audio/Sound.h"
#include "engine/audio/SoundChannel.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Params.h"
#include "engine/resources/ResourceItem.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "tests/support/HeadlessGl.h"
#include "tests/support/LoopbackAudio.h"
#include "tests/support/PixelChecks.h"
#include "tests/support/UploadPlatform.h"

namespace {

const std::string kFixtureRoot = MAKO_SOURCE_DIR "/tests/fixtures/resources/";

// Writes what it hears to the log, so that its calls and the manager's lines share one order.
struct LoggingListener : Mako::IResourcesListener {
    explicit LoggingListener(std::string listenerName) : name(std::move(listenerName)) {}
    void onLoadStart(std::string group) override {
        Mako::printLog("[Test] %s start %s", name.c_str(), group.c_str());
    }
    void onLoadComplete(std::string group) override {
        Mako::printLog("[Test] %s complete %s", name.c_str(), group.c_str());
        if (onComplete) {
            onComplete(group);
        }
    }
    std::string name;
    std::function<void(const std::string&)> onComplete;
};

// The lines of `output` that start with one of the prefixes, in order.
std::vector<std::string> linesStartingWith(const std::string& output,
                                           const std::vector<std::string>& prefixes) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < output.size()) {
        std::size_t end = output.find('\n', start);
        end = end == std::string::npos ? output.size() : end;
        const std::string line = output.substr(start, end - start);
        for (const std::string& prefix : prefixes) {
            if (line.rfind(prefix, 0) == 0) {
                lines.push_back(line);
                break;
            }
        }
        start = end + 1;
    }
    return lines;
}

class ResourcesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(gl_.ok());
        platform_ = std::make_unique<MakoTest::UploadPlatform>(gl_, kFixtureRoot);
        ASSERT_TRUE(platform_->ok());
        Mako::setPlatform(platform_.get());
        Mako::App::setResourcePath(kFixtureRoot);
        ASSERT_TRUE(audio_.isOpen());
    }
    void TearDown() override {
        // Items wait for their loads and delete their textures and sounds while the GL and AL
        // contexts still exist.
        MakoTest::forgetLoadedBundle();
    }

    // The game's frame loop while a group loads: one poll a frame until the group completes.
    // Returns the number of frames it took.
    int runFramesUntilLoaded() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        int frames = 0;
        while (Mako::Resources::isLoading() && std::chrono::steady_clock::now() < deadline) {
            Mako::Resources::update();
            ++frames;
            if (Mako::Resources::isLoading()) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        }
        EXPECT_FALSE(Mako::Resources::isLoading()) << "the group did not complete";
        return frames;
    }

    // Loads `group` like the game: request, poll, then processing from the completion.
    void loadAndProcess(const std::string& group) {
        Mako::Resources::loadGroup(group);
        runFramesUntilLoaded();
        Mako::Resources::processLoaded();
    }

    void useLanguage(const std::string& folder) {
        Mako::Resources::setLanguageFolder(folder);
        Mako::Resources::loadConfig("resources.json");
    }

    MakoTest::HeadlessGl gl_{64, 64};
    std::unique_ptr<MakoTest::UploadPlatform> platform_;
    // Sounds load into a real OpenAL context without a sound card.
    MakoTest::LoopbackAudio audio_;
};

TEST_F(ResourcesTest, ListMakesOneItemPerFileWithItsKindAndLanguagePath) {
    testing::internal::CaptureStdout();
    useLanguage("pt");
    const std::string output = testing::internal::GetCapturedStdout();
    struct Row {
        const char* name;
        const char* kind;
        const char* group;
        const char* path;
        const char* partner;
    };
    const Row rows[] = {
        {"params.json", "params", "preload", "default/params.json", ""},
        {"loading.png:img", "atlas-image", "preload", "default/loading.png", "loading.json:str"},
        {"loading.json:str", "atlas-config", "preload", "default/loading.json", "loading.png:img"},
        {"theme_intro.wav", "sound", "preload", "default/theme_intro.wav", ""},
        {"params_late.json", "params", "default", "default/params_late.json", ""},
        {"ui.png:img", "atlas-image", "default", "pt/ui.png", "ui.json:str"},  // Portuguese art
        {"ui.json:str", "atlas-config", "default", "default/ui.json", "ui.png:img"},
        {"strings.json", "string", "default", "pt/strings.json", ""},
        {"double_jump.wav", "sound", "default", "default/double_jump.wav", ""},
        {"ba.png", "image", "default", "default/ba.png", ""},
        // In neither folder: the path stays in "default".
        {"rio_backdrop.png", "image", "game_rio", "default/rio_backdrop.png", ""},
        {"rio_crowd.wav", "sound", "game_rio", "default/rio_crowd.wav", ""},
    };
    for (const Row& row : rows) {
        const Mako::ResourceItem* item = Mako::Resources::findItem(row.name);
        ASSERT_NE(item, nullptr) << row.name;
        EXPECT_EQ(item->name(), row.name);
        EXPECT_EQ(item->kind(), row.kind) << row.name;
        EXPECT_EQ(item->group(), row.group) << row.name;
        EXPECT_EQ(item->path(), row.path) << row.name;
        EXPECT_EQ(item->partner(), row.partner) << row.name;
        EXPECT_FALSE(item->isLoaded());
    }
    // Names contained in an earlier item's name are duplicates: their entries made nothing.
    EXPECT_EQ(Mako::Resources::findItem("jump.wav")->name(), "double_jump.wav");
    EXPECT_EQ(Mako::Resources::findItem("a.png")->name(), "ba.png");
    // Unknown extensions (case counts) and types, and incomplete elements, made nothing.
    for (const char* name :
         {"notes.txt", "LOUD.WAV", "intro.mov", "no_group.json", "ignored.png"}) {
        EXPECT_EQ(Mako::Resources::findItem(name), nullptr) << name;
    }
    EXPECT_NE(output.find("[Resources] notes.txt not recognized."), std::string::npos);
    EXPECT_NE(output.find("[Resources] LOUD.WAV not recognized."), std::string::npos);
    EXPECT_EQ(output.find("intro.mov"), std::string::npos);
    EXPECT_NE(output.find("config default/ui.json image pt/ui.png"), std::string::npos) << output;
    // The last item made wins a look-up several names contain; an empty text finds the last.
    EXPECT_EQ(Mako::Resources::findItem("ui")->name(), "ui.json:str");
    EXPECT_EQ(Mako::Resources::findItem("")->name(), "sp_chunk_easy01.json");
}

// An entry is a duplicate when an existing item's name contains its file name, so the order of
// the list decides.
TEST_F(ResourcesTest, DuplicatesDependOnTheOrderOfEntries) {
    struct Case {
        std::vector<const char*> files;
        std::size_t made;
    };
    const Case cases[] = {
        {{"a.png", "ba.png"}, 2},
        {{"ba.png", "a.png"}, 1},
        {{"theme_intro.wav", "theme.wav"}, 2},
        {{"theme_intro.wav", "intro.wav"}, 1},
        {{"x.png", "x.png"}, 1},
    };
    for (const Case& c : cases) {
        Mako::Resources::reset();
        for (const char* file : c.files) {
            Mako::Resources::addFile(file, "g");
        }
        EXPECT_EQ(Mako::Resources::itemCount(), c.made) << c.files[0] << " then " << c.files[1];
        // Either way the second name is found, in its own item or in the one containing it.
        EXPECT_EQ(Mako::Resources::findItem(c.files[1])->name(),
                  c.made == 2 ? c.files[1] : c.files[0]);
    }
}

TEST_F(ResourcesTest, ListenersHearStartsLastFirstAndCompletionsFirstFirst) {
    useLanguage("pt");
    LoggingListener a("A");
    LoggingListener b("B");
    Mako::Resources::addListener(&a);
    Mako::Resources::addListener(&b);
    Mako::Resources::addListener(&a);  // once only
    testing::internal::CaptureStdout();
    Mako::Resources::loadGroup("preload");
    runFramesUntilLoaded();
    const std::string output = testing::internal::GetCapturedStdout();
    EXPECT_EQ(linesStartingWith(output,
                                {"[Test]", "[Resources] load start", "[Resources] load complete"}),
              (std::vector<std::string>{"[Test] B start preload", "[Test] A start preload",
                                        "[Resources] load start - group: preload",
                                        "[Resources] load complete - group: preload",
                                        "[Test] A complete preload", "[Test] B complete preload"}));
}

TEST_F(ResourcesTest, ARequestDuringALoadIsDropped) {
    useLanguage("default");
    LoggingListener a("A");
    Mako::Resources::addListener(&a);
    testing::internal::CaptureStdout();
    Mako::Resources::loadGroup("preload");
    Mako::Resources::loadGroup("default");
    runFramesUntilLoaded();
    const std::string output = testing::internal::GetCapturedStdout();
    EXPECT_EQ(linesStartingWith(output, {"[Test]"}),
              (std::vector<std::string>{"[Test] A start preload", "[Test] A complete preload"}));
    EXPECT_EQ(Mako::Resources::get("strings.json"), nullptr);
    EXPECT_FALSE(Mako::Resources::findItem("strings.json")->isLoaded());
}

TEST_F(ResourcesTest, ListenersMayRegisterOrRequestTheNextGroupFromACompletion) {
    useLanguage("default");
    LoggingListener a("A");
    LoggingListener b("B");
    LoggingListener late("Late");
    // A registers a listener and requests the next group, as the game's start-up does.
    a.onComplete = [&](const std::string& group) {
        if (group == "preload") {
            Mako::Resources::addListener(&late);
            Mako::Resources::loadGroup("default");
        }
    };
    Mako::Resources::addListener(&a);
    Mako::Resources::addListener(&b);
    testing::internal::CaptureStdout();
    Mako::Resources::loadGroup("preload");
    runFramesUntilLoaded();
    const std::string output = testing::internal::GetCapturedStdout();
    // B still hears that "preload" completed, though "default" is loading by then; Late hears
    // nothing of "preload" and everything of "default".
    EXPECT_EQ(linesStartingWith(output, {"[Test]"}),
              (std::vector<std::string>{
                  "[Test] B start preload", "[Test] A start preload", "[Test] A complete preload",
                  "[Test] Late start default", "[Test] B start default", "[Test] A start default",
                  "[Test] B complete preload", "[Test] A complete default",
                  "[Test] B complete default", "[Test] Late complete default"}));
}

// The whole start-up and a city, in the language with its own folder: the Portuguese files where
// they exist, the default ones elsewhere, and every group completing, missing files included.
TEST_F(ResourcesTest, GroupsLoadProcessAndFallBackToTheDefaultFolder) {
    useLanguage("pt");
    loadAndProcess("preload");
    // Sprite frames of the preload sheet, its image loaded before the sheet was read.
    const Mako::SpriteFrame* bar = Mako::findFrame("loading_fill");
    ASSERT_NE(bar, nullptr);
    EXPECT_FLOAT_EQ(bar->y, 8.0f);
    EXPECT_EQ(bar->texture, Mako::Resources::getImage("loading.png"));
    // The preload sound is a channel, loaded and ready to play.
    Mako::SoundChannel* theme = Mako::findSound("theme_intro");
    ASSERT_NE(theme, nullptr);
    EXPECT_EQ(theme->sound, Mako::Resources::getSound("theme_intro"));
    EXPECT_TRUE(theme->sound->isLoaded());

    loadAndProcess("default");
    EXPECT_EQ(*Mako::Resources::getText("strings.json"), "{ \"play\": \"Jogar\" }\n");
    EXPECT_EQ(*Mako::Resources::getText("achievements"), "{ \"missions\": [] }\n");
    // The Portuguese sheet image is half the sheet's declared 64x64.
    const Mako::SpriteFrame* pressed = Mako::findFrame("btn_play_pressed");
    ASSERT_NE(pressed, nullptr);
    EXPECT_FLOAT_EQ(pressed->x, 16.0f);
    EXPECT_FLOAT_EQ(pressed->w, 16.0f);
    EXPECT_FLOAT_EQ(pressed->sourceWidth, 32.0f);
    // And it is the Portuguese art (green) that a node made from a frame shows.
    std::unique_ptr<Mako::Sprite> button(Mako::createSprite("btn_play.png"));
    EXPECT_EQ(button->texture->path, "pt/ui.png");
    Mako::Renderer renderer;
    gl_.startRenderer(renderer);
    renderer.clear(0, 0, 0);
    button->render(renderer);
    renderer.flush();
    EXPECT_TRUE(MakoTest::pixelsMatch(gl_.readPixels(),
                                      {{10, 40, {0, 255, 0, 255}}, {40, 40, {0, 0, 0, 255}}}));
    EXPECT_NE(Mako::findSound("double_jump"), nullptr);

    // A city whose backdrop and crowd sound exist nowhere still completes.
    loadAndProcess("game_rio");
    const Mako::Image* backdrop = Mako::Resources::getImage("rio_backdrop");
    ASSERT_NE(backdrop, nullptr);
    EXPECT_TRUE(backdrop->isLoaded());
    EXPECT_EQ(backdrop->width, 0);
    Mako::SoundChannel* crowd = Mako::findSound("rio_crowd");
    ASSERT_NE(crowd, nullptr);
    EXPECT_FALSE(crowd->sound->isLoaded());
    EXPECT_EQ(*Mako::Resources::getText("rio_chunk"),
              "{ \"canvas\": { \"w\": 960, \"h\": 540 }, "
              "\"layer\": [] }\n");
    EXPECT_EQ(Mako::Resources::get("sp_chunk"), nullptr);  // its group was never requested
}

// Parameters merged in one processing call: the file listed last wins; across calls, the one
// processed first wins; later groups can only add keys.
TEST_F(ResourcesTest, ParameterPrecedenceAcrossFilesAndGroups) {
    useLanguage("pt");
    loadAndProcess("preload");
    loadAndProcess("default");
    loadAndProcess("game_rio");
    EXPECT_TRUE(Mako::Params::getBool("debug"));  // preload over both
    EXPECT_EQ(Mako::Params::getString("url"), "http://preload.example");
    EXPECT_FALSE(Mako::Params::getBool("mute"));       // over "Mute": true
    EXPECT_TRUE(Mako::Params::getBool("enableShop"));  // later-listed file
    EXPECT_EQ(Mako::Params::getString("leaderboards"), "from-late");
    EXPECT_EQ(Mako::Params::getString("share_pic"), "rio_share.png");  // a city's new key
}

TEST_F(ResourcesTest, EmptyAndAlreadyLoadedGroupsCompleteAtTheFirstPoll) {
    useLanguage("default");
    LoggingListener a("A");
    Mako::Resources::addListener(&a);
    Mako::Resources::loadGroup("game_manaus");  // no items
    EXPECT_TRUE(Mako::Resources::isLoading());
    Mako::Resources::update();
    EXPECT_FALSE(Mako::Resources::isLoading());

    loadAndProcess("game_sp");
    const std::string* chunk = Mako::Resources::getText("sp_chunk");
    testing::internal::CaptureStdout();
    Mako::Resources::loadGroup("game_sp");
    Mako::Resources::update();
    const std::string output = testing::internal::GetCapturedStdout();
    EXPECT_FALSE(Mako::Resources::isLoading());
    EXPECT_EQ(output.find("[Resources] load string"), std::string::npos) << "loaded again";
    EXPECT_EQ(Mako::Resources::getText("sp_chunk"), chunk);
}

// Objects exist as soon as their group starts; sheets and sounds are processed only once their
// items have loaded, so a sheet never reads its image's size while it is still 0.
TEST_F(ResourcesTest, ProcessingWaitsForImagesAndSoundsToLoad) {
    useLanguage("default");
    EXPECT_EQ(Mako::Resources::get("loading.png"), nullptr);
    Mako::Resources::loadGroup("preload");
    EXPECT_NE(Mako::Resources::getImage("loading.png"), nullptr);
    EXPECT_NE(Mako::Resources::getSound("theme_intro"), nullptr);
    EXPECT_EQ(Mako::Resources::getText("loading.png"), nullptr);  // another kind
    Mako::Resources::processLoaded();  // before any poll: nothing is loaded yet
    EXPECT_EQ(Mako::findFrame("loading_bar"), nullptr);
    EXPECT_EQ(Mako::findSound("theme_intro"), nullptr);
    EXPECT_TRUE(Mako::Params::getBool("debug"));  // texts are there at once

    runFramesUntilLoaded();
    Mako::Resources::processLoaded();
    const Mako::SpriteFrame* bar = Mako::findFrame("loading_bar");
    ASSERT_NE(bar, nullptr);
    EXPECT_FLOAT_EQ(bar->w, 32.0f);
    EXPECT_NE(Mako::findSound("theme_intro"), nullptr);
    // Each item is processed once.
    Mako::Resources::processLoaded();
    EXPECT_EQ(Mako::framesMatching("loading_bar").size(), 1u);
}

// A run that waits for the loaders before each frame sees the group complete at the first poll,
// on the shared loader thread or on threads of their own, and whether its files load or fail.
TEST_F(ResourcesTest, AfterWaitingForTheLoadersAGroupCompletesAtTheFirstPoll) {
    useLanguage("default");
    const struct {
        const char* group;
        int imageLoadMode;
    } cases[] = {
        {"preload", 1},   // a sheet's image and a sound
        {"default", 0},   // images on threads of their own, missing and unknown files among them
        {"game_rio", 1},  // an image and a sound that exist nowhere
    };
    const int modeBefore = Mako::imageLoadMode;
    for (const auto& c : cases) {
        Mako::imageLoadMode = c.imageLoadMode;
        Mako::Resources::loadGroup(c.group);
        EXPECT_TRUE(Mako::Resources::waitForLoads(std::chrono::seconds(20))) << c.group;
        Mako::Resources::update();
        EXPECT_FALSE(Mako::Resources::isLoading()) << c.group;
    }
    Mako::imageLoadMode = modeBefore;
}

TEST_F(ResourcesTest, ExistenceIsTestedOnlyOutsideTheDefaultFolder) {
    useLanguage("default");
    EXPECT_EQ(platform_->existenceTests(), 0);
    EXPECT_EQ(Mako::Resources::resolvePath("ui.png"), "default/ui.png");
    Mako::Resources::setLanguageFolder("pt");
    EXPECT_EQ(Mako::Resources::resolvePath("ui.png"), "pt/ui.png");
    EXPECT_EQ(Mako::Resources::resolvePath("ba.png"), "default/ba.png");
    Mako::Resources::setLanguageFolder("es");  // no folder at all
    EXPECT_EQ(Mako::Resources::resolvePath("strings.json"), "default/strings.json");
    EXPECT_EQ(platform_->existenceTests(), 3);
}

}  // namespace
