#include "platform/sdl/SdlGamepads.h"

#include <SDL.h>

#include <algorithm>

namespace nt {

namespace {

GamepadButton EngineButton(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            return GamepadButton::A;
        case SDL_CONTROLLER_BUTTON_B:
            return GamepadButton::B;
        case SDL_CONTROLLER_BUTTON_X:
            return GamepadButton::X;
        case SDL_CONTROLLER_BUTTON_Y:
            return GamepadButton::Y;
        case SDL_CONTROLLER_BUTTON_BACK:
            return GamepadButton::Back;
        case SDL_CONTROLLER_BUTTON_START:
            return GamepadButton::Start;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return GamepadButton::LeftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return GamepadButton::RightShoulder;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return GamepadButton::DpadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return GamepadButton::DpadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return GamepadButton::DpadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return GamepadButton::DpadRight;
        default:
            return GamepadButton::Other;
    }
}

GamepadEvent PadEvent(GamepadEvent::Type type, SDL_JoystickID pad) {
    GamepadEvent event;
    event.type = type;
    event.pad = static_cast<int>(pad);
    return event;
}

}  // namespace

namespace {

constexpr double PressPollSeconds = 1.0 / 60.0;
constexpr double PlugPollSeconds = 0.25;

bool StartControllers() {
    SDL_SetHint(SDL_HINT_AUTO_UPDATE_JOYSTICKS, "0");
    return SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
}

}  // namespace

SdlGamepads::SdlGamepads() : _started(StartControllers()) {}

void SdlGamepads::Update() {
    if (_started)
        SDL_GameControllerUpdate();
}

double SdlGamepads::PollSeconds() const {
    if (!_started)
        return -1.0;
    return _open.empty() ? PlugPollSeconds : PressPollSeconds;
}

SdlGamepads::~SdlGamepads() {
    for (const auto& [pad, controller] : _open)
        SDL_GameControllerClose(controller);
    if (_started)
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

std::optional<GamepadEvent> SdlGamepads::Convert(const SDL_Event& e) {
    using Type = GamepadEvent::Type;
    switch (e.type) {
        case SDL_CONTROLLERDEVICEADDED: {
            // Added events carry the device index; everything after names the instance.
            SDL_GameController* controller = SDL_GameControllerOpen(e.cdevice.which);
            if (controller == nullptr)
                return std::nullopt;
            const SDL_JoystickID pad =
                SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
            if (_open.count(pad) != 0) {
                // Announced twice (present at start and seen again): one open is enough.
                SDL_GameControllerClose(controller);
                return std::nullopt;
            }
            _open[pad] = controller;
            return PadEvent(Type::Connected, pad);
        }
        case SDL_CONTROLLERDEVICEREMOVED: {
            const auto found = _open.find(e.cdevice.which);
            if (found == _open.end())
                return std::nullopt;
            SDL_GameControllerClose(found->second);
            _open.erase(found);
            return PadEvent(Type::Disconnected, e.cdevice.which);
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            GamepadEvent event =
                PadEvent(e.type == SDL_CONTROLLERBUTTONDOWN ? Type::ButtonDown : Type::ButtonUp,
                         e.cbutton.which);
            event.button = EngineButton(e.cbutton.button);
            if (event.button == GamepadButton::Other)
                return std::nullopt;
            return event;
        }
        case SDL_CONTROLLERAXISMOTION: {
            GamepadEvent event = PadEvent(Type::AxisMotion, e.caxis.which);
            // SDL's range is -32768 to 32767 with y growing downwards.
            const float value =
                std::clamp(static_cast<float>(e.caxis.value) / 32767.0f, -1.0f, 1.0f);
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) {
                event.axis = GamepadAxis::LeftX;
                event.value = value;
            } else if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) {
                event.axis = GamepadAxis::LeftY;
                event.value = -value;
            } else {
                return std::nullopt;
            }
            return event;
        }
        default:
            return std::nullopt;
    }
}

}  // namespace nt
