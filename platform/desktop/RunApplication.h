// The desktop run entry: what the game's main hands its application object to. Main thread.
#pragma once

#include <optional>

namespace Mako {
class App;
}

// The running application, set by runApplication and never changed afterwards; null before.
extern Mako::App* currentApp;

// Runs the game until the player quits: sets the character-type locale to "C" (plain ASCII
// classification), records `app` as currentApp, reads the command line (see --help), sets the
// resource root (absolute, ending in "/"), opens the view, starts the game and runs its frames.
// `app` is not owned and must outlive the call.
//
// Returns the process's exit status: 0 once the player closed the window (after
// "applicationWillTerminate") or a headless run drew its frames, and after --help or a good
// --check-options; 1 when no display can be opened or a headless screenshot could not be
// written; 2 for a bad command line. A window or GL context that cannot be made ends the process
// inside, with status 1. The view and its contexts are closed before it returns; a game whose
// loader threads never stop should end the process right away (std::_Exit after flushing its
// output) rather than run static destructors under them.
int runApplication(Mako::App* app, int argc, char** argv);

// Answers a command line that asks for no game: prints the usage for --help (status 0), nothing
// for --check-options with good arguments (status 0), or what is wrong with the arguments (status
// 2, on standard error, with a pointer to argv[0]'s --help), and returns the status; nothing for
// a command line that runs the game, and then it prints nothing. The game's main asks it before
// it makes its application object, whose making opens the sound device: --help opens none.
std::optional<int> answerWithoutGame(int argc, char** argv);
