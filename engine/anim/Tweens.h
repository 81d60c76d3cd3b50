#pragma once
// Tweens: a number or an orientation animated over a duration with an easing curve.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "base/Quaternion.h"
#include "engine/anim/Easing.h"

namespace nt {

class SceneObject;
class TweenRunner;

// Names one tween; a default handle names none. Copies name the same tween.
class TweenHandle {
  public:
    TweenHandle() = default;
    // False once completed or killed.
    bool IsActive() const;
    // Stops the tween where it is; its completion callback does not run.
    void Kill();
    // Runs after the final step, which sets exactly the end value.
    TweenHandle& OnComplete(std::function<void()> callback);
    // When the object is destroyed the tween stops silently.
    TweenHandle& SetTarget(SceneObject& target);
    friend bool operator==(const TweenHandle&, const TweenHandle&) = default;

  private:
    friend class TweenRunner;
    TweenHandle(TweenRunner* runner, std::uint64_t id) : _runner(runner), _id(id) {}

    TweenRunner* _runner = nullptr;
    std::uint64_t _id = 0;
};

// Advances the scene's tweens once per frame. A tween made during a frame takes its first
// step in the next frame, so its time starts when it was made.
class TweenRunner {
  public:
    TweenRunner() = default;
    TweenRunner(const TweenRunner&) = delete;
    TweenRunner& operator=(const TweenRunner&) = delete;

    // Animates a number from `getter()`, read now, to `endValue` through `setter`.
    TweenHandle To(std::function<float()> getter, std::function<void(float)> setter, float endValue,
                   double durationSeconds, Ease ease = Ease::Linear);
    // Turns the object's local orientation from its current value to `target` along the
    // shortest arc; the tween stops silently if the object is destroyed.
    TweenHandle LocalRotate(SceneObject& object, Quaternion target, double durationSeconds,
                            Ease ease = Ease::Linear);

    bool IsActive(const TweenHandle& handle) const;
    // Kills without completing, as do the two below.
    void Kill(const TweenHandle& handle);
    void KillTarget(const SceneObject& object);
    std::size_t Count() const;
    // The frame loop calls BeginFrame at the start of every frame and Advance once in it; only
    // the tweens that existed at BeginFrame move.
    void BeginFrame();
    void Advance(double deltaSeconds);

  private:
    friend class TweenHandle;
    struct Tween {
        std::uint64_t id;
        std::function<void(double progress)> apply;  // eased progress in 0..1
        std::function<void()> finish;                // sets exactly the end value
        std::function<void()> onComplete;
        const SceneObject* target;
        double duration;
        double elapsed;
        Ease ease;
        bool eligible;
        bool dead;
    };
    TweenHandle Add(std::unique_ptr<Tween> tween);
    Tween* Find(std::uint64_t id) const;
    void Compact();

    std::vector<std::unique_ptr<Tween>> _tweens;
    std::uint64_t _lastId = 0;
    int _advancing = 0;
};

}  // namespace nt
