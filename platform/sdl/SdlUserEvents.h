// Desktop and browser: event types of our own that travel through SDL's queue, so a loop asleep in
// SDL_WaitEventTimeout wakes for them. Internal to platform/sdl.

#pragma once

#include <cstdint>

namespace nt {

// The SDL event type that asks the game to draw the next frame (pushed for screenshots).
std::uint32_t RedrawEventType();
// The SDL event type that says an input device came or went (pushed by the device watch).
std::uint32_t DevicesChangedEventType();
// Pushes an empty event of one of the types above; safe from any thread.
void PushUserEvent(std::uint32_t type);

}  // namespace nt
