// Desktop and browser: input and life-cycle events from SDL's queue, converted to engine events at
// the edge.

#pragma once

#include "engine/platform/AppServices.h"
#include "engine/platform/Input.h"
#include "platform/sdl/SdlGamepads.h"
#include "platform/sdl/SdlWindow.h"

namespace nt {

// IEventSource over SDL. Mouse and touch become one kind of pointer event in world
// coordinates; the mouse events SDL makes up from touches are dropped, so one tap is one
// event. Keys keep the modifiers of their own event, not of the moment they are polled, so a
// replayed Ctrl+Z is Ctrl+Z. Game controllers come and go at any time. Closing the window both
// delivers AppEvent::Quit and raises the quit flag, so the application ends even if the scene
// ignores it; a page being left only saves.
class SdlEventSource : public IEventSource {
  public:
    // Converts with the geometry of `window`; quits through `app`.
    SdlEventSource(SdlWindow& window, IAppServices& app) : _window(window), _app(app) {}

    // Skips the SDL events that mean nothing to the engine.
    bool Poll(PlatformEvent& event) override;
    // Sleeps in SDL_WaitEventTimeout.
    void Wait(double timeoutSeconds) override;
    // Game controllers are heard from now on (SdlGamepads says why not from the start).
    void StartControllers() { _gamepads.Start(); }

  private:
    SdlWindow& _window;
    IAppServices& _app;
    SdlGamepads _gamepads;
    // False once a Poll found the queue empty: the next Poll begins a batch and reads the
    // controllers first.
    bool _inBatch = false;
    bool _inBackground = false;
};

}  // namespace nt
