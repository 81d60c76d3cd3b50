#pragma once
// Builds the game's scene: what a scene file would hold, written as code.

#include <memory>

#include "app/AppOptions.h"
#include "engine/platform/FrameStep.h"
#include "engine/platform/Platform.h"

namespace nt {

// Builds the whole game over `platform` — board, animals, constraint pictures, level bar,
// buttons, music, sounds, advertising and analytics — and returns what the main loop drives.
// The analytics file goes into `options.dataDir`.
std::unique_ptr<IFrameStep> BuildGameScene(Platform& platform, const AppOptions& options);

}  // namespace nt
