#pragma once
// The frame loop: one RunFrame per frame over a scene and a platform.

#include <cstdint>
#include <deque>

#include "engine/platform/FrameStep.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Drawable.h"

namespace nt {

// Runs the scene on a platform. One frame: platform events (input state, pointer handlers,
// app events) → pending Starts → Updates → routines, then tweens → deferred destruction →
// rectangle size notifications → drawing, only when the picture differs from the last one
// drawn (or the platform asked for a redraw) → preferences flush. When progress starts or stops
// being saved (IAppServices::SavingProblem, after a flush or from the platform between frames),
// the next frame is due at once, so the scene can tell the player without waiting for input. A
// frame handles at most one press or release of the pointer, so a tap that arrives in one batch
// still spans two frames and "went down in this frame" and the click never meet in the same Update.
class Engine : public IFrameStep {
  public:
    // The platform must outlive the engine.
    explicit Engine(Platform& platform);

    // Filled before the first frame.
    Scene& GetScene() { return _scene; }
    // False once Quit was asked or a quit event arrived, after a flush. Failures of components
    // propagate.
    bool RunFrame() override;
    // 0 while input waits, tweens run or work is pending; the time to the next routine step
    // or requested frame; negative when the loop may sleep until an event.
    double SecondsUntilDue() const override;

    // Longest frame step the tweens see, in seconds: after a long pause an animation goes on
    // where it was instead of jumping to its end.
    double maxFrameGapSeconds = 0.1;

  private:
    void TakeEvents();
    void HandleApp(const AppEvent& event);
    bool Draw();

    Platform& _platform;
    Scene _scene;
    std::deque<PlatformEvent> _queued;
    DrawList _lastDrawn;
    Color _lastClear;
    Vector2 _lastCanvas;
    double _lastTime = 0.0;
    std::uint64_t _frames = 0;
    std::uint64_t _framesDrawn = 0;
    bool _redrawAsked = true;
    bool _quit = false;
    // Whether saving failed when this frame began: what the scene's Updates saw.
    bool _savingFails = false;
};

}  // namespace nt
