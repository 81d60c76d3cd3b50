#pragma once
// One run of the game: command line, platform, saved progress, scene, main loop.

#include <functional>
#include <memory>

#include "app/CommandLine.h"
#include "engine/platform/FrameStep.h"
#include "engine/platform/Platform.h"

namespace nt {

// Builds the scene of the game over `platform` and returns what the main loop drives. The
// platform outlives the returned object.
using SceneBuilder =
    std::function<std::unique_ptr<IFrameStep>(Platform& platform, const AppOptions& options)>;

// Runs the game with the scene that `buildScene` makes and returns the exit status: 0, 2
// for a bad command line or script (reported before any window opens), 1 when the script
// failed or another copy of the game owns the data folder. Other failures propagate to main();
// `interactive` is cleared as soon as the run is known to be automated, so main() shows no dialog
// nobody would close.
int RunApp(int argc, char** argv, const SceneBuilder& buildScene, bool& interactive);

// What main() does: RunApp, with every failure logged and, for a person at the screen,
// shown in a message box, so a player never sees a silent crash. Returns the exit status.
int RunMain(int argc, char** argv, const SceneBuilder& buildScene);

}  // namespace nt
