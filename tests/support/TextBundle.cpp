// Text bundles for tests: files in a temporary folder, listed and loaded like the game's own.
// Test threads only.
#include "tests/support/TextBundle.h"

#include <cjson/cJSON.h>

#include <stdexcept>

#include "engine/platform/Platform.h"
#include "engine/resources/Resources.h"
#include "tests/support/TestPlatform.h"

namespace MakoTest {
namespace {

// {"items":[{"group":g,"files":[name]}, ...]}, escaped by cJSON so any name may be listed.
std::string resourceList(const std::vector<TextFile>& files, const std::string& group) {
    cJSON* root = cJSON_CreateObject();
    cJSON* items = cJSON_AddArrayToObject(root, "items");
    for (const TextFile& file : files) {
        cJSON* item = cJSON_CreateObject();
        cJSON_AddStringToObject(item, "group", group.c_str());
        cJSON* names = cJSON_AddArrayToObject(item, "files");
        cJSON_AddItemToArray(names, cJSON_CreateString(file.name.c_str()));
        cJSON_AddItemToArray(items, item);
    }
    char* printed = cJSON_PrintUnformatted(root);
    std::string text = printed != nullptr ? printed : "";
    cJSON_free(printed);
    cJSON_Delete(root);
    return text;
}

}  // namespace

TextBundle::TextBundle(const std::vector<TextFile>& files, const std::string& group) {
    for (const TextFile& file : files) {
        if (file.text) {
            folder_.write("default/" + file.name, *file.text);
        }
    }
    folder_.write("default/resources.json", resourceList(files, group));
    platform_ = std::make_unique<TestPlatform>(folder_.path() + "/");
    previous_ = Mako::platform();
    Mako::setPlatform(platform_.get());
    Mako::Resources::reset();
    Mako::Resources::loadConfig("resources.json");
    Mako::Resources::loadGroup(group);
    // Texts are read when their group starts and count as loaded at the first poll.
    Mako::Resources::update();
    if (Mako::Resources::isLoading()) {
        throw std::runtime_error("the text bundle's group did not load at the first poll");
    }
}

TextBundle::~TextBundle() {
    Mako::Resources::reset();
    Mako::setPlatform(previous_);
}

}  // namespace MakoTest
