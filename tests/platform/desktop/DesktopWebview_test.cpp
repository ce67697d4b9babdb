// The leaderboard web view on a real X server of the test's own (Xvfb): local pages over file://,
// real pointer clicks through xdotool, messages read back from the page's title, the game's GL
// context kept current, and a screenshot of the open view.
#include "platform/desktop/DesktopWebview.h"

#include <EGL/egl.h>
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <GLES/gl.h>
#include <gtest/gtest.h>

#include "engine/core/StringUtils.h"
#include "engine/platform/Webview.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestImage.h"

extern char** environ;

namespace {

using Mako::Webview;
using namespace std::string_literals;

// The view's rectangle on the 800x600 screen; the test pages put their links at known places in it.
constexpr WebviewPlacement kPlacement{40, 30, 480, 320, 0};
// Every wait below ends as soon as its condition holds; this only bounds a hang.
constexpr double kWaitSeconds = 10.0;

// Runs a program to its end; true when it exited with 0. Its output is dropped.
bool run(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (std::string& a : args) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    return spawned == 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}

bool onPath(const char* program) {
    return run({"sh", "-c", std::string("command -v ") + program});
}

// An Xvfb server on a display it picks itself (-displayfd), killed with the object.
class Xvfb {
  public:
    Xvfb() {
        int fds[2];
        if (!onPath("Xvfb") || pipe(fds) != 0) {
            return;
        }
        std::string fd = std::to_string(fds[1]);
        const char* argv[] = {"Xvfb",       "-displayfd", fd.c_str(), "-screen", "0",
                              "800x600x24", "-nolisten",  "tcp",      nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        int spawned =
            posix_spawnp(&pid_, "Xvfb", &actions, nullptr, const_cast<char* const*>(argv), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        if (spawned != 0) {
            pid_ = -1;
            close(fds[0]);
            return;
        }
        // The display number arrives once the server accepts clients.
        pollfd ready{fds[0], POLLIN, 0};
        char c = 0;
        while (poll(&ready, 1, 10'000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') {
            display_ += c;
        }
        close(fds[0]);
        if (!display_.empty()) {
            display_ = ":" + display_;
        }
    }
    ~Xvfb() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    Xvfb(const Xvfb&) = delete;
    Xvfb& operator=(const Xvfb&) = delete;

    bool running() const { return pid_ > 0 && !display_.empty(); }
    const std::string& display() const { return display_; }

  private:
    pid_t pid_ = -1;
    std::string display_;
};

// GTK keeps its connection to the first display for the life of the process, so one server
// serves every test of the process and is killed at its exit, after GTK's and WebKit's own
// clean-up (the object is made before GTK starts, so it is destroyed after).
Xvfb& server() {
    static Xvfb xvfb;
    return xvfb;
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

// A page with two links at known places: "update" over the view's first 80 pixel rows and
// "share" over the next 80. Its evaluateMessage shows each message, URI-encoded, as the page's
// title, then tries to fire events the player did not make, which must reach nothing.
constexpr const char* kLinkPage = R"(<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>waiting</title>
<style>
html, body { margin: 0; background: #ff8000; }
a { display: block; height: 80px; font: 40px sans-serif; color: #000; }
</style></head><body>
<a id="update" href="app::update">update</a>
<a id="share" href="app::share::a#b#c">share</a>
<a id="logout" href="app::logout">logout</a>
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
        if (!server().running()) {
            GTEST_SKIP() << "Xvfb is not installed";
        }
        setenv("DISPLAY", server().display().c_str(), 1);
        // No accessibility bus runs beside Xvfb; without this GTK looks for one and keeps what
        // it allocated for it.
        setenv("NO_AT_BRIDGE", "1", 1);
        view = std::make_unique<DesktopWebview>();
        view->setPlacement(kPlacement);
        Mako::setWebviewHost(view.get());
        Webview::listener = &heard;
    }
    void TearDown() override {
        if (view) {
            Webview::close();
            view->pump();
            Mako::setWebviewHost(nullptr);
        }
        Webview::listener = nullptr;
        Webview::pendingMessage.clear();
    }

    // Pumps the view as the game's loop does until `done` holds; false if it never does.
    bool pumpUntil(const std::function<bool()>& done) {
        auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(kWaitSeconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) {
                return false;
            }
            view->pump();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    }
    // Pumps for a few more frames, for anything late to arrive.
    void pumpFrames(int frames) {
        for (int i = 0; i < frames; ++i) {
            view->pump();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    // The page's title decoded: the last message the page received.
    std::string received() const { return Mako::urlDecode(view->pageTitle()); }
    bool titleIs(const std::string& message) const { return received() == message; }
    // A real pointer click at (x, y) inside the view.
    bool click(int x, int y) {
        return run({"xdotool", "mousemove", "--sync", std::to_string(kPlacement.x + x),
                    std::to_string(kPlacement.y + y), "click", "1"});
    }
    std::string pageUrl(const std::string& name, const char* html) {
        return "file://" + folder.write(name, html);
    }

    MakoTest::TempDir folder;
    Heard heard;
    std::unique_ptr<DesktopWebview> view;
};

TEST_F(DesktopWebviewOnX, PlayerClicksAreEventsAndMessagesArriveExactly) {
    if (!onPath("xdotool")) {
        GTEST_SKIP() << "xdotool is not installed";
    }
    const std::string first = "update::{\"players\":[]}";
    // Quotes of both kinds, backslashes, line breaks (U+2028 and U+2029 too), non-ASCII text and
    // a NUL, with script text that would break out of a quoted string.
    const std::string reply =
        "update::{\"name\":\"Zo\xC3\xAB 'O\\\"Brien'\",\"city\":\"S\xC3\xA3o Paulo "
        "\xE6\x97\xA5\xE6\x9C\xAC \xF0\x9F\x8F\x83\"}\nline two\\n is no line break\r\n"
        "\xE2\x80\xA8\xE2\x80\xA9\0after a NUL');evaluateMessage('x"s;
    heard.onEvent = [&](const std::string& event) {
        if (event == "update") {
            Webview::sendMessage(reply);
        }
    };
    const std::string url = pageUrl("links.html", kLinkPage);
    Webview::open(url, first, false);
    EXPECT_TRUE(view->spinnerActive());
    EXPECT_FALSE(view->navigationBarShown());

    ASSERT_TRUE(pumpUntil([&] { return titleIs(first) || !Webview::isOpen; }))
        << "title: " << view->pageTitle();
    EXPECT_FALSE(view->spinnerActive());
    ASSERT_TRUE(click(50, 40));
    ASSERT_TRUE(pumpUntil([&] { return titleIs(reply); })) << "title: " << view->pageTitle();
    ASSERT_TRUE(click(50, 120));
    ASSERT_TRUE(pumpUntil([&] { return heard.lines.size() >= 3; }));
    pumpFrames(20);

    EXPECT_TRUE(Webview::isOpen);
    EXPECT_EQ(heard.lines,
              (std::vector<std::string>{"opened", "event update []", "event share [a#b#c]"}));
}

TEST_F(DesktopWebviewOnX, AFailedLoadClosesTheViewOnce) {
    Webview::open("file://" + folder.file("missing.html"), "update::{}", true);
    ASSERT_TRUE(pumpUntil([&] { return !Webview::isOpen; }));
    pumpFrames(20);
    EXPECT_FALSE(view->isShown());
    EXPECT_EQ(heard.lines, (std::vector<std::string>{"opened", "closed"}));
}

TEST_F(DesktopWebviewOnX, DoneClosesOnceAndAReopenedPageGetsItsOwnMessage) {
    const std::string url = pageUrl("links.html", kLinkPage);
    Webview::open(url, "update::first", true);
    EXPECT_TRUE(view->navigationBarShown());
    // Closed before it could even appear or load, then opened again at once.
    Webview::close();
    Webview::open(url, "update::second", true);
    ASSERT_TRUE(pumpUntil([&] { return titleIs("update::second"); }));
    // The view takes the keyboard focus from the game's window while it is open.
    EXPECT_TRUE(pumpUntil([&] { return view->ownsFocus(); }));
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
    StalledPort() {
        fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        if (fd_ < 0 || bind(fd_, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
            listen(fd_, 16) != 0 ||
            getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
            return;
        }
        port_ = ntohs(address.sin_port);
    }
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

// The game's window as the shell makes it: SDL on X11 with an OpenGL ES 1.1 context through EGL,
// cleared to blue and shown at a known place on the screen.
class GameWindow {
  public:
    static constexpr int kX = 100;
    static constexpr int kY = 80;
    static constexpr int kWidth = 480;
    static constexpr int kHeight = 320;

    GameWindow() {
        SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            return;
        }
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 1);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
        window = SDL_CreateWindow("game", kX, kY, kWidth, kHeight, SDL_WINDOW_OPENGL);
        context = window != nullptr ? SDL_GL_CreateContext(window) : nullptr;
        if (context != nullptr) {
            draw();
        }
    }
    ~GameWindow() {
        if (context != nullptr) {
            SDL_GL_DeleteContext(context);
        }
        if (window != nullptr) {
            SDL_DestroyWindow(window);
        }
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // One frame of the game: fails when the game's context is not the current one.
    bool draw() {
        if (eglGetCurrentContext() != context) {
            return false;
        }
        glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        SDL_GL_SwapWindow(window);
        return true;
    }

    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
};

TEST_F(DesktopWebviewOnX, TheGameKeepsItsGlContextWhileTheViewIsPumped) {
    GameWindow game;
    ASSERT_NE(game.context, nullptr) << SDL_GetError();
    view->attachGameWindow(game.window, game.context);
    Webview::open(pageUrl("links.html", kLinkPage), "update::gl", false);
    bool drawn = true;
    ASSERT_TRUE(pumpUntil([&] {
        drawn = drawn && game.draw();
        return titleIs("update::gl") || !Webview::isOpen;
    }));
    EXPECT_TRUE(drawn);
    // Whatever takes the context from the game's thread between frames, a pump gives it back.
    eglMakeCurrent(eglGetCurrentDisplay(), EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    view->pump();
    EXPECT_TRUE(game.draw());
    view->attachGameWindow(nullptr, nullptr);
}

TEST_F(DesktopWebviewOnX, TheOpenViewCoversTheGameWindowWithItsBar) {
    if (!onPath("import")) {
        GTEST_SKIP() << "ImageMagick's import is not installed";
    }
    GameWindow game;
    ASSERT_NE(game.context, nullptr) << SDL_GetError();
    view->attachGameWindow(game.window, game.context);
    Webview::open(pageUrl("links.html", kLinkPage), "update::shown", true);
    ASSERT_TRUE(pumpUntil([&] { return titleIs("update::shown") || !Webview::isOpen; }));
    pumpFrames(40);
    const std::string shot = std::string(MAKO_TEST_OUTPUT_DIR) + "/webview_open.png";
    ASSERT_TRUE(run({"import", "-window", "root", "PNG32:" + shot}));
    MakoTest::TestImage screen = MakoTest::readPng(shot);
    ASSERT_EQ(screen.width, 800);

    const MakoTest::Pixel page{255, 128, 0, 255};
    const int right = GameWindow::kX + GameWindow::kWidth;
    const int bottom = GameWindow::kY + GameWindow::kHeight;
    // The page fills the window below the bar, to its very edges and nowhere beyond them.
    EXPECT_EQ(screen.at(GameWindow::kX + 5, bottom - 1), page);
    EXPECT_EQ(screen.at(right - 1, bottom - 1), page);
    EXPECT_EQ(screen.at(right - 1, GameWindow::kY + 100), page);
    EXPECT_NE(screen.at(right + 1, bottom - 1), page);
    EXPECT_NE(screen.at(GameWindow::kX + 5, bottom + 1), page);
    // The bar (with "Done") takes the top rows of the window, and no blue of the game shows.
    EXPECT_NE(screen.at(GameWindow::kX + 5, GameWindow::kY + 5), page);
    for (int y = GameWindow::kY; y < bottom; y += 7) {
        for (int x = GameWindow::kX; x < right; x += 7) {
            ASSERT_NE(screen.at(x, y), (MakoTest::Pixel{0, 0, 255, 255})) << x << "," << y;
        }
    }
    view->attachGameWindow(nullptr, nullptr);
}

}  // namespace
