#pragma once
// The headless platform: every interface's null twin in one bundle.

#include "engine/platform/Platform.h"
#include "platform/null/NullAppServices.h"
#include "platform/null/NullAudio.h"
#include "platform/null/NullClock.h"
#include "platform/null/NullEventSource.h"
#include "platform/null/NullLog.h"
#include "platform/null/NullRenderer.h"
#include "platform/null/NullResources.h"

namespace nt {

// The preferences store is the test's own, so this target needs no store library.
class NullPlatform {
  public:
    // `prefs` must outlive the bundle.
    explicit NullPlatform(IKeyValueStore& prefs)
        : platform{clock, events, renderer, audio, resources, prefs, log, app} {}
    NullPlatform(const NullPlatform&) = delete;
    NullPlatform& operator=(const NullPlatform&) = delete;

    NullClock clock;
    NullEventSource events;
    NullRenderer renderer;
    NullAudio audio;
    NullResources resources;
    NullLog log;
    NullAppServices app;
    // All of the above as the engine takes them.
    Platform platform;
};

}  // namespace nt
