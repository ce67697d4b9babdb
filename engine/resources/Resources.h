// The resource manager: reads the resource list, loads one named group at a time while frames go
// on, tells its listeners when a group starts and completes, hands out loaded objects by name and
// turns loaded items into sound channels, sprite frames and parameters. Main thread only.
#pragma once

#include <chrono>
#include <cstddef>
#include <string>

namespace Mako {

struct Image;
class Sound;
class ResourceItem;

// Told of group loads. Listeners are not owned and are never removed: each must outlive the
// manager's use of it (the process, in the game). Called on the main thread, each with its own
// copy of the group's name.
class IResourcesListener {
  public:
    virtual ~IResourcesListener() = default;
    virtual void onLoadStart(std::string group) = 0;
    // Never called by the engine.
    virtual void onResourceEvent3() {}
    // The loading flag is already clear: the listener may request the next group from here.
    virtual void onLoadComplete(std::string group) = 0;
};

// Free functions over the process-wide manager, which is never torn down in the game.
namespace Resources {

// The folder files are looked up in first ("pt", "es", "ww"), "default" at start. Set before
// loadConfig: paths are fixed when the list is read.
void setLanguageFolder(const std::string& folder);
const std::string& languageFolder();

// Reads "default/<name>" (a JSON object whose "items" array lists each file with its "group", its
// "files" and an optional "type": "none", "params" or "atlas"; any other type is skipped) and makes
// one item per file. A list that is missing or malformed, and elements without a group or files,
// are skipped with a log line.
void loadConfig(const std::string& name);

// The list's three kinds of entry; each makes nothing when an existing item's name contains the
// (sheet's) file name. addFile chooses the item by the extension after the last "." (exact case):
// ".png", ".webp", ".pvrtc" image, ".json" text, ".wav" sound; any other extension (or none) logs
// "[Resources] <file> not recognized.". addAtlas makes the image item "<image>:img" (kind
// "atlas-image"), then the sheet item "<sheet>:str" (kind "atlas-config"), each the other's
// partner.
void addFile(const std::string& file, const std::string& group);
void addParams(const std::string& file, const std::string& group);
void addAtlas(const std::string& sheet, const std::string& image, const std::string& group);

// Appends a listener unless it is already registered.
void addListener(IResourcesListener* listener);

// Starts loading `group`: ignored (not queued, nothing logged) while a group loads. Otherwise the
// start goes to the listeners registered last first, counted when the walk starts, then is
// logged; then every item of the group not loaded yet starts loading, last listed first.
void loadGroup(const std::string& group);
bool isLoading();

// The per-frame poll. Once every item of the loading group is loaded: clears the loading flag,
// logs the completion and tells the listeners registered first first, counted when the walk
// starts (so one registered during the walk is not told). A group without items completes at the
// first poll.
void update();

// Blocks until the image and sound loader threads have ended every load handed to them so far
// (whatever the outcome: a missing or broken file ends its load too), or until `limit` has
// passed; the next update then finds those items loaded. A run that must replay the same way
// calls it before each frame, so that a group completes at the same frame however fast the frames
// follow each other. True when nothing was left loading.
bool waitForLoads(std::chrono::milliseconds limit);

// The object of the item findItem finds: its Image, Sound or text (std::string), or null when no
// item's name contains `name` or the item's group has not started loading. An image may still be
// decoding: read its size only once it is loaded. The typed forms also give null for another kind.
void* get(const std::string& name);
Image* getImage(const std::string& name);
Sound* getSound(const std::string& name);
const std::string* getText(const std::string& name);

// Handles every item with an object that has not been handled yet, last listed first: a loaded
// sound becomes a named sound channel; a sprite sheet whose image has loaded becomes sprite frames;
// a parameter file is merged into the configuration. Sheets and sounds still loading are left for
// a later call. The application calls it from onLoadComplete.
void processLoaded();

// The item made last whose name contains `text` (an empty text finds the last item), or null.
ResourceItem* findItem(const std::string& text);

// How many items the list made.
std::size_t itemCount();

// "<languageFolder>/<file>"; when the language folder is not "default" and no file exists there,
// "default/<file>", whether or not the file exists in it.
std::string resolvePath(const std::string& file);

// Forgets every item (waiting for their loads to end and unloading them, so a GL context must be
// current), listener and group, and sets the language folder back to "default". The game never
// calls it; tests do, between resource lists of their own.
void reset();

}  // namespace Resources
}  // namespace Mako
