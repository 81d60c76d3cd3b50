#include "engine/scene/Scene.h"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <string>

namespace nt {

namespace {

// Visits the objects under `object` (itself included) parent first, in child order. The
// children are listed before they are visited, so a visit may reorder or add them.
template <typename Object, typename Visit>
void ForEachObject(Object& object, const Visit& visit) {
    visit(object);
    std::vector<Object*> children;
    children.reserve(object.ChildCount());
    for (std::size_t i = 0; i < object.ChildCount(); ++i)
        children.push_back(&object.GetChild(i));
    for (Object* child : children)
        ForEachObject(*child, visit);
}

}  // namespace

Scene::Scene(Platform& platform)
    : _platform(platform),
      _routines(platform.clock),
      _textures(platform.renderer),
      _root(new SceneObject(*this, nullptr, "Root")),
      _pointer(*_root) {
    _root->SetPivot({0.0f, 0.0f});
    _root->SetAnchors({0.0f, 0.0f});
}

Scene::~Scene() {
    if (!_begun)
        return;
    // Components may still unsubscribe from each other here, so everything stays alive until
    // every OnDestroy has run.
    try {
        CallDestroy(*_root);
    } catch (const std::exception& failure) {
        _platform.log.Error(std::string("failure while closing the scene: ") + failure.what());
    } catch (...) {
        _platform.log.Error("unknown failure while closing the scene");
    }
}

bool Scene::IsLive(const SceneObject& object) const {
    const SceneObject* top = &object;
    while (top->Parent() != nullptr)
        top = top->Parent();
    return top == _root.get();
}

void Scene::OnComponentAdded(Component& component) {
    if (_begun && _buildDepth == 0 && IsLive(component.GetObject()))
        WakeComponent(component);
}

void Scene::WakeComponent(Component& component) {
    if (component._awake)
        return;
    component._awake = true;
    _pendingStarts.push_back(&component);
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
    if (_begun)
        return;
    _begun = true;
    Wake(*_root);
}

SceneObject& Scene::Instantiate(const Template& objectTemplate, SceneObject& parent) {
    if (!objectTemplate)
        throw std::invalid_argument("Instantiate: the template is empty");
    SceneObject& object = parent.CreateChild();
    ++_buildDepth;
    try {
        objectTemplate(object);
    } catch (...) {
        --_buildDepth;
        // Nothing of the half-built tree has woken, so it can go without OnDestroy.
        std::erase_if(parent._children,
                      [&object](const auto& child) { return child.get() == &object; });
        throw;
    }
    --_buildDepth;
    if (_begun && _buildDepth == 0 && IsLive(object))
        Wake(object);
    return object;
}

std::unique_ptr<SceneObject> Scene::BuildUnattached(const Template& objectTemplate) {
    std::unique_ptr<SceneObject> object(new SceneObject(*this, nullptr, {}));
    if (objectTemplate)
        objectTemplate(*object);
    return object;
}

void Scene::Destroy(SceneObject& object) {
    if (&object == _root.get())
        throw std::logic_error("Destroy: the root object cannot go");
    if (!IsLive(object))
        throw std::invalid_argument("Destroy: the object is not in the scene");
    if (object._destroyQueued)
        return;
    object._destroyQueued = true;
    _pendingDestroys.push_back(&object);
}

void Scene::BeginFrame(double now) {
    if (_requestedFrameAt && *_requestedFrameAt <= now)
        _requestedFrameAt.reset();
}

void Scene::RequestFrameIn(double seconds) {
    const double at = _platform.clock.NowSeconds() + std::max(0.0, seconds);
    if (!_requestedFrameAt || at < *_requestedFrameAt)
        _requestedFrameAt = at;
}

std::optional<double> Scene::RequestedFrameIn(double now) const {
    if (!_requestedFrameAt)
        return std::nullopt;
    return std::max(0.0, *_requestedFrameAt - now);
}

void Scene::RunStarts() {
    // Starts may add components, whose Starts join the end of the list and run in this pass.
    for (std::size_t i = 0; i < _pendingStarts.size(); ++i) {
        Component* component = _pendingStarts[i];
        component->_started = true;
        component->Start();
    }
    _pendingStarts.clear();
}

void Scene::RunUpdates() {
    std::vector<Component*> due;
    ForEachObject(*_root, [&due](SceneObject& object) {
        for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
            Component& component = object.GetComponentAt(i);
            if (component._started && component.enabled)
                due.push_back(&component);
        }
    });
    for (Component* component : due) {
        // An earlier Update may have switched this one off; destroyed ones live to the end.
        if (component->enabled)
            component->Update();
    }
}

void Scene::CallDestroy(SceneObject& object) {
    for (std::size_t i = 0; i < object.ChildCount(); ++i)
        CallDestroy(object.GetChild(i));
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        Component& component = object.GetComponentAt(i);
        if (component._awake)
            component.OnDestroy();
    }
}

void Scene::Forget(SceneObject& object) {
    ForEachObject(object, [this](SceneObject& each) {
        _tweens.KillTarget(each);
        for (std::size_t i = 0; i < each.ComponentCount(); ++i) {
            _routines.StopOwnedBy(&each.GetComponentAt(i));
        }
    });
    _pointer.Forget(object);
    std::erase_if(_pendingStarts, [&object](const Component* component) {
        return component->GetObject().IsSelfOrDescendantOf(object);
    });
    std::erase_if(_pendingDestroys, [&object](const SceneObject* queued) {
        return queued->IsSelfOrDescendantOf(object);
    });
}

void Scene::RunDestruction() {
    // OnDestroy may destroy more objects; they go in this same pass.
    while (!_pendingDestroys.empty()) {
        SceneObject& object = *_pendingDestroys.front();
        CallDestroy(object);
        Forget(object);
        auto& siblings = object._parent->_children;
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
        ForEachObject(*_root, [&changed](SceneObject& object) {
            const Vector2 size = object.RectSize();
            const bool seen = object._lastRectSize.has_value();
            if (seen && *object._lastRectSize == size)
                return;
            object._lastRectSize = size;
            if (!seen)
                return;
            changed = true;
            for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
                Component& component = object.GetComponentAt(i);
                if (component._awake)
                    component.OnRectSizeChanged();
            }
        });
        if (!changed)
            return;
    }
}

void Scene::CollectDraws(DrawList& out) const {
    ForEachObject(static_cast<const SceneObject&>(*_root), [&out](const SceneObject& object) {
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
    return !_pendingDestroys.empty() || !_pendingStarts.empty();
}

}  // namespace nt
