#pragma once
// A small scene of the engine's own pieces, shown until the game's scene takes its place.

#include <memory>

#include "app/CommandLine.h"
#include "engine/platform/FrameStep.h"
#include "engine/platform/Platform.h"

namespace nt {

// Builds an engine over `platform` with a few coloured squares, one square the pointer can
// drag, and a button whose label counts its clicks. The back key quits.
std::unique_ptr<IFrameStep> BuildDemoScene(Platform& platform, const AppOptions& options);

}  // namespace nt
