#include "engine/loop/Engine.h"

#include <algorithm>
#include <optional>
#include <type_traits>
#include <variant>

namespace nt {

Engine::Engine(Platform& platform) : _platform(platform), _scene(platform) {}

bool Engine::RunFrame() {
    if (_quit)
        return false;
    const double now = _platform.clock.NowSeconds();
    // A long pause (the player thinking, the app in the background) must not make a running
    // animation jump; routines keep the real clock so that their waits stay true.
    const double delta = _frames == 0 ? 0.0 : std::clamp(now - _lastTime, 0.0, maxFrameGapSeconds);
    _lastTime = now;
    ++_frames;
    _savingFails = !_platform.app.SavingProblem().empty();
    _scene.BeginFrame(now);
    _scene.Tweens().BeginFrame();
    _scene.Input().BeginFrame();
    if (!_scene.HasBegun())
        _scene.Begin();
    // A resized canvas lays out before hit tests see it.
    _scene.NotifyRectSizes();
    TakeEvents();
    _scene.RunStarts();
    _scene.RunUpdates();
    _scene.Routines().Advance(now);
    _scene.Tweens().Advance(delta);
    _scene.RunDestruction();
    _scene.NotifyRectSizes();
    Draw();
    // After the picture is out: a save syncs to the disk, which must not hold the frame back.
    _platform.prefs.Flush();
    if (_quit || _platform.app.QuitRequested()) {
        _quit = true;
        _platform.prefs.Flush();
        return false;
    }
    return true;
}

void Engine::TakeEvents() {
    PlatformEvent event;
    while (_platform.events.Poll(event))
        _queued.push_back(event);
    while (!_queued.empty()) {
        const PlatformEvent next = std::move(_queued.front());
        _queued.pop_front();
        bool pressOrRelease = false;
        std::visit(
            [this, &pressOrRelease](const auto& e) {
                using Kind = std::decay_t<decltype(e)>;
                if constexpr (std::is_same_v<Kind, PointerEvent>) {
                    if (!_scene.Pointer().Accepts(e))
                        return;
                    _scene.Input().OnPointer(e);
                    _scene.Pointer().Dispatch(e);
                    pressOrRelease = e.type != PointerEvent::Type::Move;
                } else if constexpr (std::is_same_v<Kind, KeyEvent>) {
                    _scene.Input().OnKey(e);
                } else if constexpr (std::is_same_v<Kind, GamepadEvent>) {
                    _scene.Input().OnGamepad(e);
                } else if constexpr (std::is_same_v<Kind, TextEvent>) {
                    _scene.Input().OnText(e);
                } else {
                    HandleApp(e);
                }
            },
            next);
        // The rest waits for the next frame, which is then due at once.
        if (pressOrRelease)
            break;
    }
}

void Engine::HandleApp(const AppEvent& event) {
    switch (event.type) {
        case AppEvent::Type::Quit:
            _quit = true;
            break;
        case AppEvent::Type::Background:
            // The system may end a backgrounded app without another frame.
            _platform.prefs.Flush();
            break;
        case AppEvent::Type::Foreground:
        case AppEvent::Type::Resized:
        case AppEvent::Type::Redraw:
            _redrawAsked = true;
            break;
    }
}

bool Engine::Draw() {
    DrawList draws;
    _scene.CollectDraws(draws);
    IRenderer& renderer = _platform.renderer;
    const Vector2 canvas = renderer.CanvasSize();
    const bool changed = _redrawAsked || _framesDrawn == 0 || !(canvas == _lastCanvas) ||
                         !(_scene.clearColor == _lastClear) || !SameDraws(draws, _lastDrawn);
    if (!changed)
        return false;
    renderer.BeginFrame(_scene.clearColor);
    for (const DrawItem& item : draws) {
        if (const auto* sprite = std::get_if<SpriteDraw>(&item)) {
            renderer.Draw(*sprite);
        } else {
            renderer.DrawText(std::get<TextDraw>(item));
        }
    }
    renderer.EndFrame();
    _lastDrawn = std::move(draws);
    _lastCanvas = canvas;
    _lastClear = _scene.clearColor;
    _redrawAsked = false;
    ++_framesDrawn;
    return true;
}

double Engine::SecondsUntilDue() const {
    if (_frames == 0 || _quit || _redrawAsked || !_queued.empty())
        return 0.0;
    if (_platform.app.SavingProblem().empty() == _savingFails)
        return 0.0;
    if (_scene.HasPendingWork() || _scene.Tweens().Count() > 0)
        return 0.0;
    // The scene may have been changed between frames (by the application or a test).
    if (!(_platform.renderer.CanvasSize() == _lastCanvas) || !(_scene.clearColor == _lastClear)) {
        return 0.0;
    }
    DrawList draws;
    _scene.CollectDraws(draws);
    if (!SameDraws(draws, _lastDrawn))
        return 0.0;

    const double now = _platform.clock.NowSeconds();
    std::optional<double> due;
    if (const auto wake = _scene.Routines().NextWake())
        due = std::max(0.0, *wake - now);
    if (const auto asked = _scene.RequestedFrameIn(now)) {
        due = due ? std::min(*due, *asked) : *asked;
    }
    return due ? *due : -1.0;
}

}  // namespace nt
