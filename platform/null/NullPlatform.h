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

// Owns the null services and exposes them as a Platform. The preferences store is the test's
// own, so this target needs no store library.
class NullPlatform {
  public:
    // `prefs` must outlive the bundle.
    explicit NullPlatform(IKeyValueStore& prefs)
        : platform{clock, events, renderer, audio, resources, prefs, log, app} {}
    NullPlatform(const NullPlatform&) = delete;
    NullPlatform& operator=(const NullPlatform&) = delete;

    // The stepped clock.
    NullClock clock;
    // The injected events.
    NullEventSource events;
    // The recording renderer.
    NullRenderer renderer;
    // The recording mixer.
    NullAudio audio;
    // The in-memory resources.
    NullResources resources;
    // The kept log lines.
    NullLog log;
    // The recorded quit and addresses.
    NullAppServices app;
    // All of the above as the engine takes them.
    Platform platform;
};

}  // namespace nt
