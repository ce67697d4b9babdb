// The game's entry point on Linux desktops: the game's application object handed to the desktop
// shell, with the desktop's own social network (a local profile) installed first.
#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <optional>

#include "game/front/Main.h"
#include "platform/desktop/DesktopSocialClient.h"
#include "platform/desktop/RunApplication.h"
#include "services/social/Facebook.h"

int main(int argc, char** argv) {
    // glibc would hand freed memory back to the system and fault it in again every frame inside
    // the GL driver; keeping it makes frame times steady.
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    // --help and a bad command line are answered before the game exists, so that they open no
    // sound device (whose messages would come first) and no window.
    if (const std::optional<int> answered = answerWithoutGame(argc, argv)) {
        return *answered;
    }
    DesktopSocialClient social;
    Facebook::setClient(&social);
    Main game;
    const int status = runApplication(&game, argc, argv);
    // The application, the loaded resources and the loader threads live for the whole process:
    // end it here, as the phone does, rather than tear them down after the GL context and the
    // sound device are gone while a loader thread may still be waiting for work.
    std::fflush(stdout);
    std::fflush(stderr);
    std::_Exit(status);
}
