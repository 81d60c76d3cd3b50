// Desktop and browser: the code of SdlGamepads.h.
#include "platform/sdl/SdlGamepads.h"

#include <SDL.h>

#include <algorithm>
#include <utility>

#include "platform/sdl/SdlUserEvents.h"

#ifdef __linux__
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <filesystem>
#include <thread>
#endif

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
        case SDL_CONTROLLER_BUTTON_LEFTSTICK:
            return GamepadButton::LeftStick;
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
            return GamepadButton::RightStick;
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
// After a device change, how long the pads are read while none is open: the device node
// appears before the system has finished with it (permissions, udev's announcement).
constexpr std::uint64_t ListenAfterChangeMs = 3000;

}  // namespace

#ifdef __linux__
// A thread asleep on inotify of /dev/input; a change there pushes one wake-up event.
// A thread asleep on inotify of the device folder; a change there pushes one wake-up event.
// Where the folder does not exist yet (no input device since boot), its parent is watched
// for it to appear.
class SdlGamepads::DeviceWatch {
  public:
    static std::unique_ptr<DeviceWatch> Start(const std::string& folder) {
        const int watched = inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
        if (watched < 0)
            return nullptr;
        const std::filesystem::path parent = std::filesystem::path(folder).parent_path();
        const bool found = inotify_add_watch(watched, folder.c_str(), DeviceChanges) >= 0;
        const int parentWatch =
            found ? -1 : inotify_add_watch(watched, parent.c_str(), IN_CREATE | IN_MOVED_TO);
        if (!found && parentWatch < 0) {
            ::close(watched);
            return nullptr;
        }
        const int stop = eventfd(0, EFD_CLOEXEC);
        if (stop < 0) {
            ::close(watched);
            return nullptr;
        }
        return std::unique_ptr<DeviceWatch>(new DeviceWatch(folder, watched, stop, parentWatch));
    }

    // False once the watch has failed: plugs are then only heard by reading the pads.
    bool Watching() const { return _watching; }

    ~DeviceWatch() {
        const std::uint64_t one = 1;
        if (::write(_stop, &one, sizeof one) < 0) {
            // Cannot happen with an eventfd below its limit; the join below would hang.
        }
        _thread.join();
        ::close(_stop);
        ::close(_watched);
    }

  private:
    static constexpr std::uint32_t DeviceChanges = IN_CREATE | IN_DELETE | IN_ATTRIB;

    DeviceWatch(std::string folder, int watched, int stop, int parentWatch)
        : _folder(std::move(folder)),
          _watched(watched),
          _stop(stop),
          _parentWatch(parentWatch),
          _thread([this] { Run(); }) {}

    void Run() {
        const std::uint32_t changed = DevicesChangedEventType();
        for (;;) {
            pollfd fds[2] = {{_watched, POLLIN, 0}, {_stop, POLLIN, 0}};
            if (::poll(fds, 2, -1) < 0) {
                if (errno == EINTR)
                    continue;
                // The watch is gone; the owner goes back to reading the pads on a timer.
                _watching = false;
                PushUserEvent(changed);
                return;
            }
            if (fds[1].revents != 0)
                return;
            // Drained whole: one wake-up however many devices changed at once.
            alignas(inotify_event) char buffer[4096];
            while (::read(_watched, buffer, sizeof buffer) > 0) {
            }
            if (_parentWatch >= 0) {
                // Something appeared beside the folder: only the folder itself matters (it
                // comes with its first device), and once it is there, only what happens in it.
                if (inotify_add_watch(_watched, _folder.c_str(), DeviceChanges) < 0)
                    continue;
                inotify_rm_watch(_watched, _parentWatch);
                _parentWatch = -1;
            }
            PushUserEvent(changed);
        }
    }

    const std::string _folder;
    int _watched;
    int _stop;
    // The watch on the folder's parent while the folder is missing, else -1.
    int _parentWatch;
    std::atomic<bool> _watching{true};
    std::thread _thread;
};
#else
class SdlGamepads::DeviceWatch {
  public:
    static std::unique_ptr<DeviceWatch> Start(const std::string&) { return nullptr; }
    bool Watching() const { return false; }
};
#endif

SdlGamepads::SdlGamepads(std::string devices) : _devices(std::move(devices)) {}

void SdlGamepads::Start() {
    if (_started)
        return;
    _started = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (_started)
        _watch = DeviceWatch::Start(_devices);
}

void SdlGamepads::Update() {
    if (_started)
        SDL_GameControllerUpdate();
}

double SdlGamepads::PollSeconds() const {
    if (!_started)
        return -1.0;
    if (!_open.empty())
        return PressPollSeconds;
    if (_watch == nullptr || !_watch->Watching() || SDL_GetTicks64() < _listenUntilMs)
        return PlugPollSeconds;
    return -1.0;
}

void SdlGamepads::DevicesChanged() {
    _listenUntilMs = SDL_GetTicks64() + ListenAfterChangeMs;
}

SdlGamepads::~SdlGamepads() {
    _watch.reset();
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
