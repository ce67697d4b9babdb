// Helpers for the desktop shell's tests; test main thread only.
#include "tests/platform/desktop/ShellTestSupport.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "engine/render/Renderer.h"
#include "platform/desktop/FramePixels.h"

extern char** environ;

namespace ShellTest {

NullAudioBackend::NullAudioBackend() {
    setenv("ALSOFT_DRIVERS", "null", 0);
}

void RecordingApp::init(const std::string& language) {
    lines.push_back("init " + language + " " + std::to_string(renderer()->width()) + "x" +
                    std::to_string(renderer()->height()));
}

void RecordingApp::update() {
    lines.push_back("update");
    if (onUpdate) {
        onUpdate();
    }
}

void RecordingApp::render() {
    lines.push_back(view ? "render rebinds=" + std::to_string(view->rebindCount()) : "render");
    if (onRender) {
        onRender();
    }
}

void RecordingApp::touchesBegan(const Mako::TouchList& list) {
    lines.push_back("began");
    touches.push_back({"began", list});
}

void RecordingApp::touchesMoved(const Mako::TouchList& list) {
    lines.push_back("moved");
    touches.push_back({"moved", list});
}

void RecordingApp::touchesEnded(const Mako::TouchList& list) {
    lines.push_back("ended");
    touches.push_back({"ended", list});
}

void RecordingApp::touchesCancelled(const Mako::TouchList& list) {
    lines.push_back("cancelled");
    touches.push_back({"cancelled", list});
}

void RecordingApp::onSystemEvent(const std::string& name, void*) {
    lines.push_back(view ? name + (view->paused() ? " (paused)" : " (running)") : name);
}

std::vector<std::string> RecordingApp::take() {
    std::vector<std::string> taken;
    taken.swap(lines);
    return taken;
}

bool installed(const char* program) {
    const char* path = std::getenv("PATH");
    if (path == nullptr) {
        return false;
    }
    const std::string paths = path;
    size_t start = 0;
    while (start <= paths.size()) {
        const size_t end = std::min(paths.find(':', start), paths.size());
        const std::string candidate = paths.substr(start, end - start) + "/" + program;
        if (access(candidate.c_str(), X_OK) == 0) {
            return true;
        }
        start = end + 1;
    }
    return false;
}

XvfbServer::XvfbServer() {
    if (!installed("Xvfb")) {
        return;
    }
    int fds[2];
    if (pipe(fds) != 0) {
        return;
    }
    // Xvfb writes the display number it chose to this descriptor once it accepts clients.
    const std::string fd = std::to_string(fds[1]);
    const char* argv[] = {"Xvfb",        "-displayfd", fd.c_str(), "-screen", "0",
                          "1280x720x24", "-nolisten",  "tcp",      nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const int spawned =
        posix_spawnp(&pid, "Xvfb", &actions, nullptr, const_cast<char* const*>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (spawned != 0) {
        close(fds[0]);
        return;
    }
    pid_ = pid;
    std::string number;
    pollfd waitFor{fds[0], POLLIN, 0};
    char c = 0;
    while (poll(&waitFor, 1, 10'000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') {
        number += c;
    }
    close(fds[0]);
    if (!number.empty()) {
        display_ = ":" + number;
    }
}

XvfbServer::~XvfbServer() {
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        int status = 0;
        waitpid(pid_, &status, 0);
    }
}

ScopedEnv::ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) {
        hadValue_ = true;
        oldValue_ = old;
    }
    if (value != nullptr) {
        setenv(name, value, 1);
    } else {
        unsetenv(name);
    }
}

ScopedEnv::~ScopedEnv() {
    if (hadValue_) {
        setenv(name_.c_str(), oldValue_.c_str(), 1);
    } else {
        unsetenv(name_.c_str());
    }
}

ShellOptions offscreenOptions(int scale) {
    ShellOptions options;
    options.headless = true;
    options.frames = 1'000'000;
    options.scale = scale;
    return options;
}

SDL_Event windowEvent(DesktopShell& shell, SDL_WindowEventID id) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.timestamp = SDL_GetTicks();
    event.window.windowID = SDL_GetWindowID(shell.view().window());
    event.window.event = id;
    return event;
}

MakoTest::TestImage readFrame(const DesktopView& view) {
    const FramePixels frame = readFramePixels(view.geometry());
    return {frame.width, frame.height, frame.rgba};
}

}  // namespace ShellTest
