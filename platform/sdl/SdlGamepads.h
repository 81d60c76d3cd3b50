// Desktop and browser: game controllers through SDL's game controller API, opened and closed as
// they come and go.

#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "engine/platform/Input.h"

union SDL_Event;
struct _SDL_GameController;

namespace nt {

// Once started, keeps SDL's game controller subsystem running and every plugged-in
// controller open: SDL announces the ones present at start-up as plugged in too, so the game
// sees no difference between a pad that was there and one plugged in later. Without the
// subsystem (a system with no joystick support) there are simply never any controllers.
// Starting it scans the input devices (a millisecond or more), so the owner starts it once
// the first frame is on the screen.
//
// SDL reads controllers, and notices one plugged in, only when asked. Left to itself it asks
// every millisecond while a joystick is attached (a few per cent of a core for a game at
// rest) and never while the loop sleeps without one, so a pad plugged in then would go
// unheard. The owner asks instead (SdlLibrary turns SDL's own asking off at the start):
// Update at every batch of events and, while it sleeps,
// every PollSeconds. A game at rest with no pad does not wake at all: a thread asleep on the
// input device folder pushes DevicesChangedEventType() when a device comes or goes, and for
// a few seconds after that the pads are read four times a second, long enough for the
// system to finish setting the new device up.
class SdlGamepads {
  public:
    // `devices` is the folder whose changes announce a device (the system's by default).
    explicit SdlGamepads(std::string devices = "/dev/input");
    ~SdlGamepads();
    SdlGamepads(const SdlGamepads&) = delete;
    SdlGamepads& operator=(const SdlGamepads&) = delete;

    // Starts the subsystem and the device watch; only the first call does anything.
    void Start();
    // Reads the controllers, queueing their events and those of pads plugged in or out.
    void Update();
    // How long a sleep may last before the controllers are read again: a press is heard
    // within a frame while a controller is plugged in, a new controller within a quarter of a
    // second of the device showing up (or always, where devices cannot be watched); negative
    // when no reading is due until an event.
    double PollSeconds() const;
    // The input devices changed: a pad may be on its way.
    void DevicesChanged();

    // The engine event for an SDL controller event, opening or closing the controller it
    // announces; none for the events of other devices and for axes the game does not use.
    std::optional<GamepadEvent> Convert(const SDL_Event& event);

  private:
    class DeviceWatch;

    std::string _devices;
    bool _started = false;
    std::unique_ptr<DeviceWatch> _watch;
    // SDL ticks (ms) until which the pads are read although none is open.
    std::uint64_t _listenUntilMs = 0;
    // By SDL's instance id, which names a controller for as long as it stays plugged in.
    std::unordered_map<int, _SDL_GameController*> _open;
};

}  // namespace nt
