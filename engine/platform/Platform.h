#pragma once
// Everything the engine needs from the machine, passed by reference (no globals).

#include "base/Log.h"
#include "base/Resources.h"
#include "engine/platform/AppServices.h"
#include "engine/platform/Audio.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Input.h"
#include "engine/platform/Renderer.h"
#include "engine/prefs/KeyValueStore.h"

namespace nt {

// The platform services one run of the game uses. platform/sdl fills it with the real
// window, mixer and files; platform/null with headless twins for tests.
struct Platform {
    IClock& clock;
    IEventSource& events;
    IRenderer& renderer;
    IAudio& audio;
    IResources& resources;
    IKeyValueStore& prefs;
    ILog& log;
    IAppServices& app;
};

}  // namespace nt
