// The web view storage test's child: opens one page in the game's web view, waits until the page
// has loaded and its script has run (it sets its title to "stored"), closes the view and ends.
// Usage: webview_storage <url>. Exits 0 once the page said so, 1 when it did not within a minute.
// The display and the folders come from the environment the test gives it.
#include <chrono>
#include <cstdio>
#include <thread>

#include "engine/platform/Platform.h"
#include "engine/platform/Webview.h"
#include "platform/desktop/DesktopWebview.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: webview_storage <url>\n");
        return 2;
    }
    DesktopWebview view;
    Mako::setWebviewHost(&view);
    Mako::Webview::open(argv[1], "", false);
    const auto end = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    bool stored = false;
    while (!stored && Mako::Webview::isOpen && std::chrono::steady_clock::now() < end) {
        view.pump();
        stored = view.pageTitle() == "stored";
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    Mako::Webview::close();
    view.pump();
    Mako::setWebviewHost(nullptr);
    return stored ? 0 : 1;
}
