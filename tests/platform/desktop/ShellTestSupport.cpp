// Helpers for the desktop shell's tests; test main thread only.
#include "tests/platform/desktop/ShellTestSupport.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "engine/render/Renderer.h"
#include "platform/desktop/FramePixels.h"

// The process's environment, passed as is to each spawned program.
extern char** environ;

namespace ShellTest {

// The last argument 0 keeps a value the environment already has. NullAudioBackend comes first
// among RecordingApp's bases, so this runs before App's constructor.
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
    // With a view, for example "render rebinds=1".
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

// Swapping leaves lines empty; touches is kept.
std::vector<std::string> RecordingApp::take() {
    std::vector<std::string> taken;
    taken.swap(lines);
    return taken;
}

namespace {

// The program's path on PATH; "" when it is not there.
std::string findOnPath(const char* program) {
    // Splits PATH at each ':'. The loop runs while start <= size, so an empty last entry is tried
    // too, as "/program". For "/usr/bin:/bin" the candidates are "/usr/bin/Xvfb", then
    // "/bin/Xvfb"; start then becomes 14, past the length of 13, and the loop ends.
    const char* path = std::getenv("PATH");
    if (path == nullptr) {
        return "";
    }
    const std::string paths = path;
    size_t start = 0;
    while (start <= paths.size()) {
        const size_t end = std::min(paths.find(':', start), paths.size());
        const std::string candidate = paths.substr(start, end - start) + "/" + program;
        if (access(candidate.c_str(), X_OK) == 0) {
            return candidate;
        }
        start = end + 1;
    }
    return "";
}

}  // namespace

bool installed(const char* program) {
    return !findOnPath(program).empty();
}

// A static made on the first call and destroyed at process exit, after the objects built later
// than it.
XvfbServer& webviewDisplay() {
    static XvfbServer xvfb;
    return xvfb;
}

// args is taken by value, so data() gives the char* that argv needs. posix_spawnp looks argv[0] up
// on PATH. The result is true only when the child started, was reaped and exited normally with 0;
// a child ended by a signal gives false.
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
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    return spawned == 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}

int runCollectingOutput(const std::vector<std::string>& args, std::string& output,
                        const std::string& stopAt) {
    int fds[2];
    // Close-on-exec keeps both pipe ends out of the child. Only the dup2 onto stdout survives the
    // exec.
    if (pipe2(fds, O_CLOEXEC) != 0) {
        return -1;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    std::vector<char*> argv;
    for (const std::string& arg : args) {
        argv.push_back(const_cast<char*>(arg.c_str()));
    }
    argv.push_back(nullptr);
    pid_t pid = -1;
    // posix_spawn does not search PATH, so args[0] must be a path.
    const int spawned = posix_spawn(&pid, args[0].c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // With the parent's write end closed, read returns 0 once the child's stdout is closed. When
    // the spawn failed, the loop ends at once and the result is -1.
    close(fds[1]);
    char buffer[4096];
    bool stopped = false;
    // Reading goes on after SIGTERM until end of file, so output written after the stop text is
    // also kept. The stopped flag means the signal is sent only once.
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) {
        output.append(buffer, static_cast<std::size_t>(n));
        if (spawned == 0 && !stopAt.empty() && !stopped &&
            output.find(stopAt) != std::string::npos) {
            kill(pid, SIGTERM);
            stopped = true;
        }
    }
    close(fds[0]);
    int status = -1;
    if (spawned == 0) {
        waitpid(pid, &status, 0);
    }
    // The raw wait status, not the exit code: test it with WIFEXITED and WEXITSTATUS.
    return status;
}

bool click(int x, int y) {
    return run({"xdotool", "mousemove", std::to_string(x), std::to_string(y), "click", "1"});
}

XvfbServer::XvfbServer() {
    const std::string program = findOnPath("Xvfb");
    if (program.empty()) {
        return;
    }
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) {
        return;
    }
    // Opened before fork, because between fork and exec the child keeps to calls that are safe
    // there.
    const int devNull = open("/dev/null", O_RDWR | O_CLOEXEC);
    // Xvfb writes the display number it chose to descriptor 3 once it accepts clients.
    const char* argv[] = {"Xvfb",        "-displayfd", "3",   "-screen", "0",
                          "1280x720x24", "-nolisten",  "tcp", nullptr};
    // Read before fork. If the parent died before prctl ran, the death signal would never come, so
    // the child checks getppid and exits.
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid == 0) {
        // Only calls that are safe in the copy of a threaded program, until exec. A test program
        // that crashes or is killed by CTest's time-out runs no destructor: the server is killed
        // with it, instead of running on for ever.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() != parent || devNull < 0) {
            _exit(127);
        }
        dup2(devNull, 0);
        dup2(devNull, 1);
        dup2(devNull, 2);
        // dup2 onto the same number would keep close-on-exec.
        if (fds[1] == 3) {
            fcntl(3, F_SETFD, 0);
        } else {
            dup2(fds[1], 3);
        }
        // Nothing else of the test program (a death test's pipe, CTest's output) stays open in
        // the server, where it would keep a reader waiting.
        close_range(4, ~0u, 0);
        execv(program.c_str(), const_cast<char* const*>(argv));
        _exit(127);
    }
    // The parent keeps only the read end, so reading ends when the server closes its copy.
    close(fds[1]);
    if (devNull >= 0) {
        close(devNull);
    }
    if (pid < 0) {
        close(fds[0]);
        return;
    }
    // Set before the read, so the destructor still stops a server that never reported a display.
    pid_ = pid;
    std::string number;
    pollfd waitFor{fds[0], POLLIN, 0};
    char c = 0;
    // Reads one byte at a time up to the newline, waiting at most 10 s for each. A timeout, end of
    // file or error stops it, keeping the digits read so far; with none, running() stays false.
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
        // Waiting reaps the server, so no zombie is left.
        kill(pid_, SIGTERM);
        int status = 0;
        waitpid(pid_, &status, 0);
    }
}

ScopedEnv::ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) {
        hadValue_ = true;
        // Copied into a string, because setenv and unsetenv may change the memory getenv pointed
        // to.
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
    // So many frames that the run does not end by itself during a test.
    options.frames = 1'000'000;
    options.scale = scale;
    return options;
}

SDL_Event windowEvent(DesktopShell& shell, SDL_WindowEventID id) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.timestamp = SDL_GetTicks();
    // The shell's own window id, as SDL puts on events for that window.
    event.window.windowID = SDL_GetWindowID(shell.view().window());
    event.window.event = id;
    return event;
}

MakoTest::TestImage readFrame(const DesktopView& view) {
    // Reads the current framebuffer at the view's geometry and copies its size and RGBA bytes.
    const FramePixels frame = readFramePixels(view.geometry());
    return {frame.width, frame.height, frame.rgba};
}

}  // namespace ShellTest
