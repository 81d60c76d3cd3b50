// Desktop and browser: the code of SdlUserEvents.h.
#include "platform/sdl/SdlUserEvents.h"

#include <SDL.h>

namespace nt {

namespace {

// SDL hands out user event numbers at run time; ours are reserved once per process.
Uint32 FirstUserEvent() {
    static const Uint32 first = SDL_RegisterEvents(2);
    return first;
}

}  // namespace

std::uint32_t RedrawEventType() {
    return FirstUserEvent();
}

std::uint32_t DevicesChangedEventType() {
    const Uint32 first = FirstUserEvent();
    return first == static_cast<Uint32>(-1) ? first : first + 1;
}

void PushUserEvent(std::uint32_t type) {
    if (type == static_cast<Uint32>(-1))
        return;  // registration failed: nothing to wake
    SDL_Event event{};
    event.type = type;
    event.user.timestamp = SDL_GetTicks();
    SDL_PushEvent(&event);
}

}  // namespace nt
