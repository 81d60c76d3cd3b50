#pragma once
// An object of the scene tree: name, children, transform and rectangular layout.

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "base/Quaternion.h"
#include "base/Vector.h"
#include "engine/scene/Component.h"

namespace nt {

class Scene;

// One node of the scene. World units are canvas pixels, origin lower-left, y up.
//
// Layout follows the usual UI rectangle model: the rectangle's anchors are fractions of the
// parent's rectangle; with both anchors equal, `size` is the rectangle's size, otherwise the
// rectangle spans the anchor area grown by `size`. The pivot is a fraction of the own rectangle
// and is the point the object's position, rotation and anchored position refer to; the anchored
// position is the pivot relative to the anchor reference point. The root's rectangle is the
// canvas with its pivot at the lower-left corner. Objects are created through their parent
// (CreateChild) or by Scene::Instantiate and are owned by their parent.
class SceneObject {
  public:
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;
    ~SceneObject();

    // ---- identity and tree ----

    // For logs and tests.
    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    Scene& GetScene() const { return *_scene; }
    // Null for the root and for unattached template trees.
    SceneObject* Parent() const { return _parent; }
    std::size_t ChildCount() const { return _children.size(); }
    // Children are in drawing order; throws std::out_of_range past the end.
    SceneObject& GetChild(std::size_t index) const { return *_children.at(index); }
    // 0 for the root.
    std::size_t SiblingIndex() const;
    // Draws the object above its siblings.
    void SetAsLastSibling();
    // A plain object, the last child, until filled.
    SceneObject& CreateChild(std::string name = {});
    bool IsSelfOrDescendantOf(const SceneObject& other) const;
    // True once Scene::Destroy was called on it or an ancestor; it goes at the end of the frame.
    bool IsDestroyPending() const;

    // ---- components ----

    // In a running scene the new component's Awake runs at once (or when the template being
    // instantiated is complete) and its Start before its next Update.
    template <typename T, typename... Args>
    T& AddComponent(Args&&... args);
    // T may be a base class or an interface of the component. The lookup into children goes
    // depth-first in child order.
    template <typename T>
    T* GetComponent() const;
    template <typename T>
    T* GetComponentInChildren() const;
    // Components are in the order they were added.
    std::size_t ComponentCount() const { return _components.size(); }
    Component& GetComponentAt(std::size_t index) const { return *_components.at(index); }

    // ---- transform: positions of the pivot, local ones relative to the parent's pivot;
    // rotations about z ----

    Vector3 LocalPosition() const;
    // The anchored position follows.
    void SetLocalPosition(Vector3 position);
    Quaternion LocalRotation() const { return _localRotation; }
    void SetLocalRotation(Quaternion rotation) { _localRotation = rotation; }
    Vector3 Position() const;
    void SetPosition(Vector3 position);
    Quaternion Rotation() const;

    // ---- rectangular layout ----

    // The size, or with stretched anchors the growth beyond the anchor area.
    Vector2 Size() const { return _size; }
    void SetSize(Vector2 size) { _size = size; }
    void SetAnchors(Vector2 anchor) { _anchorMin = _anchorMax = anchor; }
    // The anchored position is kept, so the rectangle moves around the pivot.
    void SetPivot(Vector2 pivot) { _pivot = pivot; }
    Vector2 AnchoredPosition() const { return _anchoredPosition; }
    void SetAnchoredPosition(Vector2 position) { _anchoredPosition = position; }
    // Anchors over the whole parent, no growth, no offset.
    void FillParent();
    // Width and height as laid out now.
    Vector2 RectSize() const;
    // Lower-left corner relative to the pivot.
    Vector2 RectMin() const;
    // Lower-left, upper-left, upper-right, lower-right.
    std::array<Vector2, 4> WorldCorners() const;
    Vector2 WorldCenter() const;
    // Rotation taken into account.
    bool ContainsWorldPoint(Vector2 point) const;

  private:
    friend class Scene;

    SceneObject(Scene& scene, SceneObject* parent, std::string name);
    Component& Attach(std::unique_ptr<Component> component);
    // In the parent's space.
    void ParentRect(Vector2& min, Vector2& size) const;
    Vector2 AnchorReference() const;

    Scene* _scene;
    SceneObject* _parent;
    std::string _name;
    std::vector<std::unique_ptr<SceneObject>> _children;
    std::vector<std::unique_ptr<Component>> _components;
    bool _destroyQueued = false;
    // The size the scene last saw, so that only changes are told; none before the first look.
    std::optional<Vector2> _lastRectSize;

    Vector2 _anchoredPosition;
    float _z = 0.0f;
    Quaternion _localRotation;
    Vector2 _size;
    Vector2 _anchorMin{0.5f, 0.5f};
    Vector2 _anchorMax{0.5f, 0.5f};
    Vector2 _pivot{0.5f, 0.5f};
};

template <typename T, typename... Args>
T& SceneObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from nt::Component");
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& added = *component;
    Attach(std::move(component));
    return added;
}

template <typename T>
T* SceneObject::GetComponent() const {
    for (const auto& component : _components) {
        if (auto* found = dynamic_cast<T*>(component.get()))
            return found;
    }
    return nullptr;
}

template <typename T>
T* SceneObject::GetComponentInChildren() const {
    if (T* own = GetComponent<T>())
        return own;
    for (const auto& child : _children) {
        if (T* found = child->GetComponentInChildren<T>())
            return found;
    }
    return nullptr;
}

template <typename T>
T* Component::GetComponent() const {
    return _object->GetComponent<T>();
}

template <typename T>
T* Component::GetComponentInChildren() const {
    return _object->GetComponentInChildren<T>();
}

template <typename T, typename... Args>
T& Component::AddComponent(Args&&... args) {
    return _object->AddComponent<T>(std::forward<Args>(args)...);
}

}  // namespace nt
