/*
 * Moves values from a start to an end over time, with each tween holding closures that write the
 * value. BeginFrame makes the waiting tweens eligible, and Advance then adds the frame's time and
 * either applies the eased progress or finishes the tween. Handles hold a runner and an id, looked
 * up on each use, so a handle to an ended tween finds nothing. Killing sets a flag, and Compact
 * erases the flagged tweens once no pass is running.
 */
#include "engine/anim/Tweens.h"

#include <algorithm>

#include "base/ScopedPass.h"
#include "engine/scene/Rotation.h"
#include "engine/scene/SceneObject.h"

namespace nt {

bool TweenHandle::IsActive() const {
    return _runner != nullptr && _runner->IsActive(*this);
}

void TweenHandle::Kill() {
    if (_runner != nullptr)
        _runner->Kill(*this);
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> callback) {
    if (_runner != nullptr) {
        // Find skips dead tweens, so a callback given after the end is dropped and never runs.
        if (auto* tween = _runner->Find(_id))
            tween->onComplete = std::move(callback);
    }
    return *this;
}

TweenHandle& TweenHandle::SetTarget(SceneObject& target) {
    if (_runner != nullptr) {
        if (auto* tween = _runner->Find(_id))
            tween->target = &target;
    }
    return *this;
}

TweenHandle TweenRunner::To(std::function<float()> getter, std::function<void(float)> setter,
                            float endValue, double durationSeconds, Ease ease) {
    // Read once: changes made to the value elsewhere during the tween are overwritten by its next
    // step.
    const float start = getter();
    // Value-initialised, so the target is null until SetTarget gives one.
    auto tween = std::make_unique<Tween>();
    tween->apply = [setter, start, endValue](double progress) {
        setter(static_cast<float>(start + (endValue - start) * progress));
    };
    tween->finish = [setter, endValue] { setter(endValue); };
    tween->duration = durationSeconds;
    tween->ease = ease;
    return Add(std::move(tween));
}

TweenHandle TweenRunner::LocalRotate(SceneObject& object, Quaternion target, double durationSeconds,
                                     Ease ease) {
    const Quaternion start = object.LocalRotation();
    // q and -q are the same orientation; blending towards the nearer one takes the short arc.
    Quaternion nearTarget = target;
    // For a start of (0, 0, 0, 1) and a target of (0, 0, 0.6, -0.8) the dot product is -0.8, so
    // the blend heads for (0, 0, -0.6, 0.8).
    if (Quaternion::Dot(start, target) < 0.0f) {
        nearTarget = {-target.x, -target.y, -target.z, -target.w};
    }
    SceneObject* turned = &object;
    auto tween = std::make_unique<Tween>();
    tween->apply = [turned, start, nearTarget](double progress) {
        turned->SetLocalRotation(Slerp(start, nearTarget, static_cast<float>(progress)));
    };
    tween->finish = [turned, target] { turned->SetLocalRotation(target); };
    // The closures hold a raw pointer to the object; with the target set, KillTarget can end the
    // tween before that pointer dangles.
    tween->target = &object;
    tween->duration = durationSeconds;
    tween->ease = ease;
    return Add(std::move(tween));
}

TweenHandle TweenRunner::Add(std::unique_ptr<Tween> tween) {
    tween->id = ++_lastId;
    tween->elapsed = 0.0;
    tween->eligible = false;
    tween->dead = false;
    const TweenHandle handle(this, tween->id);
    _tweens.push_back(std::move(tween));
    return handle;
}

TweenRunner::Tween* TweenRunner::Find(std::uint64_t id) const {
    for (const auto& tween : _tweens) {
        if (tween->id == id && !tween->dead)
            return tween.get();
    }
    return nullptr;
}

bool TweenRunner::IsActive(const TweenHandle& handle) const {
    // Ids are unique only within one runner, so the runner has to match as well.
    return handle._runner == this && Find(handle._id) != nullptr;
}

void TweenRunner::Kill(const TweenHandle& handle) {
    if (handle._runner != this)
        return;
    // Only flagged, since the tween may be the one whose closure is running now.
    if (auto* tween = Find(handle._id))
        tween->dead = true;
    Compact();
}

void TweenRunner::KillTarget(const SceneObject& object) {
    for (auto& tween : _tweens) {
        if (tween->target == &object)
            tween->dead = true;
    }
    Compact();
}

std::size_t TweenRunner::Count() const {
    return static_cast<std::size_t>(std::count_if(_tweens.begin(), _tweens.end(),
                                                  [](const auto& tween) { return !tween->dead; }));
}

void TweenRunner::BeginFrame() {
    for (auto& tween : _tweens)
        tween->eligible = true;
}

void TweenRunner::Advance(double deltaSeconds) {
    const ScopedPass pass(_advancing, [this] { Compact(); });
    // Walked by index up to the old size, because a callback may add tweens and reallocate the
    // list.
    const std::size_t count = _tweens.size();
    for (std::size_t i = 0; i < count; ++i) {
        Tween& tween = *_tweens[i];
        if (tween.dead || !tween.eligible)
            continue;
        tween.elapsed += deltaSeconds;
        // With a duration of 0.5, an elapsed time of 0.4 plus a step of 0.2 goes straight to the
        // finish. A duration of zero or less finishes in the first step and never reaches the
        // division.
        if (tween.duration > 0.0 && tween.elapsed < tween.duration) {
            tween.apply(Evaluate(tween.ease, tween.elapsed / tween.duration));
            continue;
        }
        // The last step lands exactly on the end value, then the completion runs; a step
        // callback that killed the tween meanwhile keeps it from completing.
        tween.finish();
        if (tween.dead)
            continue;
        // Marked before the callback runs, so the callback already sees this tween as inactive.
        tween.dead = true;
        if (tween.onComplete) {
            const auto onComplete = std::move(tween.onComplete);
            onComplete();
        }
    }
}

void TweenRunner::Compact() {
    if (_advancing > 0)
        return;
    std::erase_if(_tweens, [](const auto& tween) { return tween->dead; });
}

}  // namespace nt
