// The committed data bundle (data/) loaded the way the game starts, for the bundle checks and the
// engine-rendered previews. Test thread only; the image and sound loader threads do the loading.
#pragma once

#include <cjson/cJSON.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/SkeletonData.h"
#include "engine/resources/Resources.h"
#include "tests/support/HeadlessGl.h"
#include "tests/support/LoopbackAudio.h"
#include "tests/support/UploadPlatform.h"

namespace MakoTest {

// One element of the resource list as the file says it.
struct ListedEntry {
    std::string group;
    std::string type;  // "none", "params" or "atlas"
    std::vector<std::string> files;
};

// A skeleton file parsed by the engine at the completion of its group, as soon as the sheets of
// that group and the groups before it had become sprite frames.
struct ParsedSkeleton {
    std::string group;
    std::unique_ptr<Mako::SkeletonData> data;
    bool loaded = false;  // what SkeletonData::load returned
};

// The game's three fonts, as the game builds them once "default" has loaded.
struct GameFont {
    const char* name;
    const char* frames;   // the text every glyph frame's name contains
    const char* charset;  // the characters the game shows in it, in glyph order
};
extern const GameFont kGameFonts[3];
void buildGameFonts();

// Reads the resource list for `languageFolder`, then loads "preload", processes it, loads
// "default" and processes it (and, with Groups::All, every other group of the list, the cities',
// in list order, as a player who has picked every city once), polling once a millisecond, with the
// real image loader uploading into a context shared with a headless GL target of width x height,
// and sounds on a loopback device. Skeleton files (texts with an "armature") are parsed at their
// group's completion; the fonts are built at the end. Everything goes into the process-wide
// managers, which the destructor empties again (resources, frames, sound channels, parameters), so
// create one at a time: a new one first lets the kept one go (see shared()).
//
// A load takes seconds under the sanitizers, so the tests that only read the bundle share one:
// shared() keeps the last bundle asked for, for the tests after it that ask for the same folder and
// groups. A test that changes what was loaded (a skeleton's animation settings, an item unloaded)
// puts it back before it ends, or makes its own bundle.
class LoadedBundle : public Mako::IResourcesListener {
  public:
    enum class Groups { Startup, All };

    explicit LoadedBundle(const std::string& languageFolder, int width = 64, int height = 64,
                          Groups groups = Groups::Startup);
    ~LoadedBundle() override;
    LoadedBundle(const LoadedBundle&) = delete;
    LoadedBundle& operator=(const LoadedBundle&) = delete;

    // The kept bundle of `languageFolder` and `groups`, loaded now when the kept one is of another
    // folder or groups (that one is destroyed first), with a fresh GL context of its own, sharing
    // the bundle's textures, current on this thread: gl() is a new width x height target in the
    // start state, as for a bundle just made. The reference lasts until the next call, a new
    // LoadedBundle or releaseShared(); the test program's end releases it. Test thread only.
    static LoadedBundle& shared(const std::string& languageFolder, int width = 64, int height = 64,
                                Groups groups = Groups::Startup);
    static void releaseShared();

    // The GL target and the platform were made, and every group completed in time.
    bool ok() const { return ok_ && (view_ == nullptr || view_->ok()); }
    HeadlessGl& gl() { return view_ != nullptr ? *view_ : gl_; }

    // The resource list's elements, in order.
    const std::vector<ListedEntry>& entries() const { return entries_; }
    // The names the manager gives the items of an element: the file, or for an atlas the sheet
    // followed by ":str" and the image followed by ":img".
    static std::vector<std::string> itemNames(const ListedEntry& entry);
    // By file name.
    const std::map<std::string, ParsedSkeleton>& skeletons() const { return skeletons_; }
    // The groups in the order they completed.
    const std::vector<std::string>& completed() const { return completed_; }
    // Every line printed from the resource list's reading to the fonts' building; the skeleton
    // parser's lines among them name the file.
    const std::string& log() const { return log_; }

    void onLoadStart(std::string group) override;
    void onLoadComplete(std::string group) override;

  private:
    void readList(Groups groups);
    bool isLoadOf(const std::string& languageFolder, Groups groups) const {
        return languageFolder_ == languageFolder && groupsAsked_ == groups;
    }
    void parseSkeletonsOf(const std::string& group);

    const std::string languageFolder_;
    const Groups groupsAsked_;
    HeadlessGl gl_;
    // The kept bundle's target of the latest size asked for; null for a bundle of one test.
    std::unique_ptr<HeadlessGl> view_;
    LoopbackAudio audio_;
    std::unique_ptr<UploadPlatform> platform_;
    std::vector<ListedEntry> entries_;
    std::map<std::string, ParsedSkeleton> skeletons_;
    std::vector<std::string> groups_;  // in the order they load
    std::vector<std::string> completed_;
    std::string log_;
    bool ok_ = false;
};

// The repository's data folder, ending in "/".
std::string dataRoot();

// A parsed JSON text, null when it does not parse.
using JsonPtr = std::unique_ptr<cJSON, decltype(&cJSON_Delete)>;
JsonPtr parseJson(const std::string& text);

}  // namespace MakoTest
