// Loading the committed bundle as the game starts. Test thread; loader threads load the files.
#include "tests/data/LoadedBundle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/app/App.h"
#include "engine/platform/Platform.h"
#include "engine/text/Font.h"

namespace MakoTest {
namespace {

std::string stringOr(const cJSON* object, const char* key, const char* fallback) {
    const cJSON* item = cJSON_GetObjectItem(object, key);
    return cJSON_IsString(item) ? item->valuestring : fallback;
}

std::unique_ptr<LoadedBundle>& keptBundle() {
    static std::unique_ptr<LoadedBundle> kept;
    return kept;
}

// The kept bundle goes before the program ends: its textures and sounds need their contexts, and
// the leak check runs at exit.
class KeptBundleRelease : public testing::Environment {
  public:
    void TearDown() override { LoadedBundle::releaseShared(); }
};
testing::Environment* const keptBundleRelease =
    testing::AddGlobalTestEnvironment(new KeptBundleRelease);

// The managers hold one bundle at a time: the kept one goes before a new one makes its contexts.
const std::string& afterReleasingKept(const std::string& languageFolder) {
    LoadedBundle::releaseShared();
    return languageFolder;
}

}  // namespace

const GameFont kGameFonts[3] = {
    {"number-small", "number_small", "0123456789"},
    {"number-large", "number_large", "0123456789"},
    {"small", "font_small",
     "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZáâàãçéêíóõúÁÂÀÃÇÉÊÍÓÕÚ"},
};

void buildGameFonts() {
    Mako::Font::create("number-small", Mako::framesMatching("number_small"));
    Mako::Font::create("number-large", Mako::framesMatching("number_large"));
    Mako::Font* small = Mako::Font::create("small", Mako::framesMatching("font_small"));
    small->charset = kGameFonts[2].charset;
    small->letterSpacing = -18.0f;
    small->spaceWidth = 13.0f;
}

JsonPtr parseJson(const std::string& text) {
    return JsonPtr(cJSON_Parse(text.c_str()), &cJSON_Delete);
}

std::string dataRoot() {
    return MAKO_SOURCE_DIR "/data/";
}

LoadedBundle& LoadedBundle::shared(const std::string& languageFolder, int width, int height,
                                   Groups groups) {
    std::unique_ptr<LoadedBundle>& kept = keptBundle();
    if (kept == nullptr || !kept->isLoadOf(languageFolder, groups)) {
        releaseShared();
        kept.reset(new LoadedBundle(languageFolder, 64, 64, groups));
    }
    // The last test's context, with whatever state it left, goes; the new one starts clean.
    kept->view_.reset();
    kept->view_ = std::make_unique<HeadlessGl>(width, height, &kept->gl_);
    return *kept;
}

void LoadedBundle::releaseShared() {
    keptBundle().reset();
}

LoadedBundle::LoadedBundle(const std::string& languageFolder, int width, int height, Groups groups)
    : languageFolder_(afterReleasingKept(languageFolder)),
      groupsAsked_(groups),
      gl_(width, height) {
    if (!gl_.ok() || !audio_.isOpen()) {
        return;
    }
    platform_ = std::make_unique<UploadPlatform>(gl_, dataRoot());
    if (!platform_->ok()) {
        return;
    }
    Mako::setPlatform(platform_.get());
    Mako::App::setResourcePath(dataRoot());
    readList(groups);

    testing::internal::CaptureStdout();
    Mako::Resources::addListener(this);
    Mako::Resources::setLanguageFolder(languageFolder);
    Mako::Resources::loadConfig("resources.json");
    Mako::Resources::loadGroup("preload");
    // The game's frames while the groups load; each completion requests the next group. The
    // deadline only stops a load that hangs: the cities' big sheets take minutes to decode under
    // the sanitizers on a machine whose cores are busy with other work (the decoders run below
    // the frame's priority).
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(15);
    while (completed_.size() < groups_.size() && std::chrono::steady_clock::now() < deadline) {
        Mako::Resources::update();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (completed_ == groups_) {
        buildGameFonts();
    }
    log_ = testing::internal::GetCapturedStdout();
    ok_ = completed_ == groups_;
}

LoadedBundle::~LoadedBundle() {
    view_.reset();
    // Items wait for their loads and delete their textures and sounds while the GL and sound
    // contexts still exist; their unload lines are of no interest.
    gl_.makeCurrent();
    testing::internal::CaptureStdout();
    forgetLoadedBundle();
    testing::internal::GetCapturedStdout();
}

std::vector<std::string> LoadedBundle::itemNames(const ListedEntry& entry) {
    if (entry.type == "atlas" && entry.files.size() >= 2) {
        return {entry.files[0] + ":str", entry.files[1] + ":img"};
    }
    return {entry.files.empty() ? std::string() : entry.files[0]};
}

void LoadedBundle::onLoadStart(std::string /*group*/) {}

// As the game: the group's items become frames, channels and parameters; then the next group.
void LoadedBundle::onLoadComplete(std::string group) {
    completed_.push_back(group);
    Mako::Resources::processLoaded();
    parseSkeletonsOf(group);
    if (completed_.size() < groups_.size()) {
        Mako::Resources::loadGroup(groups_[completed_.size()]);
    }
}

void LoadedBundle::readList(Groups groups) {
    const JsonPtr list = parseJson(Mako::readTextFile("default/resources.json"));
    const cJSON* element = nullptr;
    cJSON_ArrayForEach(element, cJSON_GetObjectItem(list.get(), "items")) {
        ListedEntry entry{stringOr(element, "group", ""), stringOr(element, "type", "none"), {}};
        const cJSON* file = nullptr;
        cJSON_ArrayForEach(file, cJSON_GetObjectItem(element, "files")) {
            if (cJSON_IsString(file)) {
                entry.files.emplace_back(file->valuestring);
            }
        }
        entries_.push_back(entry);
    }
    // The two groups the game loads at start; with every group, the cities' follow in list order.
    groups_ = {"preload", "default"};
    if (groups != Groups::All) {
        return;
    }
    for (const ListedEntry& entry : entries_) {
        if (std::find(groups_.begin(), groups_.end(), entry.group) == groups_.end()) {
            groups_.push_back(entry.group);
        }
    }
}

void LoadedBundle::parseSkeletonsOf(const std::string& group) {
    for (const ListedEntry& entry : entries_) {
        if (entry.group != group || entry.type != "none" || entry.files.empty()) {
            continue;
        }
        const std::string* text = Mako::Resources::getText(entry.files[0]);
        const JsonPtr json = parseJson(text != nullptr ? *text : "");
        if (cJSON_GetObjectItem(json.get(), "armature") == nullptr) {
            continue;
        }
        ParsedSkeleton& parsed = skeletons_[entry.files[0]];
        parsed.group = group;
        parsed.data = std::make_unique<Mako::SkeletonData>();
        parsed.loaded = parsed.data->load(*text, entry.files[0]);
    }
}

}  // namespace MakoTest
