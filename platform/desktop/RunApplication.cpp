// The desktop run entry; main thread.
#include "platform/desktop/RunApplication.h"

#include <clocale>
#include <cstdio>
#include <cstdlib>

#include "engine/app/App.h"
#include "engine/core/Log.h"
#include "platform/desktop/DesktopShell.h"
#include "platform/desktop/FilePlatform.h"
#include "platform/desktop/KeyValueFileStore.h"
#include "platform/desktop/ResourceRoot.h"

Mako::App* currentApp = nullptr;

namespace {

bool isSet(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && value[0] != '\0';
}

// A windowed run needs a display server; an explicit SDL video driver is taken at its word.
bool displayAvailable() {
    return isSet("DISPLAY") || isSet("WAYLAND_DISPLAY") || isSet("SDL_VIDEODRIVER");
}

const char* programName(int argc, char** argv) {
    return argc > 0 ? argv[0] : "runa";
}

// The options of a run; nothing, with `status` set, after answering a command line that asks for
// no run.
std::optional<ShellOptions> readCommandLine(int argc, char** argv, int& status) {
    const char* program = programName(argc, argv);
    std::string error;
    std::optional<ShellOptions> options = parseShellOptions(argc, argv, error);
    // A data folder that is not there is a fault of the command line too.
    if (options && !options->help && !options->dataDir.empty()) {
        const ResourceRootChoice root = findResourceRoot(options->dataDir, "", "");
        if (root.root.empty()) {
            error = root.problem;
            options.reset();
        }
    }
    if (!options) {
        std::fprintf(stderr, "%s: %s\nTry '%s --help'.\n", program, error.c_str(), program);
        status = 2;
        return std::nullopt;
    }
    if (options->help) {
        std::fputs(shellUsage(program).c_str(), stdout);
        status = 0;
        return std::nullopt;
    }
    if (options->checkOnly) {
        status = 0;
        return std::nullopt;
    }
    return options;
}

}  // namespace

std::optional<int> answerWithoutGame(int argc, char** argv) {
    int status = 0;
    if (readCommandLine(argc, argv, status)) {
        return std::nullopt;
    }
    return status;
}

int runApplication(Mako::App* app, int argc, char** argv) {
    // glibc has no locale named "ASCII"; "C" classifies characters the same way.
    std::setlocale(LC_CTYPE, "C");
    currentApp = app;
    const char* program = programName(argc, argv);

    int status = 0;
    const std::optional<ShellOptions> options = readCommandLine(argc, argv, status);
    if (!options) {
        return status;
    }

    const ResourceRootChoice root =
        findResourceRoot(options->dataDir, executableDirectory(), sourceTreeDataDirectory());
    if (root.root.empty()) {
        std::fprintf(stderr, "%s: %s\n", program, root.problem.c_str());
        return 2;
    }
    if (!root.problem.empty()) {
        Mako::printLog("[Shell] %s", root.problem.c_str());
    }
    Mako::App::setResourcePath(root.root);
    Mako::printLog("[Shell] resource root: %s", root.root.c_str());

    if (!options->headless && !displayAvailable()) {
        std::fprintf(stderr,
                     "%s: no display to open a window on (neither DISPLAY nor WAYLAND_DISPLAY is "
                     "set).\nTo run without a display, use the headless mode, for example:\n"
                     "  %s --headless --frames 300 --shot 300:runa.png\nSee '%s --help'.\n",
                     program, program, program);
        return 1;
    }

    FilePlatform files(root.root, KeyValueFileStore::defaultFolder());
    SteadyShellClock clock;
    DesktopShell shell(*app, *options, clock, &files);
    shell.launch();
    return shell.run();
}
