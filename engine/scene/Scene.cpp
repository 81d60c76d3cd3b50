#include "engine/scene/Scene.h"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <string>

namespace nt {

namespace {

// Visits the objects under `object` (itself included) parent first, in child order; with
// `activeOnly`, inactive objects and their subtrees are skipped. The children are listed
// before they are visited, so a visit may reorder or add them.
template <typename Object, typename Visit>
void ForEach(Object& object, bool activeOnly, const Visit& visit) {
    if (activeOnly && !object.ActiveSelf())
        return;
    visit(object);
    std::vector<Object*> children;
    children.reserve(object.ChildCount());
    for (std::size_t i = 0; i < object.ChildCount(); ++i)
        children.push_back(&object.GetChild(i));
    for (Object* child : children)
        ForEach(*child, activeOnly, visit);
}

template <typename Object, typename Visit>
void ForEachActive(Object& object, const Visit& visit) {
    ForEach(object, true, visit);
}

template <typename Visit>
void ForEachObject(SceneObject& object, const Visit& visit) {
    ForEach(object, false, visit);
}

}  // namespace

Scene::Scene(Platform& platform)
    : platform_(platform),
      routines_(platform.clock),
      textures_(platform.renderer),
      root_(new SceneObject(*this, nullptr, "Root")),
      pointer_(*root_) {
    root_->SetPivot({0.0f, 0.0f});
    root_->SetAnchors({0.0f, 0.0f});
    time_ = platform.clock.NowSeconds();
}

Scene::~Scene() {
    if (!begun_)
        return;
    // Components may still unsubscribe from each other here, so everything stays alive until
    // every OnDestroy has run.
    try {
        CallDestroy(*root_);
    } catch (const std::exception& failure) {
        platform_.log.Error(std::string("failure while closing the scene: ") + failure.what());
    } catch (...) {
        platform_.log.Error("unknown failure while closing the scene");
    }
}

bool Scene::IsLive(const SceneObject& object) const {
    const SceneObject* top = &object;
    while (top->Parent() != nullptr)
        top = top->Parent();
    return top == root_.get();
}

void Scene::OnComponentAdded(Component& component) {
    if (begun_ && buildDepth_ == 0 && IsLive(component.GetObject()))
        WakeComponent(component);
}

void Scene::WakeComponent(Component& component) {
    if (component.awake_)
        return;
    component.awake_ = true;
    pendingStarts_.push_back(&component);
    component.Awake();
}

void Scene::Wake(SceneObject& object) {
    ForEachObject(object, [this](SceneObject& each) {
        // Components added by an Awake wake themselves; the index loop just skips them.
        for (std::size_t i = 0; i < each.ComponentCount(); ++i) {
            WakeComponent(each.GetComponentAt(i));
        }
    });
}

void Scene::Begin() {
    if (begun_)
        return;
    begun_ = true;
    Wake(*root_);
}

SceneObject& Scene::Instantiate(const Template& objectTemplate, SceneObject& parent) {
    if (!objectTemplate)
        throw std::invalid_argument("Instantiate: the template is empty");
    SceneObject& object = parent.CreateChild();
    ++buildDepth_;
    try {
        objectTemplate(object);
    } catch (...) {
        --buildDepth_;
        // Nothing of the half-built tree has woken, so it can go without OnDestroy.
        std::erase_if(parent.children_,
                      [&object](const auto& child) { return child.get() == &object; });
        throw;
    }
    --buildDepth_;
    if (begun_ && buildDepth_ == 0 && IsLive(object))
        Wake(object);
    return object;
}

SceneObject& Scene::Instantiate(const Template& objectTemplate, SceneObject& parent,
                                Vector3 position, Quaternion orientation) {
    // The placement is set before the components wake, as their Awake may read it.
    ++buildDepth_;
    SceneObject* made = nullptr;
    try {
        made = &Instantiate(objectTemplate, parent);
    } catch (...) {
        --buildDepth_;
        throw;
    }
    --buildDepth_;
    made->SetPosition(position);
    made->SetRotation(orientation);
    if (begun_ && buildDepth_ == 0 && IsLive(*made))
        Wake(*made);
    return *made;
}

std::unique_ptr<SceneObject> Scene::BuildUnattached(const Template& objectTemplate) {
    std::unique_ptr<SceneObject> object(new SceneObject(*this, nullptr, {}));
    if (objectTemplate)
        objectTemplate(*object);
    return object;
}

void Scene::Destroy(SceneObject& object) {
    if (&object == root_.get())
        throw std::logic_error("Destroy: the root object cannot go");
    if (!IsLive(object))
        throw std::invalid_argument("Destroy: the object is not in the scene");
    if (object.destroyQueued_)
        return;
    object.destroyQueued_ = true;
    pendingDestroys_.push_back(&object);
}

void Scene::SetFrameTime(double now, double deltaSeconds) {
    time_ = now;
    deltaTime_ = deltaSeconds;
    if (requestedFrameAt_ && *requestedFrameAt_ <= now)
        requestedFrameAt_.reset();
}

void Scene::RequestFrameIn(double seconds) {
    const double at = platform_.clock.NowSeconds() + std::max(0.0, seconds);
    if (!requestedFrameAt_ || at < *requestedFrameAt_)
        requestedFrameAt_ = at;
}

std::optional<double> Scene::RequestedFrameIn(double now) const {
    if (!requestedFrameAt_)
        return std::nullopt;
    return std::max(0.0, *requestedFrameAt_ - now);
}

void Scene::RunStarts() {
    std::vector<Component*> waiting;
    // Starts may add components, whose Starts join the end of the list and run in this pass.
    for (std::size_t i = 0; i < pendingStarts_.size(); ++i) {
        Component* component = pendingStarts_[i];
        if (!component->GetObject().ActiveInHierarchy()) {
            waiting.push_back(component);
            continue;
        }
        component->started_ = true;
        component->Start();
    }
    pendingStarts_ = std::move(waiting);
}

void Scene::RunUpdates() {
    std::vector<Component*> due;
    ForEachActive(*root_, [&due](SceneObject& object) {
        for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
            Component& component = object.GetComponentAt(i);
            if (component.started_ && component.enabled)
                due.push_back(&component);
        }
    });
    for (Component* component : due) {
        // An earlier Update may have switched this one off; destroyed ones live to the end.
        if (component->enabled && component->GetObject().ActiveInHierarchy()) {
            component->Update();
        }
    }
}

void Scene::CallDestroy(SceneObject& object) {
    for (std::size_t i = 0; i < object.ChildCount(); ++i)
        CallDestroy(object.GetChild(i));
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        Component& component = object.GetComponentAt(i);
        if (component.awake_)
            component.OnDestroy();
    }
}

void Scene::Forget(SceneObject& object) {
    ForEachObject(object, [this](SceneObject& each) {
        tweens_.KillTarget(each);
        for (std::size_t i = 0; i < each.ComponentCount(); ++i) {
            routines_.StopOwnedBy(&each.GetComponentAt(i));
        }
    });
    pointer_.Forget(object);
    std::erase_if(pendingStarts_, [&object](const Component* component) {
        return component->GetObject().IsSelfOrDescendantOf(object);
    });
    std::erase_if(pendingDestroys_, [&object](const SceneObject* queued) {
        return queued->IsSelfOrDescendantOf(object);
    });
}

void Scene::RunDestruction() {
    // OnDestroy may destroy more objects; they go in this same pass.
    while (!pendingDestroys_.empty()) {
        SceneObject& object = *pendingDestroys_.front();
        CallDestroy(object);
        Forget(object);
        auto& siblings = object.parent_->children_;
        const auto it =
            std::find_if(siblings.begin(), siblings.end(),
                         [&object](const auto& child) { return child.get() == &object; });
        if (it != siblings.end())
            siblings.erase(it);
    }
}

void Scene::NotifyRectSizes() {
    // A handler that resizes something is seen in the next round; a few rounds settle any
    // layout the game builds, and a layout that never settles must not hang the frame.
    constexpr int kRounds = 4;
    for (int round = 0; round < kRounds; ++round) {
        bool changed = false;
        ForEachActive(*root_, [&changed](SceneObject& object) {
            const Vector2 size = object.RectSize();
            const bool seen = object.lastRectSize_.has_value();
            if (seen && *object.lastRectSize_ == size)
                return;
            object.lastRectSize_ = size;
            if (!seen)
                return;
            changed = true;
            for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
                Component& component = object.GetComponentAt(i);
                if (component.awake_)
                    component.OnRectSizeChanged();
            }
        });
        if (!changed)
            return;
    }
}

void Scene::CollectDraws(DrawList& out) const {
    ForEachActive(static_cast<const SceneObject&>(*root_), [&out](const SceneObject& object) {
        for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
            const Component& component = object.GetComponentAt(i);
            if (!component.enabled)
                continue;
            if (const auto* drawable = dynamic_cast<const IDrawable*>(&component)) {
                drawable->AppendDraws(out);
            }
        }
    });
}

bool Scene::HasPendingWork() const {
    if (!pendingDestroys_.empty())
        return true;
    return std::any_of(pendingStarts_.begin(), pendingStarts_.end(),
                       [](const Component* c) { return c->GetObject().ActiveInHierarchy(); });
}

}  // namespace nt
