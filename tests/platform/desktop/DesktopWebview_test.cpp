// The leaderboard web view on a real X server of the test's own (Xvfb): local pages over file://,
// real pointer clicks through xdotool, messages read back from the page's title; then in the
// game's shell, over its window, with the game's GL context kept current and a screenshot.
#include "platform/desktop/DesktopWebview.h"

#include <EGL/egl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/StringUtils.h"
#include "engine/platform/Webview.h"
#include "platform/desktop/DesktopShell.h"
#include "tests/platform/desktop/ShellTestSupport.h"
#include "tests/support/BackendServer.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestImage.h"

namespace {

using Mako::Webview;
using namespace std::string_literals;

// The view's rectangle on the 1280x720 screen; the test pages put their links at known places in
// it.
constexpr WebviewPlacement kPlacement{40, 30, 480, 320, 0};
// Every wait below ends as soon as its condition holds; this only bounds a hang, and a busy
// machine starts the page's web process slowly.
constexpr double kWaitSeconds = 60.0;

using ShellTest::click;
using ShellTest::run;

ShellTest::XvfbServer& server() {
    return ShellTest::webviewDisplay();
}

// What the game's listener hears, in order.
class Heard final : public Mako::WebviewListener {
  public:
    std::vector<std::string> lines;
    std::function<void(const std::string&)> onEvent;

    void webviewEvent(const std::string& event, const std::string& parameters) override {
        lines.push_back("event " + event + " [" + parameters + "]");
        if (onEvent) {
            onEvent(event);
        }
    }
    void onWebviewOpen() override { lines.push_back("opened"); }
    void onWebviewClose() override { lines.push_back("closed"); }
};

// A page with links at known places, 80 pixel rows each: "update", "share", "logout" and "back".
// Its evaluateMessage shows each message, URI-encoded, as the page's title, then tries to fire
// events the player did not make, which must reach nothing.
constexpr const char* kLinkPage = R"(<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>waiting</title>
<style>
html, body { margin: 0; background: #ff8000; }
a { display: block; height: 80px; font: 40px sans-serif; color: #000; }
</style></head><body>
<a id="update" href="app::update">update</a>
<a id="share" href="app::share::a#b#c">share</a>
<a id="logout" href="app::logout">logout</a>
<a id="back" href="app::back">back</a>
<script>
function evaluateMessage(m) {
    document.title = encodeURIComponent(m);
    document.getElementById('logout').click();
    document.getElementById('logout').dispatchEvent(new MouseEvent('click', {bubbles: true}));
    window.location.href = 'app::login';
}
setTimeout(function () { document.getElementById('logout').click(); }, 0);
</script></body></html>
)";

class DesktopWebviewOnX : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!DesktopWebview::available()) {
            GTEST_SKIP() << "built without WebKitGTK";
        }
        if (!ShellTest::installed("Xvfb")) {
            GTEST_SKIP() << "Xvfb is not installed";
        }
        ASSERT_TRUE(server().running());
        setenv("DISPLAY", server().display().c_str(), 1);
        // No accessibility bus runs beside Xvfb; without this GTK looks for one and keeps what
        // it allocated for it.
        setenv("NO_AT_BRIDGE", "1", 1);
        Webview::listener = &heard;
    }
    void TearDown() override {
        Webview::close();
        turn();
        shell.reset();
        if (Mako::webviewHost() == own.get()) {
            Mako::setWebviewHost(nullptr);
        }
        Webview::listener = nullptr;
        Webview::pendingMessage.clear();
    }

    // A view of the test's own at kPlacement, pumped by the test.
    void useOwnView() {
        own = std::make_unique<DesktopWebview>();
        own->setPlacement(kPlacement);
        Mako::setWebviewHost(own.get());
        view = own.get();
    }
    // The game's shell with its window on the display, which installs and pumps its own view.
    void launchShell() {
        app = std::make_unique<ShellTest::RecordingApp>();
        shell = std::make_unique<DesktopShell>(*app, ShellOptions(), clock, nullptr);
        shell->launch();
        view = &shell->webview();
    }
    // One turn of the game's loop: the shell's when there is one.
    void turn() {
        if (shell) {
            shell->runOnce();
        } else if (view != nullptr) {
            view->pump();
        }
    }
    // Turns the loop until `done` holds; false if it never does.
    bool pumpUntil(const std::function<bool()>& done) {
        auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(kWaitSeconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) {
                return false;
            }
            turn();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    }
    // Turns the loop a few more times, for anything late to arrive.
    void pumpFrames(int frames) {
        for (int i = 0; i < frames; ++i) {
            turn();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    // The page's title decoded: the last message the page received.
    std::string received() const { return Mako::urlDecode(view->pageTitle()); }
    bool titleIs(const std::string& message) const { return received() == message; }
    // A real pointer click at (x, y) inside the view.
    bool clickInView(int x, int y) { return click(kPlacement.x + x, kPlacement.y + y); }
    std::string pageUrl(const std::string& name, const char* html) {
        return "file://" + folder.write(name, html);
    }

    MakoTest::TempDir folder;
    // The pages keep their storage here, not in the player's own data folder.
    ShellTest::ScopedEnv dataFolder{"RUNA_DATA_DIR", folder.path().c_str()};
    Heard heard;
    std::unique_ptr<DesktopWebview> own;
    std::unique_ptr<ShellTest::RecordingApp> app;
    ShellTest::ManualClock clock;
    std::unique_ptr<DesktopShell> shell;
    DesktopWebview* view = nullptr;
};

TEST_F(DesktopWebviewOnX, PlayerClicksAreEventsAndMessagesArriveExactly) {
    if (!ShellTest::installed("xdotool")) {
        GTEST_SKIP() << "xdotool is not installed";
    }
    useOwnView();
    if (!ShellTest::installed("xdotool")) {
        GTEST_SKIP() << "xdotool is not installed";
    }
    const std::string first = "update::{\"players\":[]}";
    // Quotes of both kinds, backslashes, line breaks (U+2028 and U+2029 too), non-ASCII text and
    // a NUL, with script text that would break out of a quoted string.
    const std::string reply =
        "update::{\"name\":\"Zo\xC3\xAB 'O\\\"Brien'\",\"city\":\"S\xC3\xA3o Paulo "
        "\xE6\x97\xA5\xE6\x9C\xAC \xF0\x9F\x8F\x83\"}\nline two\\n is no line break\r\n"
        "\xE2\x80\xA8\xE2\x80\xA9\0after a NUL');evaluateMessage('x"s;
    // As the game answers them: "update" with the ranking, "back" by closing the view.
    heard.onEvent = [&](const std::string& event) {
        if (event == "update") {
            Webview::sendMessage(reply);
        } else if (event == "back") {
            Webview::close();
        }
    };
    const std::string url = pageUrl("links.html", kLinkPage);
    Webview::open(url, first, false);
    EXPECT_TRUE(view->spinnerActive());
    EXPECT_FALSE(view->navigationBarShown());

    ASSERT_TRUE(pumpUntil([&] { return titleIs(first) || !Webview::isOpen; }))
        << "title: " << view->pageTitle();
    EXPECT_FALSE(view->spinnerActive());
    ASSERT_TRUE(clickInView(50, 40));
    ASSERT_TRUE(pumpUntil([&] { return titleIs(reply); })) << "title: " << view->pageTitle();
    ASSERT_TRUE(clickInView(50, 120));
    ASSERT_TRUE(pumpUntil([&] { return heard.lines.size() >= 3; }));
    EXPECT_TRUE(Webview::isOpen);
    ASSERT_TRUE(clickInView(50, 280));
    ASSERT_TRUE(pumpUntil([&] { return !Webview::isOpen; }));
    pumpFrames(20);

    EXPECT_FALSE(view->isShown());
    EXPECT_EQ(heard.lines,
              (std::vector<std::string>{"opened", "event update []", "event share [a#b#c]",
                                        "event back []", "closed"}));
}

// Everything the pages keep (their local storage, the web cache) goes in the data folder the player
// chose, and nothing in the user's data and cache folders, where WebKit keeps it by default. In a
// program of its own, whose environment names the folders from its start.
TEST_F(DesktopWebviewOnX, PagesKeepTheirStorageInThePlayersDataFolderOnly) {
    const std::string page = pageUrl("storing.html", R"(<!DOCTYPE html>
<html><head><title>waiting</title></head><body><script>
localStorage.setItem('best', '1200');
document.title = 'stored';
</script></body></html>
)");
    const std::string player = folder.file("player");
    const std::string userData = folder.file("user/data");
    const std::string userCache = folder.file("user/cache");
    std::filesystem::create_directories(userData);
    std::filesystem::create_directories(userCache);
    {
        ShellTest::ScopedEnv playerFolder("RUNA_DATA_DIR", player.c_str());
        ShellTest::ScopedEnv dataHome("XDG_DATA_HOME", userData.c_str());
        ShellTest::ScopedEnv cacheHome("XDG_CACHE_HOME", userCache.c_str());
        ASSERT_TRUE(run({MAKO_WEBVIEW_STORAGE, page}));
    }
    const auto entries = [](const std::string& path) {
        std::vector<std::string> found;
        std::error_code missing;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(path, missing)) {
            found.push_back(entry.path().string());
        }
        return found;
    };
    EXPECT_EQ(entries(userData), std::vector<std::string>{});
    EXPECT_EQ(entries(userCache), std::vector<std::string>{});
    EXPECT_TRUE(std::filesystem::is_directory(player + "/webview/data/localstorage"))
        << testing::PrintToString(entries(player));
    EXPECT_TRUE(std::filesystem::is_directory(player + "/webview/cache"))
        << testing::PrintToString(entries(player));
}

TEST_F(DesktopWebviewOnX, AFailedLoadClosesTheViewOnce) {
    useOwnView();
    Webview::open("file://" + folder.file("missing.html"), "update::{}", true);
    ASSERT_TRUE(pumpUntil([&] { return !Webview::isOpen; }));
    pumpFrames(20);
    EXPECT_FALSE(view->isShown());
    EXPECT_EQ(heard.lines, (std::vector<std::string>{"opened", "closed"}));
}

TEST_F(DesktopWebviewOnX, DoneClosesOnceAndAReopenedPageGetsItsOwnMessage) {
    useOwnView();
    const std::string url = pageUrl("links.html", kLinkPage);
    Webview::open(url, "update::first", true);
    EXPECT_TRUE(view->navigationBarShown());
    // Closed before it could even appear or load, then opened again at once.
    Webview::close();
    Webview::open(url, "update::second", true);
    ASSERT_TRUE(pumpUntil([&] { return titleIs("update::second"); }));
    view->pressDone();
    view->pressDone();
    pumpFrames(20);
    EXPECT_FALSE(view->isShown());
    EXPECT_EQ(heard.lines, (std::vector<std::string>{"closed", "opened", "closed"}));
}

// A port on 127.0.0.1 that accepts connections into its backlog and never answers them: a
// resource from it keeps its page loading until the page moves on.
class StalledPort {
  public:
    StalledPort() { fd_ = MakoTest::BackendServer::listenOnFreePort(16, port_); }
    ~StalledPort() {
        if (fd_ >= 0) {
            close(fd_);
        }
    }
    StalledPort(const StalledPort&) = delete;
    StalledPort& operator=(const StalledPort&) = delete;

    int port() const { return port_; }

  private:
    int fd_ = -1;
    int port_ = 0;
};

// A page that moves on while it still loads interrupts its own load: the view stays open, and
// the message goes to the page that finally loads.
TEST_F(DesktopWebviewOnX, APageThatMovesOnWhileLoadingKeepsTheViewAndGetsTheMessage) {
    useOwnView();
    StalledPort stalled;
    ASSERT_NE(stalled.port(), 0);
    const std::string target = pageUrl("target.html", kLinkPage);
    const std::string hop =
        pageUrl("hop.html", ("<!DOCTYPE html><html><body><img src=\"http://127.0.0.1:" +
                             std::to_string(stalled.port()) +
                             "/never.png\"><script>setTimeout(function () { location.replace('" +
                             target + "'); }, 50);</script></body></html>")
                                .c_str());
    Webview::open(hop, "update::after the hop", false);
    ASSERT_TRUE(pumpUntil([&] { return titleIs("update::after the hop") || !Webview::isOpen; }))
        << "title: " << view->pageTitle();
    pumpFrames(20);
    EXPECT_TRUE(Webview::isOpen);
    EXPECT_EQ(heard.lines, std::vector<std::string>{"opened"});
}

// A page that is one big "update" link.
constexpr const char* kOneLinkPage = R"(<!DOCTYPE html>
<html><head><title>waiting</title><style>
html, body { margin: 0; background: #ff8000; }
a { display: block; height: 100vh; }
</style></head><body><a href="app::update"></a>
<script>function evaluateMessage(m) { document.title = encodeURIComponent(m); }</script>
</body></html>
)";

// The shell pumps the page over its window: the page loads and takes the player's click while
// the game's frames go on with its GL context and hear no touch; once closed, the window's
// clicks are the game's touches again.
TEST_F(DesktopWebviewOnX, InTheShellThePageCoversTheGameWindowAndTakesItsClicks) {
    if (!ShellTest::installed("xdotool") || !ShellTest::installed("import")) {
        GTEST_SKIP() << "xdotool or ImageMagick's import is not installed";
    }
    launchShell();
    ASSERT_EQ(Mako::webviewHost(), view);
    int left = 0, top = 0, width = 0, height = 0;
    SDL_GetWindowPosition(shell->view().window(), &left, &top);
    SDL_GetWindowSize(shell->view().window(), &width, &height);
    const int framesBefore = shell->view().framesDrawn();

    Webview::open(pageUrl("one.html", kOneLinkPage), "update::in the shell", true);
    ASSERT_TRUE(pumpUntil([&] { return titleIs("update::in the shell") || !Webview::isOpen; }));
    pumpFrames(30);
    ASSERT_TRUE(click(left + width / 2, top + height / 2));
    ASSERT_TRUE(pumpUntil([&] { return heard.lines.size() >= 2; }));
    EXPECT_EQ(heard.lines, (std::vector<std::string>{"opened", "event update []"}));
    EXPECT_GT(shell->view().framesDrawn(), framesBefore + 30);
    EXPECT_EQ(eglGetCurrentContext(), static_cast<EGLContext>(shell->view().context()));
    // Whatever took the game's context between frames, the next pump gives it back.
    eglMakeCurrent(eglGetCurrentDisplay(), EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    shell->pumpEvents();
    EXPECT_EQ(eglGetCurrentContext(), static_cast<EGLContext>(shell->view().context()));

    const std::string shot = std::string(MAKO_TEST_OUTPUT_DIR) + "/webview_over_the_game.png";
    ASSERT_TRUE(run({"import", "-window", "root", "PNG32:" + shot}));
    const MakoTest::TestImage screen = MakoTest::readPng(shot);
    ASSERT_EQ(screen.width, 1280);
    const MakoTest::Pixel page{255, 128, 0, 255};
    const int right = left + width - 1;
    const int bottom = top + height - 1;
    // The page fills the window below the bar with "Done", to its very edges and no further.
    EXPECT_EQ(screen.at(left, bottom), page);
    EXPECT_EQ(screen.at(right, bottom), page);
    EXPECT_EQ(screen.at(right, top + height / 2), page);
    EXPECT_NE(screen.at(right + 1, bottom), page);
    EXPECT_NE(screen.at(left, bottom + 1), page);
    EXPECT_NE(screen.at(left + 5, top + 5), page);

    view->pressDone();
    pumpFrames(10);
    ASSERT_TRUE(click(left + width / 2, top + height / 2));
    ASSERT_TRUE(pumpUntil([&] { return app->touches.size() >= 2; }));
    EXPECT_EQ(heard.lines, (std::vector<std::string>{"opened", "event update []", "closed"}));
    const std::vector<std::string> lines = app->take();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "applicationWillResignActive"), 0);
    EXPECT_EQ(app->touches.front().kind, "began");
    EXPECT_EQ(app->touches.back().kind, "ended");
}

}  // namespace
