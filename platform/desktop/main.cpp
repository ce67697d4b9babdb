// The game's entry point on Linux desktops. Until the game's own application object exists, the
// shell runs a small stand-in (DemoApp): it starts the way the game does, loading data/ behind the
// loading overlay, then lets the leader run and jump, so the whole road from the bundle's
// generators to the screen can be seen.
#include <malloc.h>

#include <cstdio>
#include <cstdlib>

#include "platform/desktop/DemoApp.h"
#include "platform/desktop/RunApplication.h"

int main(int argc, char** argv) {
    // glibc would hand freed memory back to the system and fault it in again every frame inside
    // the GL driver; keeping it makes frame times steady.
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    DemoApp app;
    const int status = runApplication(&app, argc, argv);
    // The application, the loaded resources and the loader threads live for the whole process:
    // end it here, as the phone does, rather than tear them down after the GL context and the
    // sound device are gone while a loader thread may still be waiting for work.
    std::fflush(stdout);
    std::fflush(stderr);
    std::_Exit(status);
}
