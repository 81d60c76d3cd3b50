// The SDL backend on the dummy drivers: input arriving through SDL's queue, drawing read
// back from the frame, text and sound.

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "base/FolderResources.h"
#include "platform/null/NullLog.h"
#include "platform/sdl/DeviceAudio.h"
#include "platform/sdl/PictureLoader.h"
#include "platform/sdl/Png.h"
#include "platform/sdl/ScriptPlayer.h"
#include "platform/sdl/SdlAppServices.h"
#include "platform/sdl/SdlClock.h"
#include "platform/sdl/SdlEventSource.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/sdl/TextCache.h"
#include "platform/sdl/WorkerPool.h"
#include "tests/sdl/AllocationCounter.h"
#include "tests/sdl/SdlTestSupport.h"

namespace nt {
namespace {

// Number of error lines that contain `part`.
std::ptrdiff_t ErrorsWith(const NullLog& log, std::string_view part) {
    const std::vector<std::string> errors = log.Errors();
    return std::ranges::count_if(
        errors, [part](const std::string& line) { return line.find(part) != std::string::npos; });
}

// One window of 200 x 300 points with everything the engine would get.
class SdlBackend : public testing::Test {
  protected:
    static constexpr Vector2 WindowSize{200, 300};

    SdlBackend() : _folder("backend") {
        test::UseDummyDrivers();
        test::WriteTestResources(_folder.Path());
        _resources = std::make_unique<FolderResources>(_folder.Path());
        _library = std::make_unique<SdlLibrary>();
        _window = std::make_unique<SdlWindow>(WindowOptions{WindowSize, "test"}, _log);
        _app = std::make_unique<SdlAppServices>(_log);
        _events = std::make_unique<SdlEventSource>(*_window, *_app);
        _events->StartControllers();
        _renderer = std::make_unique<SdlRenderer>(*_window, *_resources, _log);
    }

    ~SdlBackend() override {
        _renderer.reset();
        _window.reset();
        _library.reset();
    }

    // Plays `script` to its end and returns every event the engine would have seen.
    std::vector<PlatformEvent> Play(const std::string& script) {
        ScriptPlayer player(ParseScript(script, "test"), *_window, *_renderer, _log);
        std::vector<PlatformEvent> seen;
        PlatformEvent event;
        // The player answers a negative wait once every action went out.
        while (player.SecondsUntilNext(_clock.NowSeconds()) >= 0.0) {
            player.Advance(_clock.NowSeconds());
            _events->Wait(player.SecondsUntilNext(_clock.NowSeconds()));
            while (_events->Poll(event))
                seen.push_back(event);
        }
        while (_events->Poll(event))
            seen.push_back(event);
        return seen;
    }

    static std::vector<PointerEvent> Pointers(const std::vector<PlatformEvent>& events) {
        std::vector<PointerEvent> pointers;
        for (const auto& e : events) {
            if (const auto* p = std::get_if<PointerEvent>(&e))
                pointers.push_back(*p);
        }
        return pointers;
    }

    // Draws one frame with `draw`, saves it as a screenshot and reads the file back.
    template <typename DrawFn>
    RgbaImage Screenshot(Color clear, DrawFn draw) {
        const std::string file = (_folder.Path() / "shot.png").string();
        _renderer->RequestScreenshot(file);
        _renderer->BeginFrame(clear);
        draw(*_renderer);
        _renderer->EndFrame();
        EXPECT_FALSE(_renderer->ScreenshotPending());
        return LoadImageFile(file);
    }

    test::ScratchFolder _folder;
    NullLog _log;
    SdlClock _clock;
    std::unique_ptr<FolderResources> _resources;
    std::unique_ptr<SdlLibrary> _library;
    std::unique_ptr<SdlWindow> _window;
    std::unique_ptr<SdlAppServices> _app;
    std::unique_ptr<SdlEventSource> _events;
    std::unique_ptr<SdlRenderer> _renderer;
};

void ExpectPixel(const RgbaImage& image, int x, int y, int r, int g, int b) {
    ASSERT_LT(x, image.width);
    ASSERT_LT(y, image.height);
    const std::uint8_t* p = image.At(x, y);
    EXPECT_NEAR(p[0], r, 2) << "red at " << x << "," << y;
    EXPECT_NEAR(p[1], g, 2) << "green at " << x << "," << y;
    EXPECT_NEAR(p[2], b, 2) << "blue at " << x << "," << y;
}

TEST_F(SdlBackend, ScriptedTapAndDragArriveInWorldCoordinates) {
    const auto pointers = Pointers(Play("tap 50 100\ndrag 20 30 120 230 0.1\n"));
    ASSERT_GE(pointers.size(), 5u);
    // The tap: window y 100 from the top of a 300 tall window is world y 200.
    EXPECT_EQ(pointers[0].type, PointerEvent::Type::Down);
    EXPECT_EQ(pointers[0].position, (Vector2{50, 200}));
    EXPECT_EQ(pointers[0].source, PointerSource::Mouse);
    EXPECT_EQ(pointers[0].button, 0);
    EXPECT_EQ(pointers[1].type, PointerEvent::Type::Up);
    EXPECT_EQ(pointers[1].position, (Vector2{50, 200}));
    // The drag: press at its start, moves with the button held, release at its end.
    EXPECT_EQ(pointers[2].type, PointerEvent::Type::Down);
    EXPECT_EQ(pointers[2].position, (Vector2{20, 270}));
    for (std::size_t i = 3; i + 1 < pointers.size(); ++i) {
        EXPECT_EQ(pointers[i].type, PointerEvent::Type::Move);
    }
    EXPECT_EQ(pointers[pointers.size() - 2].position, (Vector2{120, 70}));
    EXPECT_EQ(pointers.back().type, PointerEvent::Type::Up);
    EXPECT_EQ(pointers.back().position, (Vector2{120, 70}));
}

TEST_F(SdlBackend, TouchTapIsOnePressNotAlsoAMouseClick) {
    // The script sends what a touch screen sends: finger events plus SDL's mouse copies.
    const auto pointers = Pointers(Play("touch 100 150\n"));
    ASSERT_EQ(pointers.size(), 2u);
    EXPECT_EQ(pointers[0].type, PointerEvent::Type::Down);
    EXPECT_EQ(pointers[1].type, PointerEvent::Type::Up);
    for (const auto& p : pointers) {
        EXPECT_EQ(p.source, PointerSource::Touch);
        EXPECT_NEAR(p.position.x, 100.0f, 1e-3f);
        EXPECT_NEAR(p.position.y, 150.0f, 1e-3f);
    }
}

TEST_F(SdlBackend, BackKeyAndQuitReachTheGame) {
    const auto events = Play("key back\nkey escape\nkey a\nkey f5\nquit\n");
    std::vector<KeyCode> downs;
    bool quit = false;
    for (const auto& e : events) {
        if (const auto* key = std::get_if<KeyEvent>(&e); key && key->down)
            downs.push_back(key->key);
        if (const auto* app = std::get_if<AppEvent>(&e))
            quit |= app->type == AppEvent::Type::Quit;
    }
    EXPECT_EQ(downs,
              (std::vector<KeyCode>{KeyCode::Back, KeyCode::Back, KeyCode::A, KeyCode::Other}));
    EXPECT_TRUE(quit);
    EXPECT_TRUE(_app->QuitRequested());
}

TEST_F(SdlBackend, KeysArriveWithTheModifiersOfTheirOwnEvent) {
    const auto events = Play(
        "key ctrl+z\nkey shift+left\nkey ctrl+shift+z\nkey shift+/\nkey /\nkey p\nkey F1\n"
        "key pageup\nkey ]\nkey return\nkey backspace\nquit\n");
    struct Down {
        KeyCode key;
        bool shift;
        bool ctrl;
        bool operator==(const Down&) const = default;
    };
    std::vector<Down> downs;
    for (const auto& e : events) {
        if (const auto* key = std::get_if<KeyEvent>(&e); key && key->down)
            downs.push_back({key->key, key->shift, key->ctrl});
    }
    const std::vector<Down> expected = {{KeyCode::Z, false, true},
                                        {KeyCode::Left, true, false},
                                        {KeyCode::Z, true, true},
                                        {KeyCode::Question, true, false},
                                        {KeyCode::Other, false, false},
                                        {KeyCode::P, false, false},
                                        {KeyCode::F1, false, false},
                                        {KeyCode::PageUp, false, false},
                                        {KeyCode::RightBracket, false, false},
                                        {KeyCode::Enter, false, false},
                                        {KeyCode::Backspace, false, false}};
    EXPECT_EQ(downs, expected);
}

TEST_F(SdlBackend, AControllerIsHeardFromBeingPluggedInUntilItIsUnplugged) {
    const auto events = Play(
        "pad connect\nwait 0.05\npad a\nstick 0.8 0.5 0.05\npad dpleft\npad disconnect\n"
        "wait 0.05\nquit\n");
    std::vector<GamepadEvent> pads;
    for (const auto& e : events) {
        if (const auto* pad = std::get_if<GamepadEvent>(&e))
            pads.push_back(*pad);
    }
    using Type = GamepadEvent::Type;
    ASSERT_GE(pads.size(), 2u);
    EXPECT_EQ(pads.front().type, Type::Connected);
    EXPECT_EQ(pads.back().type, Type::Disconnected);
    std::vector<std::pair<Type, GamepadButton>> buttons;
    std::vector<std::pair<GamepadAxis, float>> axes;
    for (const GamepadEvent& pad : pads) {
        EXPECT_EQ(pad.pad, pads.front().pad) << "one controller throughout";
        if (pad.type == Type::ButtonDown || pad.type == Type::ButtonUp)
            buttons.emplace_back(pad.type, pad.button);
        if (pad.type == Type::AxisMotion)
            axes.emplace_back(pad.axis, pad.value);
    }
    EXPECT_EQ(buttons, (std::vector<std::pair<Type, GamepadButton>>{
                           {Type::ButtonDown, GamepadButton::A},
                           {Type::ButtonUp, GamepadButton::A},
                           {Type::ButtonDown, GamepadButton::DpadLeft},
                           {Type::ButtonUp, GamepadButton::DpadLeft}}));
    // Out to (0.8, 0.5) with y up, and back to rest.
    ASSERT_EQ(axes.size(), 4u);
    EXPECT_EQ(axes[0].first, GamepadAxis::LeftX);
    EXPECT_NEAR(axes[0].second, 0.8f, 1e-3f);
    EXPECT_EQ(axes[1].first, GamepadAxis::LeftY);
    EXPECT_NEAR(axes[1].second, 0.5f, 1e-3f);
    EXPECT_NEAR(axes[2].second, 0.0f, 1e-3f);
    EXPECT_NEAR(axes[3].second, 0.0f, 1e-3f);
    EXPECT_EQ(ErrorsWith(_log, "controller"), 0);
}

TEST_F(SdlBackend, AControllerPressWakesASleepingLoopWithinAFrame) {
    ScriptPlayer player(ParseScript("pad connect\nwait 0.2\npad a\n", "test"), *_window, *_renderer,
                        _log);
    player.Advance(_clock.NowSeconds());
    PlatformEvent event;
    while (_events->Poll(event)) {
    }
    // SDL hears the press only when the controllers are read; the sleep must read them.
    while (player.SecondsUntilNext(_clock.NowSeconds()) > 0.0)
        _events->Wait(player.SecondsUntilNext(_clock.NowSeconds()));
    player.Advance(_clock.NowSeconds());
    const double asleep = _clock.NowSeconds();
    _events->Wait(5.0);
    EXPECT_LT(_clock.NowSeconds() - asleep, 0.5);
    std::vector<GamepadEvent> pads;
    while (_events->Poll(event)) {
        if (const auto* pad = std::get_if<GamepadEvent>(&event))
            pads.push_back(*pad);
    }
    ASSERT_EQ(pads.size(), 1u);
    EXPECT_EQ(pads[0].type, GamepadEvent::Type::ButtonDown);
    EXPECT_EQ(pads[0].button, GamepadButton::A);
}

// The parser refuses such a script; played anyway (as after a controller SDL would not make),
// the first step that cannot be played is said once and ends the script with a quit.
TEST_F(SdlBackend, AControllerStepWithoutAControllerEndsTheScriptAtOnce) {
    std::vector<ScriptCommand> commands(4);
    commands[0].kind = ScriptCommand::Kind::Pad;
    commands[0].text = "a";
    commands[1].kind = ScriptCommand::Kind::Stick;
    commands[1].seconds = 0.1;
    commands[2].kind = ScriptCommand::Kind::Wait;
    commands[2].seconds = 60.0;
    commands[3].kind = ScriptCommand::Kind::Tap;
    ScriptPlayer player(std::move(commands), *_window, *_renderer, _log);
    player.Advance(_clock.NowSeconds());
    EXPECT_LT(player.SecondsUntilNext(_clock.NowSeconds()), 0.0) << "the script went on";
    EXPECT_EQ(player.Failures(), 1);
    EXPECT_EQ(ErrorsWith(_log, "without a controller plugged in"), 1);
    PlatformEvent event;
    while (_events->Poll(event)) {
    }
    EXPECT_TRUE(_app->QuitRequested()) << "the game was not asked to quit";
}

TEST_F(SdlBackend, ScreenshotHoldsTintedRotatedPicturesInWorldPlaces) {
    const TextureId quad = _renderer->LoadTexture("art/quad.png");
    EXPECT_EQ(_renderer->TextureSize(quad), (Vector2{4, 4}));
    const RgbaImage shot = Screenshot(Color{0, 0, 0, 1}, [&](SdlRenderer& r) {
        // Upright and tinted, centred at world (150, 250): window (150, 50).
        r.Draw({quad, {150, 250}, {40, 40}, 0.0f, Color{1, 0.5f, 0.25f, 1}});
        // Turned a quarter counter-clockwise at world (50, 250): the white top goes left.
        r.Draw({quad, {50, 250}, {40, 40}, 90.0f, Color{1, 1, 1, 1}});
        // A plain rectangle, half transparent green, at world (100, 40): window (100, 260).
        r.Draw({0, {100, 40}, {20, 20}, 0.0f, Color{0, 1, 0, 0.5f}});
    });
    ASSERT_EQ(shot.width, 200);
    ASSERT_EQ(shot.height, 300);
    ExpectPixel(shot, 150, 40, 255, 128, 64);  // white times the tint
    ExpectPixel(shot, 150, 60, 0, 0, 64);      // blue times the tint
    ExpectPixel(shot, 40, 50, 255, 255, 255);  // rotated: white on the left
    ExpectPixel(shot, 60, 50, 0, 0, 255);      // and blue on the right
    ExpectPixel(shot, 100, 260, 0, 128, 0);    // blended over the black clear colour
    ExpectPixel(shot, 100, 200, 0, 0, 0);      // nothing drawn here
}

TEST_F(SdlBackend, APictureLooksTheSameWhetherSdlDrawsItOrItIsPreparedOnce) {
    // In software a picture is prepared when first drawn at a size or once it holds still;
    // between those SDL draws it. Each frame must show the same thing either way.
    const TextureId quad = _renderer->LoadTexture("art/quad.png");
    struct Frame {
        Color tint;
        float degrees;
        int r, g, b;  // the white top half after the tint; the bottom is blue times it
    };
    for (const Frame& frame :
         {Frame{Color{1, 1, 1, 1}, 0.0f, 255, 255, 255}, Frame{Color{1, 0, 0, 1}, 0.0f, 255, 0, 0},
          Frame{Color{1, 0, 0, 1}, 0.0f, 255, 0, 0}, Frame{Color{1, 0, 0, 1}, 0.0f, 255, 0, 0},
          Frame{Color{0, 1, 1, 1}, 180.0f, 0, 255, 255},
          Frame{Color{0, 1, 1, 1}, 180.0f, 0, 255, 255},
          Frame{Color{1, 1, 1, 1}, 0.0f, 255, 255, 255}}) {
        SCOPED_TRACE(frame.degrees);
        const RgbaImage shot = Screenshot(Color{0, 0, 0, 1}, [&](SdlRenderer& r) {
            r.Draw({quad, {100, 150}, {60, 60}, frame.degrees, frame.tint});
        });
        const bool upright = frame.degrees == 0.0f;
        ExpectPixel(shot, 100, upright ? 135 : 165, frame.r, frame.g, frame.b);
        ExpectPixel(shot, 100, upright ? 165 : 135, 0, 0,
                    static_cast<int>(std::lround(255 * frame.tint.b)));
        ExpectPixel(shot, 100, 190, 0, 0, 0);
    }
}

TEST_F(SdlBackend, APictureDrawnAtAnotherSizeTintOrTurnIsDecodedAgainAndStillLooksRight) {
    // In software the pixels are let go once a copy is prepared; each new way of drawing it is
    // drawn by SDL for a frame and then prepared from a new decoding.
    const TextureId quad = _renderer->LoadTexture("art/quad.png");
    struct Step {
        float side;
        float degrees;  // a quarter turn counter-clockwise moves the white top half left
        Color tint;
    };
    for (const Step& step : {Step{60, 0, Color{1, 1, 1, 1}}, Step{40, 0, Color{1, 1, 1, 1}},
                             Step{80, 90, Color{1, 1, 0, 1}}, Step{80, 270, Color{0, 1, 1, 1}},
                             Step{50, 180, Color{1, 0, 1, 1}}}) {
        const float turn = step.degrees * 3.14159265f / 180.0f;
        const float quarter = step.side / 4;
        // World y is up; window y is down.
        const int whiteX = 100 - static_cast<int>(std::lround(std::sin(turn) * quarter));
        const int whiteY = 150 - static_cast<int>(std::lround(std::cos(turn) * quarter));
        for (int frame = 0; frame < 3; ++frame) {
            SCOPED_TRACE(testing::Message()
                         << step.side << " at " << step.degrees << " degrees, frame " << frame);
            const RgbaImage shot = Screenshot(Color{0, 0, 0, 1}, [&](SdlRenderer& r) {
                r.Draw({quad, {100, 150}, {step.side, step.side}, step.degrees, step.tint});
            });
            ExpectPixel(shot, whiteX, whiteY, static_cast<int>(255 * step.tint.r),
                        static_cast<int>(255 * step.tint.g), static_cast<int>(255 * step.tint.b));
            ExpectPixel(shot, 200 - whiteX, 300 - whiteY, 0, 0,
                        static_cast<int>(255 * step.tint.b));
            ExpectPixel(shot, 100, 150 + static_cast<int>(step.side * 0.5f) + 3, 0, 0, 0);
        }
    }
    EXPECT_EQ(ErrorsWith(_log, "picture"), 0);
}

TEST_F(SdlBackend, CopiesOfAFrameLandInTheirPlacesWhateverPageTheyArePlacedOn) {
    // The copies a frame starts are placed together at its end: a large one on a page of its
    // own, the rest packed tallest first, one drawn twice placed once.
    const TextureId quad = _renderer->LoadTexture("art/quad.png");
    struct Copy {
        Vector2 center;  // world
        float side;
        Color tint;
    };
    const Copy copies[] = {
        {{100, 150}, 420, Color{0, 1, 0, 1}},  // green over teal, beyond the window
        {{40, 260}, 30, Color{1, 1, 1, 1}},   {{160, 260}, 50, Color{1, 0, 0, 1}},
        {{40, 40}, 30, Color{1, 1, 1, 1}},    {{160, 40}, 24, Color{1, 1, 0, 1}},
    };
    for (int frame = 0; frame < 2; ++frame) {
        SCOPED_TRACE(frame);
        const RgbaImage shot = Screenshot(Color{0, 0, 0, 1}, [&](SdlRenderer& r) {
            for (const Copy& copy : copies)
                r.Draw({quad, copy.center, {copy.side, copy.side}, 0.0f, copy.tint});
        });
        for (const Copy& copy : copies) {
            const int x = static_cast<int>(copy.center.x);
            const int y = 300 - static_cast<int>(copy.center.y);
            const int quarter = static_cast<int>(copy.side / 4);
            ExpectPixel(shot, x, y - quarter, static_cast<int>(255 * copy.tint.r),
                        static_cast<int>(255 * copy.tint.g), static_cast<int>(255 * copy.tint.b));
            if (copy.side < 100) {
                ExpectPixel(shot, x, y + quarter, 0, 0, static_cast<int>(255 * copy.tint.b));
            }
        }
        ExpectPixel(shot, 100, 262, 0, 0, 0);  // the large copy's lower half, blue times green
    }
}

TEST_F(SdlBackend, APictureWhoseDataIsDamagedBehindAnIntactHeaderDrawsAPlainRectangle) {
    // The size comes from the header; the damage shows only when it is decoded, after the
    // first draw was placed.
    std::vector<std::uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(EncodePng(test::WhiteOverBluePicture(), bytes, error));
    bytes.resize(40);
    std::ofstream(_folder.Path() / "art" / "cut.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    // As the game's renderer does, with the files read ahead.
    WorkerPool workers(2);
    PictureLoader pictures(*_resources, workers, {"art/cut.png"});
    _renderer.reset();
    _renderer = std::make_unique<SdlRenderer>(*_window, *_resources, _log, &pictures, &workers);
    const TextureId cut = _renderer->LoadTexture("art/cut.png");
    EXPECT_EQ(_renderer->TextureSize(cut), (Vector2{4, 4}));
    for (int frame = 0; frame < 3; ++frame) {
        SCOPED_TRACE(frame);
        const RgbaImage shot = Screenshot(Color{0, 0, 0, 1}, [&](SdlRenderer& r) {
            r.Draw({cut, {100, 150}, {40, 40}, 0.0f, Color{1, 0, 0, 1}});
        });
        ExpectPixel(shot, 100, 140, 255, 0, 0);
        ExpectPixel(shot, 100, 160, 255, 0, 0);
    }
    EXPECT_EQ(ErrorsWith(_log, "picture damaged, drawing a plain rectangle: art/cut.png"), 1);
    _renderer.reset();
}

TEST_F(SdlBackend, MissingOrDamagedPictureIsLoggedOnceAndDrawsAPlaceholder) {
    struct Case {
        const char* path;
        const char* logged;
    };
    for (const Case c :
         {Case{"art/none.png", "picture missing"}, Case{"art/broken.png", "picture damaged"},
          Case{"../outside.png", "picture missing"}}) {
        SCOPED_TRACE(c.path);
        const TextureId id = _renderer->LoadTexture(c.path);
        EXPECT_NE(id, 0u);
        EXPECT_EQ(_renderer->LoadTexture(c.path), id);
        EXPECT_EQ(_renderer->TextureSize(id), (Vector2{0, 0}));
        EXPECT_EQ(ErrorsWith(_log, std::string(c.logged) + ", drawing a placeholder: " + c.path),
                  1);
        const RgbaImage shot = Screenshot(Color{0, 0, 0, 1}, [&](SdlRenderer& r) {
            r.Draw({id, {100, 150}, {30, 30}, 45.0f, Color{1, 0, 0, 1}});
        });
        ExpectPixel(shot, 100, 150, 255, 0, 0);
    }
}

// In the browser some pictures arrive after the first frame: listed with their sizes, they lay
// out at once, draw as nothing (not as a placeholder, and without a log line) while their file
// is not there, and as themselves once it is.
TEST_F(SdlBackend, APictureThatArrivesLaterHasItsListedSizeAndDrawsNothingUntilItIsThere) {
    const std::string sizes = "art/later.png 4 4\nart/bad.png four 4\n";
    std::ofstream(_folder.Path() / "art" / "later.sizes", std::ios::binary) << sizes;
    _renderer.reset();
    _renderer = std::make_unique<SdlRenderer>(*_window, *_resources, _log);
    EXPECT_EQ(ErrorsWith(_log, "picture size unreadable, left out: art/bad.png four 4"), 1);
    const TextureId later = _renderer->LoadTexture("art/later.png");
    EXPECT_EQ(_renderer->TextureSize(later), (Vector2{4, 4}));
    const auto shoot = [&] {
        return Screenshot(Color{0, 0, 0, 1}, [&](SdlRenderer& r) {
            r.Draw({later, {100, 150}, {40, 40}, 0.0f, Color{1, 1, 1, 1}});
            r.Draw({later, {50, 250}, {40, 40}, 45.0f, Color{1, 1, 1, 1}});
        });
    };
    for (int frame = 0; frame < 2; ++frame) {
        SCOPED_TRACE(frame);
        const RgbaImage shot = shoot();
        ExpectPixel(shot, 100, 140, 0, 0, 0);
        ExpectPixel(shot, 50, 50, 0, 0, 0);
    }
    EXPECT_EQ(ErrorsWith(_log, "picture"), 1) << "only the unreadable size line";

    std::string error;
    ASSERT_TRUE(SavePng(test::WhiteOverBluePicture(),
                        (_folder.Path() / "art" / "later.png").string(), error));
    const RgbaImage shot = shoot();
    ExpectPixel(shot, 100, 140, 255, 255, 255);
    ExpectPixel(shot, 100, 160, 0, 0, 255);
    EXPECT_EQ(ErrorsWith(_log, "picture"), 1);
    _renderer.reset();
}

TEST_F(SdlBackend, TextIsDrawnAndARedrawOfItAllocatesNothing) {
    const TextDraw label{"Tap me", {100, 150}, 32.0f, Color{1, 1, 0, 1}};
    const RgbaImage first =
        Screenshot(Color{0, 0, 0, 1}, [&](SdlRenderer& r) { r.DrawText(label); });
    int lit = 0;
    for (int y = 130; y < 170; ++y) {
        for (int x = 50; x < 150; ++x) {
            const std::uint8_t* p = first.At(x, y);
            if (p[0] > 128 && p[1] > 128 && p[2] < 64)
                ++lit;  // yellow glyph pixels
        }
    }
    EXPECT_GT(lit, 50);

    _renderer->BeginFrame(Color{0, 0, 0, 1});
    const std::size_t before = test::AllocationCount();
    _renderer->DrawText(label);
    EXPECT_EQ(test::AllocationCount(), before);
    _renderer->EndFrame();
    EXPECT_TRUE(_log.Errors().empty());
}

// Whether any pixel of the rectangle from (x0, y0) to (x1, y1), window pixels, is not black.
bool AnyLit(const RgbaImage& image, int x0, int y0, int x1, int y1) {
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const std::uint8_t* p = image.At(x, y);
            if (p[0] > 64 || p[1] > 64 || p[2] > 64)
                return true;
        }
    }
    return false;
}

TEST_F(SdlBackend, WithALimitAFrameIsDrawnOnlyOnceItsNewLinesAndPicturesAreAllMade) {
    const TextureId quad = _renderer->LoadTexture("art/quad.png");
    // Window rows 20 - 60, 100 - 140, 180 - 220 and 240 - 280: three lines, then a picture
    // turned by SDL (no prepared copy).
    const auto draw = [&](SdlRenderer& r) {
        r.DrawText({"One", {100, 260}, 24.0f, Color{1, 1, 1, 1}});
        r.DrawText({"Two", {100, 180}, 24.0f, Color{1, 1, 1, 1}});
        r.DrawText({"Three", {100, 100}, 24.0f, Color{1, 1, 1, 1}});
        r.Draw({quad, {100, 40}, {20, 20}, 45.0f, Color{1, 1, 1, 1}});
    };
    const std::array<std::array<int, 2>, 4> rows{{{20, 60}, {100, 140}, {180, 220}, {240, 280}}};
    // A limit of nothing: one piece a frame, the ones already made for free. The frames
    // before the last are not drawn: their screenshot waits, and nothing is presented.
    _renderer->LimitFirstDraws(0.0);
    const std::string file = (_folder.Path() / "shot.png").string();
    _renderer->RequestScreenshot(file);
    for (std::size_t frame = 0; frame < rows.size(); ++frame) {
        SCOPED_TRACE(frame);
        const std::uint64_t presented = _renderer->FramesPresented();
        _renderer->BeginFrame(Color{0, 0, 0, 1});
        draw(*_renderer);
        _renderer->EndFrame();
        const bool last = frame + 1 == rows.size();
        EXPECT_EQ(_renderer->LeftOutFirstDraws(), !last);
        EXPECT_EQ(_renderer->ScreenshotPending(), !last);
        EXPECT_EQ(_renderer->FramesPresented(), presented + (last ? 1 : 0));
    }
    const RgbaImage shot = LoadImageFile(file);
    for (std::size_t item = 0; item < rows.size(); ++item)
        EXPECT_TRUE(AnyLit(shot, 40, rows[item][0], 160, rows[item][1])) << "item " << item;
    // Made once, they cost nothing more: the next frame is drawn at once.
    const RgbaImage again = Screenshot(Color{0, 0, 0, 1}, draw);
    EXPECT_FALSE(_renderer->LeftOutFirstDraws());
    EXPECT_TRUE(AnyLit(again, 40, rows[3][0], 160, rows[3][1]));
    EXPECT_TRUE(_log.Errors().empty());
}

TEST_F(SdlBackend, EveryLineHasTheFontsHeightWhateverItsCharactersAndBrokenTextStillDraws) {
    TextCache text(_window->Renderer(), *_resources, _log);
    const TextTexture plain = text.Get("Tap me", 40);
    ASSERT_NE(plain.texture, nullptr);
    EXPECT_GT(plain.height, 40);
    EXPECT_LT(plain.height, 60);
    struct Line {
        const char* name;
        const char* text;
    };
    for (const Line& line :
         {Line{"short", "Tap"}, Line{"low letters", "ace"},
          Line{"accents and symbols", "\xc3\x89t\xc3\xa9 \xe2\x86\x92 5 \xe2\x82\xac"},
          Line{"cut and stray bytes", "ab\xff\xfe c\xe2\x86"}, Line{"spaces only", "   "}}) {
        SCOPED_TRACE(line.name);
        const TextTexture drawn = text.Get(line.text, 40);
        ASSERT_NE(drawn.texture, nullptr);
        EXPECT_EQ(drawn.height, plain.height) << "labels of one size line up";
        EXPECT_GT(drawn.width, 0);
    }
    EXPECT_LT(text.Get("Tap", 40).width, plain.width);
    EXPECT_GT(text.Get("Tap me", 80).width, plain.width * 3 / 2);
    EXPECT_TRUE(_log.Errors().empty());
}

// Polls `done` every 20 ms for up to 5 s.
template <typename Done>
bool Eventually(Done done) {
    for (int i = 0; i < 250; ++i) {
        if (done())
            return true;
        SDL_Delay(20);
    }
    return done();
}

TEST_F(SdlBackend, VoicesPlayPauseStopAndEnd) {
    DeviceAudio audio(*_resources, _log);
    const ClipId none = audio.LoadClip("sound/none.wav", false);
    EXPECT_EQ(audio.Play(none), 0u);
    EXPECT_EQ(audio.Play(none), 0u);
    EXPECT_EQ(audio.Play(0), 0u);
    EXPECT_EQ(ErrorsWith(_log, "sound missing"), 1);

    for (const bool streamed : {false, true}) {
        SCOPED_TRACE(streamed ? "streamed" : "effect");
        const ClipId clip = audio.LoadClip("sound/beep.wav", streamed);
        ASSERT_NE(clip, 0u);
        EXPECT_EQ(audio.LoadClip("sound/beep.wav", streamed), clip);

        const VoiceId stopped = audio.Play(clip);
        EXPECT_TRUE(audio.IsPlaying(stopped));
        audio.Pause(stopped);
        EXPECT_TRUE(audio.IsPaused(stopped));
        EXPECT_FALSE(audio.IsPlaying(stopped));
        audio.Resume(stopped);
        EXPECT_TRUE(audio.IsPlaying(stopped));
        audio.Stop(stopped);
        EXPECT_FALSE(audio.IsPlaying(stopped));
        EXPECT_FALSE(audio.IsPaused(stopped));

        // Left alone, the 0.2 s clip ends.
        const VoiceId voice = audio.Play(clip);
        EXPECT_TRUE(Eventually([&] { return !audio.IsPlaying(voice); }));
    }
}

TEST_F(SdlBackend, SecondMusicReplacesTheFirst) {
    DeviceAudio audio(*_resources, _log);
    const ClipId music = audio.LoadClip("sound/beep.wav", true);
    const VoiceId first = audio.Play(music);
    const VoiceId second = audio.Play(music);
    EXPECT_NE(first, second);
    EXPECT_FALSE(audio.IsPlaying(first));
    EXPECT_TRUE(audio.IsPlaying(second));
    audio.Stop(first);  // stopping a replaced voice leaves the new one alone
    EXPECT_TRUE(audio.IsPlaying(second));
}

// Before the device may start, a voice waits silently; then it plays, and the device closes
// no sooner than its silence allows, on the loop's ticks, and opens again for the next sound.
TEST_F(SdlBackend, SoundWaitsForTheDeviceWhichClosesAfterSilenceAndOpensForTheNext) {
    DeviceAudio audio(*_resources, _log, false);
    const ClipId clip = audio.LoadClip("sound/beep.wav", false);
    const VoiceId waiting = audio.Play(clip);
    EXPECT_TRUE(audio.IsPlaying(waiting));
    EXPECT_FALSE(audio.DeviceOpen());
    EXPECT_LT(audio.SecondsUntilDue(), 0.0) << "nothing to do before the device may start";

    audio.StartDevice();
    EXPECT_TRUE(audio.DeviceOpen());
    EXPECT_TRUE(Eventually([&] { return !audio.IsPlaying(waiting); }));
    const auto ended = std::chrono::steady_clock::now();
    // The loop sleeps until the moment the device is due to close, then ticks.
    double due = -1.0;
    EXPECT_TRUE(Eventually([&] {
        audio.Tick(false);
        due = audio.SecondsUntilDue();
        return due >= 0.0 || !audio.DeviceOpen();
    }));
    const std::chrono::duration<double> early(DeviceAudio::SilenceBeforeClosing);
    EXPECT_GT(due, early.count() - 0.3);
    EXPECT_TRUE(Eventually([&] {
        audio.Tick(false);
        return !audio.DeviceOpen();
    }));
    EXPECT_GE(std::chrono::steady_clock::now() - ended, DeviceAudio::SilenceBeforeClosing);
    EXPECT_LT(audio.SecondsUntilDue(), 0.0);

    const VoiceId next = audio.Play(clip);
    EXPECT_TRUE(audio.DeviceOpen());
    EXPECT_TRUE(audio.IsPlaying(next));
    EXPECT_TRUE(Eventually([&] { return !audio.IsPlaying(next); }));
    EXPECT_TRUE(_log.Errors().empty());
}

// In the browser the music's file arrives after the first frame: music asked for before the
// device may start counts as playing (paused and resumed as asked), is read only when the
// device starts, and then sounds; stopped before, nothing is read.
TEST_F(SdlBackend, MusicBeforeTheDeviceStartsIsReadWhenItStarts) {
    const std::filesystem::path later = _folder.Path() / "sound" / "later.wav";
    DeviceAudio audio(*_resources, _log, false);
    const ClipId music = audio.LoadClip("sound/later.wav", true);
    const VoiceId voice = audio.Play(music);
    EXPECT_TRUE(audio.IsPlaying(voice));
    audio.Pause(voice);
    EXPECT_TRUE(audio.IsPaused(voice));
    audio.Resume(voice);
    EXPECT_TRUE(audio.IsPlaying(voice));
    EXPECT_TRUE(_log.Errors().empty()) << "the file is not read yet";

    std::filesystem::copy_file(_folder.Path() / "sound" / "beep.wav", later);
    audio.StartDevice();
    EXPECT_TRUE(audio.DeviceOpen());
    EXPECT_TRUE(audio.IsPlaying(voice));
    EXPECT_TRUE(Eventually([&] { return !audio.IsPlaying(voice); })) << "the clip plays out";
    EXPECT_TRUE(_log.Errors().empty());

    DeviceAudio stopped(*_resources, _log, false);
    const VoiceId gone = stopped.Play(stopped.LoadClip("sound/none.wav", true));
    stopped.Stop(gone);
    stopped.StartDevice();
    EXPECT_FALSE(stopped.IsPlaying(gone));
    EXPECT_TRUE(_log.Errors().empty()) << "a stopped clip is never read";
}

// In the browser the effects' files arrive after the first frame too: an effect is read at its
// first play, and while the files are awaited one whose file is not there yet plays nothing and
// is looked for again; after that a missing file is logged and stays silent for good.
TEST_F(SdlBackend, AnEffectIsReadAtItsFirstPlayAndLookedForAgainWhileTheFilesAreAwaited) {
    const std::filesystem::path later = _folder.Path() / "sound" / "later.wav";
    DeviceAudio audio(*_resources, _log, false);
    audio.AwaitFiles(true);
    const ClipId effect = audio.LoadClip("sound/later.wav", false);
    const ClipId gone = audio.LoadClip("sound/gone.wav", false);
    EXPECT_EQ(audio.Play(effect), 0u);
    EXPECT_EQ(audio.Play(effect), 0u);
    EXPECT_TRUE(_log.Errors().empty()) << "not missing while the files are awaited";

    std::filesystem::copy_file(_folder.Path() / "sound" / "beep.wav", later);
    const VoiceId waiting = audio.Play(effect);
    EXPECT_TRUE(audio.IsPlaying(waiting));
    audio.StartDevice();
    EXPECT_TRUE(Eventually([&] { return !audio.IsPlaying(waiting); })) << "the clip plays out";

    audio.AwaitFiles(false);
    EXPECT_EQ(audio.Play(gone), 0u);
    std::filesystem::copy_file(_folder.Path() / "sound" / "beep.wav",
                               _folder.Path() / "sound" / "gone.wav");
    EXPECT_EQ(audio.Play(gone), 0u) << "missing once the files are in: silent for good";
    EXPECT_EQ(ErrorsWith(_log, "sound missing"), 1);
}

// A hidden or minimised window holds the music and showing it again goes on, without the game
// seeing the music stop (its playlist would move on); music the game paused itself stays
// paused, and music started while hidden starts held. The 0.2 s clip held while the device
// takes twice its length still plays; going on, it ends.
// Waits until an open device has taken twice the 0.2 s clip's frames from the mixer (a closed
// one plays nothing, so there is nothing to wait for).
bool TwiceTheClipTaken(const DeviceAudio& audio) {
    constexpr std::uint64_t TwiceTheClip = 2 * 44100 / 5;
    const std::uint64_t from = audio.FramesTaken();
    return !audio.DeviceOpen() ||
           Eventually([&] { return audio.FramesTaken() >= from + TwiceTheClip; });
}

TEST_F(SdlBackend, MusicHoldsWhileTheWindowIsHidden) {
    struct Case {
        const char* name;
        std::function<VoiceId(DeviceAudio&, ClipId)> hideWhilePlaying;
        bool pausedAtShow;
    };
    const Case cases[] = {
        {"hidden while playing",
         [](DeviceAudio& audio, ClipId clip) {
             const VoiceId voice = audio.Play(clip);
             audio.Tick(true);
             return voice;
         },
         false},
        {"started while hidden",
         [](DeviceAudio& audio, ClipId clip) {
             audio.Tick(true);
             return audio.Play(clip);
         },
         false},
        {"paused, then hidden and resumed",
         [](DeviceAudio& audio, ClipId clip) {
             const VoiceId voice = audio.Play(clip);
             audio.Pause(voice);
             audio.Tick(true);
             audio.Resume(voice);
             return voice;
         },
         false},
        {"paused by the game while hidden",
         [](DeviceAudio& audio, ClipId clip) {
             const VoiceId voice = audio.Play(clip);
             audio.Tick(true);
             audio.Pause(voice);
             return voice;
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DeviceAudio audio(*_resources, _log);
        const ClipId clip = audio.LoadClip("sound/beep.wav", true);
        const VoiceId voice = c.hideWhilePlaying(audio, clip);
        ASSERT_TRUE(TwiceTheClipTaken(audio));
        audio.Tick(true);
        EXPECT_NE(audio.IsPlaying(voice), c.pausedAtShow);
        EXPECT_EQ(audio.IsPaused(voice), c.pausedAtShow);
        audio.Tick(false);
        if (c.pausedAtShow) {
            ASSERT_TRUE(TwiceTheClipTaken(audio));
            EXPECT_TRUE(audio.IsPaused(voice)) << "shown again, music the game paused went on";
            audio.Resume(voice);
        }
        EXPECT_TRUE(Eventually([&] { return !audio.IsPlaying(voice); }));
    }
    EXPECT_TRUE(_log.Errors().empty());
}

}  // namespace
}  // namespace nt
