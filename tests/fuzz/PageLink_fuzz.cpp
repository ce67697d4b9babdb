// Links of any text sent by the leaderboard page while it is open, from any page address: split
// into events, their origin checked, and a share's parts split and decoded as the game does.
// Fuzzing thread only.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/StringUtils.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Webview.h"
#include "tests/fuzz/FuzzPlatform.h"

namespace {

constexpr const char* kOpenedPage = "http://127.0.0.1:8480/runa/leaderboards/index.html";

// A host that shows nothing and accepts every call.
class SilentHost final : public Mako::IWebviewHost {
  public:
    bool open(const std::string&, bool) override { return true; }
    void sendMessage(const std::string&) override {}
    void close() override {}
};

// Takes the events as the game's listener does: a share's parameters split at "#" and decoded.
class Events final : public Mako::WebviewListener {
  public:
    void webviewEvent(const std::string& event, const std::string& parameters) override {
        if (event == "share") {
            for (const std::string& part : Mako::splitHash(parameters)) {
                (void)Mako::urlDecode(part);
            }
        }
    }
    void onWebviewOpen() override {}
    void onWebviewClose() override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static SilentHost host;
    static Events events;
    static const bool opened = [] {
        Mako::setWebviewHost(&host);
        Mako::Webview::listener = &events;
        Mako::Webview::open(kOpenedPage, "update::{}", true);
        return Mako::Webview::isOpen;
    }();
    if (!opened) {
        __builtin_trap();
    }
    // The input is the link, then after a NUL byte, when there is one, the page it came from.
    const std::string input = MakoFuzz::text(data, size);
    const std::size_t split = input.find('\0');
    Mako::PageNavigation navigation;
    navigation.url = input.substr(0, split);
    navigation.pageUrl = split == std::string::npos ? kOpenedPage : input.substr(split + 1);
    navigation.playerActivated = true;
    (void)Mako::parsePageLink(input);
    (void)Mako::pageOrigin(input);
    if (Mako::parsePageLink(navigation.url) &&
        Mako::Webview::decideNavigation(navigation) != Mako::NavigationDecision::Refuse) {
        __builtin_trap();  // a page event was let through as a page to load
    }
    return 0;
}
