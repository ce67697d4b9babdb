// The resource manager's process-wide state and its operations. Main thread only; the loader
// threads only ever touch the items' objects, whose flags the polls read.
#include "engine/resources/Resources.h"

#include <cjson/cJSON.h>

#include <memory>
#include <vector>

#include "engine/app/App.h"
#include "engine/audio/Sound.h"
#include "engine/audio/SoundChannel.h"
#include "engine/audio/SoundLoader.h"
#include "engine/core/Log.h"
#include "engine/core/StringUtils.h"
#include "engine/platform/Platform.h"
#include "engine/render/Image.h"
#include "engine/render/ImageLoader.h"
#include "engine/resources/Params.h"
#include "engine/resources/ResourceItem.h"
#include "engine/scene/SpriteFrame.h"

namespace Mako::Resources {
namespace {

// The fallback folder: loadConfig reads the resource list from it, and resolvePath uses it when a
// file is missing from the language folder.
constexpr const char* kRootFolder = "default";

// Items and listeners only grow; positions are stable, so walks go by index over a count taken
// first, re-reading the list at each step.
struct State {
    std::string languageFolder = kRootFolder;
    std::vector<std::unique_ptr<ResourceItem>> items;
    std::vector<IResourcesListener*> listeners;  // not owned
    // The group of the last accepted loadGroup; update polls only its items.
    std::string currentGroup;
    // True from loadGroup until update sees every item of currentGroup loaded; while it is true,
    // loadGroup does nothing.
    bool loading = false;
};

State& state() {
    static State s;
    return s;
}

// For example ("fr", "menu.png") gives "fr/menu.png".
std::string joined(const std::string& folder, const std::string& file) {
    return folder + "/" + file;
}

const cJSON* member(const cJSON* object, const char* name) {
    return cJSON_GetObjectItem(object, name);
}

void append(std::unique_ptr<ResourceItem> item) {
    state().items.push_back(std::move(item));
}

// The file names of an element's "files", or nothing when it has too few or one is not a string.
bool fileNames(const cJSON* files, std::size_t needed, std::vector<std::string>* names) {
    // The size is checked first; an array longer than needed is accepted, and an atlas listing
    // three files uses the first two.
    if (!cJSON_IsArray(files) || static_cast<std::size_t>(cJSON_GetArraySize(files)) < needed) {
        return false;
    }
    // Only the first `needed` elements must be strings; a non-string after them is never read.
    for (const cJSON* file = files->child; file != nullptr && names->size() < needed;
         file = file->next) {
        if (!cJSON_IsString(file)) {
            return false;
        }
        names->emplace_back(file->valuestring);
    }
    return true;
}

// An element with no "type" counts as "none", a plain file; any other type string is dropped
// without a log line. `index` serves only the log.
void addEntry(const cJSON* element, int index) {
    const cJSON* typeItem = member(element, "type");
    const cJSON* groupItem = member(element, "group");
    const std::string type = cJSON_IsString(typeItem) ? typeItem->valuestring : "none";
    if (type != "none" && type != "params" && type != "atlas") {
        return;
    }
    std::vector<std::string> files;
    if (!cJSON_IsString(groupItem) ||
        !fileNames(member(element, "files"), type == "atlas" ? 2 : 1, &files)) {
        printLog("[Resources] resource list element %d has no group or too few files; skipped",
                 index);
        return;
    }
    const std::string group = groupItem->valuestring;
    if (type == "none") {
        addFile(files[0], group);
    } else if (type == "params") {
        addParams(files[0], group);
    } else {
        addAtlas(files[0], files[1], group);
    }
}

// The cast relies on addFile making kind "sound" only as a ResourceItemSound.
void processSound(ResourceItem& item) {
    auto& soundItem = static_cast<ResourceItemSound&>(item);
    // A sound registered before its load ends would have its gain reset by the loader, losing
    // the channel's volume and mute: wait for the item to be loaded.
    if (soundItem.sound() == nullptr || !soundItem.isLoaded()) {
        return;
    }
    registerSound(item.name(), soundItem.sound());
    item.processed = true;
}

void processSheet(ResourceItem& item) {
    const std::string* text = static_cast<ResourceItemString&>(item).text();
    // The partner name carries its suffix, e.g. "hero.png:img"; findItem matches it within the
    // names.
    ResourceItem* partner = findItem(item.partner());
    // Frames are scaled by the image's size, known only once it has loaded: reading the sheet
    // earlier would give every frame a scale of 0 for good.
    if (text == nullptr || partner == nullptr || partner->kind() != "atlas-image" ||
        !partner->isLoaded()) {
        return;
    }
    readSpriteSheet(*text, static_cast<ResourceItemImage*>(partner)->image());
    item.processed = true;
}

void processParams(ResourceItem& item) {
    const std::string* text = static_cast<ResourceItemString&>(item).text();
    if (text == nullptr) {
        return;
    }
    // processed stops a second merge of the same file on later calls.
    Params::merge(*text);
    item.processed = true;
}

}  // namespace

void setLanguageFolder(const std::string& folder) {
    state().languageFolder = folder;
}

const std::string& languageFolder() {
    return state().languageFolder;
}

void loadConfig(const std::string& name) {
    // The resource list is always read from the root folder, never from the language folder.
    const std::string path = joined(kRootFolder, name);
    std::unique_ptr<cJSON, decltype(&cJSON_Delete)> root(cJSON_Parse(readTextFile(path).c_str()),
                                                         cJSON_Delete);
    // A missing or unparsable file gives a null root, for which the lookup gives null and the
    // check below logs.
    const cJSON* items = member(root.get(), "items");
    if (!cJSON_IsArray(items)) {
        printLog("[Resources] %s is missing or has no \"items\" list", path.c_str());
        return;
    }
    // Counts skipped elements too, so the logged index is the element's position in "items".
    int index = 0;
    for (const cJSON* element = items->child; element != nullptr; element = element->next) {
        addEntry(element, index++);
    }
}

void addFile(const std::string& file, const std::string& group) {
    // findItem matches by substring, so the file is skipped whenever any item's name contains it.
    if (findItem(file) != nullptr) {
        return;
    }
    // Extensions are compared as extensionOf returns them; any other, such as ".txt", adds nothing
    // but a log line.
    const std::string extension = extensionOf(file);
    const std::string path = resolvePath(file);
    if (extension == ".png" || extension == ".webp" || extension == ".pvrtc") {
        append(std::make_unique<ResourceItemImage>(file, path, "image", group, ""));
    } else if (extension == ".json") {
        append(std::make_unique<ResourceItemString>(file, path, "string", group, ""));
    } else if (extension == ".wav") {
        append(std::make_unique<ResourceItemSound>(file, path, "sound", group, ""));
    } else {
        printLog("[Resources] %s not recognized.", file.c_str());
    }
}

void addParams(const std::string& file, const std::string& group) {
    if (findItem(file) != nullptr) {
        return;
    }
    append(std::make_unique<ResourceItemString>(file, resolvePath(file), "params", group, ""));
}

void addAtlas(const std::string& sheet, const std::string& image, const std::string& group) {
    // An atlas added again is caught here because its sheet name is contained in the earlier
    // "<sheet>:str" item.
    if (findItem(sheet) != nullptr) {
        return;
    }
    // The suffixes keep the pair apart from plain items of the same files and link each to the
    // other through partner.
    const std::string sheetName = sheet + ":str";
    const std::string imageName = image + ":img";
    auto sheetItem = std::make_unique<ResourceItemString>(sheetName, resolvePath(sheet),
                                                          "atlas-config", group, imageName);
    auto imageItem = std::make_unique<ResourceItemImage>(imageName, resolvePath(image),
                                                         "atlas-image", group, sheetName);
    printLog("[Resources] config %s image %s", sheetItem->path().c_str(),
             imageItem->path().c_str());
    // With the image before its sheet, loadGroup and processLoaded, which walk backwards, reach
    // the sheet first.
    append(std::move(imageItem));
    append(std::move(sheetItem));
}

void addListener(IResourcesListener* listener) {
    std::vector<IResourcesListener*>& listeners = state().listeners;
    for (const IResourcesListener* known : listeners) {
        if (known == listener) {
            return;
        }
    }
    listeners.push_back(listener);
}

void loadGroup(const std::string& group) {
    State& s = state();
    if (s.loading) {
        return;
    }
    s.loading = true;
    s.currentGroup = group;
    // Start is told to listeners from the last registered to the first, while completion (update)
    // goes from the first to the last.
    for (std::size_t i = s.listeners.size(); i-- > 0;) {
        s.listeners[i]->onLoadStart(group);
    }
    printLog("[Resources] load start - group: %s", group.c_str());
    for (std::size_t i = s.items.size(); i-- > 0;) {
        ResourceItem& item = *s.items[i];
        if (!item.isLoaded() && item.group() == group) {
            item.load();
        }
    }
}

bool isLoading() {
    return state().loading;
}

void update() {
    State& s = state();
    if (!s.loading) {
        return;
    }
    for (std::size_t i = s.items.size(); i-- > 0;) {
        if (s.items[i]->group() == s.currentGroup) {
            s.items[i]->update();
        }
    }
    // A group with no items, or with all of them loaded already, completes at the first update
    // after loadGroup.
    for (std::size_t i = s.items.size(); i-- > 0;) {
        if (s.items[i]->group() == s.currentGroup && !s.items[i]->isLoaded()) {
            return;
        }
    }
    // Cleared before the listeners run, so a listener's loadGroup for the next group is accepted.
    s.loading = false;
    // Taken once: a listener may request the next group, and those after it must still hear of
    // this one.
    const std::string completed = s.currentGroup;
    printLog("[Resources] load complete - group: %s", completed.c_str());
    // Listeners added during these calls are not told of this group; indexing rather than
    // iterators keeps the walk valid if the vector grows.
    const std::size_t count = s.listeners.size();
    for (std::size_t i = 0; i < count; ++i) {
        s.listeners[i]->onLoadComplete(completed);
    }
}

bool waitForLoads(std::chrono::milliseconds limit) {
    // One deadline for both: time spent waiting for images shortens the sounds' wait, and sounds
    // are not waited for at all once images time out.
    const auto deadline = std::chrono::steady_clock::now() + limit;
    return waitForImageLoads(deadline) && waitForSoundLoads(deadline);
}

void* get(const std::string& name) {
    ResourceItem* item = findItem(name);
    return item != nullptr ? item->object() : nullptr;
}

Image* getImage(const std::string& name) {
    // The dynamic_cast gives null when the name matches an item of another class, such as a
    // sound's name passed to getImage.
    auto* item = dynamic_cast<ResourceItemImage*>(findItem(name));
    return item != nullptr ? item->image() : nullptr;
}

Sound* getSound(const std::string& name) {
    auto* item = dynamic_cast<ResourceItemSound*>(findItem(name));
    return item != nullptr ? item->sound() : nullptr;
}

const std::string* getText(const std::string& name) {
    auto* item = dynamic_cast<ResourceItemString*>(findItem(name));
    return item != nullptr ? item->text() : nullptr;
}

void processLoaded() {
    std::vector<std::unique_ptr<ResourceItem>>& items = state().items;
    // Walks from the newest item. Unprocessed items are retried on each call until their
    // conditions hold; two params files processed in the same call merge newest first, so the
    // later file's keys win.
    for (std::size_t i = items.size(); i-- > 0;) {
        ResourceItem& item = *items[i];
        if (item.processed) {
            continue;
        }
        // Images, strings and atlas images match no branch, so they are never marked processed and
        // are revisited on each call without effect.
        if (item.kind() == "sound") {
            processSound(item);
        } else if (item.kind() == "atlas-config") {
            processSheet(item);
        } else if (item.kind() == "params") {
            processParams(item);
        }
    }
}

// Newest first, by substring: with "hero.png" and then "superhero.png" listed, "hero.png" finds
// "superhero.png".
ResourceItem* findItem(const std::string& text) {
    const std::vector<std::unique_ptr<ResourceItem>>& items = state().items;
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        if ((*it)->name().find(text) != std::string::npos) {
            return it->get();
        }
    }
    return nullptr;
}

std::size_t itemCount() {
    return state().items.size();
}

std::string resolvePath(const std::string& file) {
    const std::string& folder = state().languageFolder;
    std::string path = joined(folder, file);
    // The root folder needs no check. For folder "fr", a file missing at resourcePath("fr/x.png")
    // gives "default/x.png", whose own existence is not checked.
    if (folder != kRootFolder && !fileExists(App::resourcePath(path))) {
        path = joined(kRootFolder, file);
    }
    return path;
}

void reset() {
    State& s = state();
    // Deleting from the last made to the first: each item waits for its object's load to end.
    while (!s.items.empty()) {
        s.items.pop_back();
    }
    // Listeners are not owned, so they are only forgotten.
    s.listeners.clear();
    s.currentGroup.clear();
    s.loading = false;
    s.languageFolder = kRootFolder;
}

}  // namespace Mako::Resources
