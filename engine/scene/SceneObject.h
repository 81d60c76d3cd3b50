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

    // The object's name (for logs and tests).
    const std::string& Name() const { return _name; }
    // Renames the object.
    void SetName(std::string name) { _name = std::move(name); }
    // The scene the object belongs to.
    Scene& GetScene() const { return *_scene; }
    // The parent, or null for the root and for unattached template trees.
    SceneObject* Parent() const { return _parent; }
    // Number of direct children.
    std::size_t ChildCount() const { return _children.size(); }
    // The child at `index` in drawing order; throws std::out_of_range past the end.
    SceneObject& GetChild(std::size_t index) const { return *_children.at(index); }
    // Position among the parent's children (0 for the root).
    std::size_t SiblingIndex() const;
    // Moves the object to the end of its parent's children, so it draws above its siblings.
    void SetAsLastSibling();
    // Makes a new empty child as the last child; it is a plain object until filled.
    SceneObject& CreateChild(std::string name = {});
    // True when `other` is this object or one of its ancestors.
    bool IsSelfOrDescendantOf(const SceneObject& other) const;
    // True once Scene::Destroy was called on it or an ancestor (it goes at the end of the frame).
    bool IsDestroyPending() const;

    // ---- components ----

    // Creates a T(args...) on this object. In a running scene its Awake runs at once (or when
    // the template being instantiated is complete) and its Start before its next Update.
    template <typename T, typename... Args>
    T& AddComponent(Args&&... args);
    // The first component of type T (or derived from it) on this object, or null.
    template <typename T>
    T* GetComponent() const;
    // The first T on this object or its descendants, depth-first in child order, or null.
    template <typename T>
    T* GetComponentInChildren() const;
    // Number of components on this object.
    std::size_t ComponentCount() const { return _components.size(); }
    // The component at `index`, in the order they were added.
    Component& GetComponentAt(std::size_t index) const { return *_components.at(index); }

    // ---- transform (relative to the parent's pivot, rotation about z) ----

    // Position of the pivot in the parent's space, relative to the parent's pivot.
    Vector3 LocalPosition() const;
    // Sets the local position (the anchored position follows).
    void SetLocalPosition(Vector3 position);
    // Orientation relative to the parent.
    Quaternion LocalRotation() const { return _localRotation; }
    // Sets the orientation relative to the parent.
    void SetLocalRotation(Quaternion rotation) { _localRotation = rotation; }
    // Position of the pivot in world space.
    Vector3 Position() const;
    // Moves the pivot to a world position.
    void SetPosition(Vector3 position);
    // Orientation in world space.
    Quaternion Rotation() const;

    // ---- rectangular layout ----

    // The size, or with stretched anchors the growth beyond the anchor area.
    Vector2 Size() const { return _size; }
    // Sets the size (or stretch delta).
    void SetSize(Vector2 size) { _size = size; }
    // Sets both anchors to the same point.
    void SetAnchors(Vector2 anchor) { _anchorMin = _anchorMax = anchor; }
    // Sets the pivot; the anchored position is kept, so the rectangle moves around it.
    void SetPivot(Vector2 pivot) { _pivot = pivot; }
    // The pivot relative to the anchor reference point.
    Vector2 AnchoredPosition() const { return _anchoredPosition; }
    // Sets the anchored position.
    void SetAnchoredPosition(Vector2 position) { _anchoredPosition = position; }
    // Anchors over the whole parent, no growth, no offset: the rectangle fills the parent.
    void FillParent();
    // Width and height of the rectangle as laid out now.
    Vector2 RectSize() const;
    // Lower-left corner of the rectangle in its own space (relative to the pivot).
    Vector2 RectMin() const;
    // Corners in world space: lower-left, upper-left, upper-right, lower-right.
    std::array<Vector2, 4> WorldCorners() const;
    // Centre of the rectangle in world space.
    Vector2 WorldCenter() const;
    // True when a world point lies inside the rectangle (rotation taken into account).
    bool ContainsWorldPoint(Vector2 point) const;

  private:
    friend class Scene;

    SceneObject(Scene& scene, SceneObject* parent, std::string name);
    Component& Attach(std::unique_ptr<Component> component);
    // The parent's rectangle size and lower-left corner, in the parent's space.
    void ParentRect(Vector2& min, Vector2& size) const;
    Vector2 AnchorReference() const;

    Scene* _scene;
    SceneObject* _parent;
    std::string _name;
    std::vector<std::unique_ptr<SceneObject>> _children;
    std::vector<std::unique_ptr<Component>> _components;
    bool _destroyQueued = false;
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
