#pragma once
// Game controllers through SDL's game controller API, opened and closed as they come and go.

#include <optional>
#include <unordered_map>

#include "engine/platform/Input.h"

union SDL_Event;
struct _SDL_GameController;

namespace nt {

// Starts SDL's game controller subsystem for its lifetime and keeps every plugged-in
// controller open: SDL announces the ones present at start-up as plugged in too, so the game
// sees no difference between a pad that was there and one plugged in later. Without the
// subsystem (a system with no joystick support) there are simply never any controllers.
//
// SDL reads controllers, and notices one plugged in, only when asked. Left to itself it asks
// every millisecond while a joystick is attached (a few per cent of a core for a game at
// rest) and never while the loop sleeps without one, so a pad plugged in then would go
// unheard. The owner asks instead: Update at every batch of events and, while it sleeps,
// every PollSeconds.
class SdlGamepads {
  public:
    SdlGamepads();
    ~SdlGamepads();
    SdlGamepads(const SdlGamepads&) = delete;
    SdlGamepads& operator=(const SdlGamepads&) = delete;

    // Reads the controllers, queueing their events and those of pads plugged in or out.
    void Update();
    // How long a sleep may last before the controllers are read again: a press is heard
    // within a frame while a controller is plugged in, a new controller within a quarter of a
    // second; negative without the subsystem.
    double PollSeconds() const;

    // The engine event for an SDL controller event, opening or closing the controller it
    // announces; none for the events of other devices and for axes the game does not use.
    std::optional<GamepadEvent> Convert(const SDL_Event& event);

  private:
    bool _started = false;
    // By SDL's instance id, which names a controller for as long as it stays plugged in.
    std::unordered_map<int, _SDL_GameController*> _open;
};

}  // namespace nt
