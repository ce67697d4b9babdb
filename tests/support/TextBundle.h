// A bundle of text files written by a test and loaded through the resource manager, so that code
// which takes its texts from Resources::getText (skeletons, level chunks, lists) runs on texts
// the test made. No GL context is needed: texts load on the main thread. Test threads only.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/TempDir.h"

namespace Mako {
class IPlatform;
}

namespace MakoTest {

class TestPlatform;

// One file of the bundle, by its name in the resource list ("skeleton/coin_skeleton.json"). A
// file without text is listed but not written: it loads as the empty text, as a file missing
// from a shipped bundle does.
struct TextFile {
    std::string name;
    std::optional<std::string> text;
};

// Writes the files under default/ of a temporary folder, lists each in default/resources.json in
// `group`, installs a file platform over the folder, reads the list and loads the group. Only one
// may live at a time. While it lives the resource manager and the platform are the bundle's; when
// it goes the manager is reset and the platform installed before it is put back.
class TextBundle {
  public:
    explicit TextBundle(const std::vector<TextFile>& files, const std::string& group = "default");
    ~TextBundle();
    TextBundle(const TextBundle&) = delete;
    TextBundle& operator=(const TextBundle&) = delete;

    const TempDir& folder() const { return folder_; }

  private:
    TempDir folder_;
    std::unique_ptr<TestPlatform> platform_;
    Mako::IPlatform* previous_ = nullptr;
};

}  // namespace MakoTest
