#include "engine/loop/Engine.h"

#include <algorithm>
#include <optional>
#include <type_traits>
#include <variant>

namespace nt {

Engine::Engine(Platform& platform) : platform_(platform), scene_(platform) {}

bool Engine::RunFrame() {
    if (quit_)
        return false;
    const double now = platform_.clock.NowSeconds();
    // A long pause (the player thinking, the app in the background) must not make a running
    // animation jump; routines keep the real clock so that their waits stay true.
    const double delta = frames_ == 0 ? 0.0 : std::clamp(now - lastTime_, 0.0, maxFrameGapSeconds);
    lastTime_ = now;
    ++frames_;
    scene_.SetFrameTime(now, delta);
    scene_.Tweens().BeginFrame();
    scene_.Input().BeginFrame();
    if (!scene_.HasBegun())
        scene_.Begin();
    // A resized canvas lays out before hit tests see it.
    scene_.NotifyRectSizes();
    TakeEvents();
    scene_.RunStarts();
    scene_.RunUpdates();
    scene_.Routines().Advance(now);
    scene_.Tweens().Advance(delta);
    scene_.RunDestruction();
    platform_.prefs.Flush();
    scene_.NotifyRectSizes();
    Draw();
    if (quit_ || platform_.app.QuitRequested()) {
        quit_ = true;
        platform_.prefs.Flush();
        return false;
    }
    return true;
}

void Engine::TakeEvents() {
    PlatformEvent event;
    while (platform_.events.Poll(event))
        queued_.push_back(event);
    while (!queued_.empty()) {
        const PlatformEvent next = std::move(queued_.front());
        queued_.pop_front();
        bool pressOrRelease = false;
        std::visit(
            [this, &pressOrRelease](const auto& e) {
                using Kind = std::decay_t<decltype(e)>;
                if constexpr (std::is_same_v<Kind, PointerEvent>) {
                    if (!scene_.Pointer().Accepts(e))
                        return;
                    scene_.Input().OnPointer(e);
                    scene_.Pointer().Dispatch(e);
                    pressOrRelease = e.type != PointerEvent::Type::Move;
                } else if constexpr (std::is_same_v<Kind, KeyEvent>) {
                    scene_.Input().OnKey(e);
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
            quit_ = true;
            break;
        case AppEvent::Type::Background:
            // The system may end a backgrounded app without another frame.
            platform_.prefs.Flush();
            break;
        case AppEvent::Type::Foreground:
        case AppEvent::Type::Resized:
        case AppEvent::Type::Redraw:
            redrawAsked_ = true;
            break;
    }
}

bool Engine::Draw() {
    DrawList draws;
    scene_.CollectDraws(draws);
    IRenderer& renderer = platform_.renderer;
    const Vector2 canvas = renderer.CanvasSize();
    const bool changed = redrawAsked_ || framesDrawn_ == 0 || !(canvas == lastCanvas_) ||
                         !(scene_.clearColor == lastClear_) || !SameDraws(draws, lastDrawn_);
    if (!changed)
        return false;
    renderer.BeginFrame(scene_.clearColor);
    for (const DrawItem& item : draws) {
        if (const auto* sprite = std::get_if<SpriteDraw>(&item)) {
            renderer.Draw(*sprite);
        } else {
            renderer.DrawText(std::get<TextDraw>(item));
        }
    }
    renderer.EndFrame();
    lastDrawn_ = std::move(draws);
    lastCanvas_ = canvas;
    lastClear_ = scene_.clearColor;
    redrawAsked_ = false;
    ++framesDrawn_;
    return true;
}

double Engine::SecondsUntilDue() const {
    if (frames_ == 0 || quit_ || redrawAsked_ || !queued_.empty())
        return 0.0;
    if (scene_.HasPendingWork() || scene_.Tweens().Count() > 0)
        return 0.0;
    // The scene may have been changed between frames (by the application or a test).
    if (!(platform_.renderer.CanvasSize() == lastCanvas_) || !(scene_.clearColor == lastClear_)) {
        return 0.0;
    }
    DrawList draws;
    scene_.CollectDraws(draws);
    if (!SameDraws(draws, lastDrawn_))
        return 0.0;

    const double now = platform_.clock.NowSeconds();
    std::optional<double> due;
    if (const auto wake = scene_.Routines().NextWake())
        due = std::max(0.0, *wake - now);
    if (const auto asked = scene_.RequestedFrameIn(now)) {
        due = due ? std::min(*due, *asked) : *asked;
    }
    return due ? *due : -1.0;
}

}  // namespace nt
