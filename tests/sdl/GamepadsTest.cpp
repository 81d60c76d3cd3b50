// Game controllers through SDL: when the loop may sleep without reading them, a device change
// waking it, and a pad's life from plugged in to pulled out (a virtual joystick).

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <vector>

#include "platform/sdl/SdlGamepads.h"
#include "platform/sdl/SdlUserEvents.h"
#include "platform/sdl/SdlWindow.h"
#include "tests/sdl/SdlTestSupport.h"
#include "tests/support/ScratchFolder.h"

namespace nt {
namespace {

class Gamepads : public testing::Test {
  protected:
    Gamepads() : _devices("gamepads") {
        test::UseDummyDrivers();
        _library = std::make_unique<SdlLibrary>();
        pads = std::make_unique<SdlGamepads>(_devices.Path().string());
    }
    ~Gamepads() override {
        pads.reset();
        _library.reset();
    }

    // The events of the queue that mean something to the game, and whether the device watch
    // pushed its wake-up among them.
    std::vector<GamepadEvent> Drain(bool* woken = nullptr) {
        std::vector<GamepadEvent> events;
        pads->Update();
        SDL_Event e;
        while (SDL_PollEvent(&e) != 0) {
            if (e.type == DevicesChangedEventType() && woken != nullptr)
                *woken = true;
            if (const auto event = pads->Convert(e))
                events.push_back(*event);
        }
        return events;
    }

    // Whether the device watch's wake-up comes within `ms` (inotify tells at once: a wake-up
    // expected gets 2 s, one that must not come half a second).
    bool WokenWithin(int ms) {
        bool woken = false;
        for (int waited = 0; waited < ms && !woken; waited += 10) {
            SDL_WaitEventTimeout(nullptr, 10);
            Drain(&woken);
        }
        return woken;
    }

    test::ScratchFolder _devices;
    std::unique_ptr<SdlLibrary> _library;
    std::unique_ptr<SdlGamepads> pads;
};

TEST_F(Gamepads, AtRestWithNoPadTheLoopSleepsUntilADeviceChanges) {
    EXPECT_LT(pads->PollSeconds(), 0.0) << "nothing read before the start";
    pads->Start();
    EXPECT_LT(pads->PollSeconds(), 0.0) << "no pad and a device watch: no reason to wake";

    std::ofstream(_devices.Path() / "event7") << "";
    ASSERT_TRUE(WokenWithin(2000)) << "a new device node pushes a wake-up";
    pads->DevicesChanged();
    EXPECT_DOUBLE_EQ(pads->PollSeconds(), 0.25) << "read while the new device settles";
}

TEST_F(Gamepads, ADeviceFolderThatAppearsLaterIsWatchedFromThen) {
    // A machine that has had no input device since it started has no /dev/input yet.
    const std::filesystem::path folder = _devices.Path() / "input";
    pads = std::make_unique<SdlGamepads>(folder.string());
    pads->Start();
    EXPECT_LT(pads->PollSeconds(), 0.0);

    std::ofstream(_devices.Path() / "unrelated") << "";
    EXPECT_FALSE(WokenWithin(500)) << "a file beside it";
    // The folder comes with its first device.
    std::filesystem::create_directory(folder);
    EXPECT_TRUE(WokenWithin(2000));
    std::ofstream(_devices.Path() / "unrelated2") << "";
    EXPECT_FALSE(WokenWithin(500)) << "the folder is watched";
    std::ofstream(folder / "event0") << "";
    EXPECT_TRUE(WokenWithin(2000));
}

TEST_F(Gamepads, WithoutADeviceWatchThePadsAreReadFourTimesASecond) {
    pads = std::make_unique<SdlGamepads>((_devices.Path() / "missing" / "input").string());
    pads->Start();
    EXPECT_DOUBLE_EQ(pads->PollSeconds(), 0.25);
}

TEST_F(Gamepads, APadPluggedInIsReadEveryFrameUntilPulledOut) {
    pads->Start();
    Drain();
    const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 6, 15, 0);
    ASSERT_GE(index, 0) << SDL_GetError();
    std::vector<GamepadEvent> events = Drain();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].type, GamepadEvent::Type::Connected);
    EXPECT_DOUBLE_EQ(pads->PollSeconds(), 1.0 / 60.0);

    SDL_JoystickDetachVirtual(index);
    events = Drain();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].type, GamepadEvent::Type::Disconnected);
    EXPECT_LT(pads->PollSeconds(), 0.0);
}

}  // namespace
}  // namespace nt
