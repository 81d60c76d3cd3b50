// Desktop and browser: the code of SdlUserEvents.h.
#include "platform/sdl/SdlUserEvents.h"

#include <SDL.h>

namespace nt {

namespace {

// SDL hands out user event numbers at run time; ours are reserved once per process.
// (The mixer's finish callbacks carry no context, so they need a number they can reach.)
Uint32 FirstUserEvent() {
    static const Uint32 first = SDL_RegisterEvents(3);
    return first;
}

}  // namespace

std::uint32_t VoiceFinishedEventType() {
    return FirstUserEvent();
}

std::uint32_t RedrawEventType() {
    const Uint32 first = FirstUserEvent();
    return first == static_cast<Uint32>(-1) ? first : first + 1;
}

std::uint32_t DevicesChangedEventType() {
    const Uint32 first = FirstUserEvent();
    return first == static_cast<Uint32>(-1) ? first : first + 2;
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
