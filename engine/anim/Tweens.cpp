#include "engine/anim/Tweens.h"

#include <algorithm>

#include "engine/anim/ScopedPass.h"
#include "engine/scene/Rotation.h"
#include "engine/scene/SceneObject.h"

namespace nt {

bool TweenHandle::IsActive() const {
    return runner_ != nullptr && runner_->IsActive(*this);
}

void TweenHandle::Kill() {
    if (runner_ != nullptr)
        runner_->Kill(*this);
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> callback) {
    if (runner_ != nullptr) {
        if (auto* tween = runner_->Find(id_))
            tween->onComplete = std::move(callback);
    }
    return *this;
}

TweenHandle& TweenHandle::SetEase(Ease ease) {
    if (runner_ != nullptr) {
        if (auto* tween = runner_->Find(id_))
            tween->ease = ease;
    }
    return *this;
}

TweenHandle& TweenHandle::SetTarget(SceneObject& target) {
    if (runner_ != nullptr) {
        if (auto* tween = runner_->Find(id_))
            tween->target = &target;
    }
    return *this;
}

TweenHandle TweenRunner::To(std::function<float()> getter, std::function<void(float)> setter,
                            float endValue, double durationSeconds, Ease ease) {
    const float start = getter();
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
    if (Quaternion::Dot(start, target) < 0.0f) {
        nearTarget = {-target.x, -target.y, -target.z, -target.w};
    }
    SceneObject* turned = &object;
    auto tween = std::make_unique<Tween>();
    tween->apply = [turned, start, nearTarget](double progress) {
        turned->SetLocalRotation(Slerp(start, nearTarget, static_cast<float>(progress)));
    };
    tween->finish = [turned, target] { turned->SetLocalRotation(target); };
    tween->target = &object;
    tween->duration = durationSeconds;
    tween->ease = ease;
    return Add(std::move(tween));
}

TweenHandle TweenRunner::LocalRotate(SceneObject& object, Vector3 eulerDegrees,
                                     double durationSeconds, Ease ease) {
    return LocalRotate(object, Quaternion::Euler(eulerDegrees.x, eulerDegrees.y, eulerDegrees.z),
                       durationSeconds, ease);
}

TweenHandle TweenRunner::Add(std::unique_ptr<Tween> tween) {
    tween->id = ++lastId_;
    tween->elapsed = 0.0;
    tween->eligible = false;
    tween->dead = false;
    const TweenHandle handle(this, tween->id);
    tweens_.push_back(std::move(tween));
    return handle;
}

TweenRunner::Tween* TweenRunner::Find(std::uint64_t id) const {
    for (const auto& tween : tweens_) {
        if (tween->id == id && !tween->dead)
            return tween.get();
    }
    return nullptr;
}

bool TweenRunner::IsActive(const TweenHandle& handle) const {
    return handle.runner_ == this && Find(handle.id_) != nullptr;
}

void TweenRunner::Kill(const TweenHandle& handle) {
    if (handle.runner_ != this)
        return;
    if (auto* tween = Find(handle.id_))
        tween->dead = true;
    Compact();
}

void TweenRunner::KillTarget(const SceneObject& object) {
    for (auto& tween : tweens_) {
        if (tween->target == &object)
            tween->dead = true;
    }
    Compact();
}

std::size_t TweenRunner::Count() const {
    return static_cast<std::size_t>(std::count_if(tweens_.begin(), tweens_.end(),
                                                  [](const auto& tween) { return !tween->dead; }));
}

void TweenRunner::BeginFrame() {
    for (auto& tween : tweens_)
        tween->eligible = true;
}

void TweenRunner::Advance(double deltaSeconds) {
    const ScopedPass pass(advancing_, [this] { Compact(); });
    const std::size_t count = tweens_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Tween& tween = *tweens_[i];
        if (tween.dead || !tween.eligible)
            continue;
        tween.elapsed += deltaSeconds;
        if (tween.duration > 0.0 && tween.elapsed < tween.duration) {
            tween.apply(Evaluate(tween.ease, tween.elapsed / tween.duration));
            continue;
        }
        // The last step lands exactly on the end value, then the completion runs; a step
        // callback that killed the tween meanwhile keeps it from completing.
        tween.finish();
        if (tween.dead)
            continue;
        tween.dead = true;
        if (tween.onComplete) {
            const auto onComplete = std::move(tween.onComplete);
            onComplete();
        }
    }
}

void TweenRunner::Compact() {
    if (advancing_ > 0)
        return;
    std::erase_if(tweens_, [](const auto& tween) { return tween->dead; });
}

}  // namespace nt
