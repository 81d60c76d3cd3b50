/*
 * Computes layout and transforms on demand by walking up the parent chain, so a parent's change
 * shows in its children at the next query. Sizes come down from the canvas, and anchors and pivot
 * turn the parent's rectangle into a reference point. That point plus the anchored position is the
 * local position, which the parent's rotation and position carry into world space. Objects own
 * their children and components, and the scene is told of each attached component so that it can
 * wake it.
 */
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Rotation.h"
#include "engine/scene/Scene.h"

namespace nt {

namespace {

// Each axis has its own weight, which lets a pivot serve as `t`.
Vector2 Lerp(Vector2 a, Vector2 b, Vector2 t) {
    return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y};
}

Vector2 Scale(Vector2 a, Vector2 b) {
    return {a.x * b.x, a.y * b.y};
}

Vector3 Turn(const Quaternion& q, Vector2 v) {
    return q.Rotate(Vector3{v.x, v.y, 0.0f});
}

}  // namespace

SceneObject::SceneObject(Scene& scene, SceneObject* parent, std::string name)
    : _scene(&scene), _parent(parent), _name(std::move(name)) {}

SceneObject::~SceneObject() = default;

std::size_t SceneObject::SiblingIndex() const {
    if (_parent == nullptr)
        return 0;
    const auto& siblings = _parent->_children;
    for (std::size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == this)
            return i;
    }
    return 0;
}

void SceneObject::SetAsLastSibling() {
    if (_parent == nullptr)
        return;
    auto& siblings = _parent->_children;
    const auto it = std::find_if(siblings.begin(), siblings.end(),
                                 [this](const auto& child) { return child.get() == this; });
    // Shifts the later siblings down one place and keeps their order: moving A in A, B, C gives B,
    // C, A.
    if (it != siblings.end())
        std::rotate(it, it + 1, siblings.end());
}

SceneObject& SceneObject::CreateChild(std::string name) {
    // The constructor is private so that every object is owned by a parent or the scene.
    _children.push_back(
        std::unique_ptr<SceneObject>(new SceneObject(*_scene, this, std::move(name))));
    return *_children.back();
}

bool SceneObject::IsSelfOrDescendantOf(const SceneObject& other) const {
    for (const SceneObject* object = this; object != nullptr; object = object->_parent) {
        if (object == &other)
            return true;
    }
    return false;
}

// Only the object passed to Destroy carries the flag, so its descendants find it by walking up.
bool SceneObject::IsDestroyPending() const {
    for (const SceneObject* object = this; object != nullptr; object = object->_parent) {
        if (object->_destroyQueued)
            return true;
    }
    return false;
}

Component& SceneObject::Attach(std::unique_ptr<Component> component) {
    // Must be set before the scene is told, which reads the component's object and may run its
    // Awake at once.
    component->_object = this;
    _components.push_back(std::move(component));
    // An Awake may add components and reallocate the vector, but the component itself stays put,
    // so this reference holds.
    Component& added = *_components.back();
    _scene->OnComponentAdded(added);
    return added;
}

void SceneObject::ParentRect(Vector2& min, Vector2& size) const {
    // Without a parent the reference point is zero, so the local position equals the anchored one.
    if (_parent == nullptr) {
        min = {};
        size = {};
        return;
    }
    size = _parent->RectSize();
    min = _parent->RectMin();
}

Vector2 SceneObject::AnchorReference() const {
    Vector2 parentMin;
    Vector2 parentSize;
    ParentRect(parentMin, parentSize);
    // With anchors 0 and 1 and pivot 0.5, the anchor is 0.5; in a parent 200 wide whose left edge
    // is at -100, the reference is -100 + 0.5 * 200 = 0.
    const Vector2 anchor = Lerp(_anchorMin, _anchorMax, _pivot);
    return parentMin + Scale(anchor, parentSize);
}

Vector3 SceneObject::LocalPosition() const {
    const Vector2 p = AnchorReference() + _anchoredPosition;
    return {p.x, p.y, _z};
}

void SceneObject::SetLocalPosition(Vector3 position) {
    // Undoes LocalPosition, so the result depends on the parent's present size: a later resize
    // moves the object with its anchors.
    _anchoredPosition = position.XY() - AnchorReference();
    _z = position.z;
}

Vector3 SceneObject::Position() const {
    if (_parent == nullptr)
        return LocalPosition();
    return _parent->Position() + _parent->Rotation().Rotate(LocalPosition());
}

void SceneObject::SetPosition(Vector3 position) {
    if (_parent == nullptr) {
        SetLocalPosition(position);
        return;
    }
    // Takes off the parent's position first, then its rotation, the reverse of Position.
    SetLocalPosition(Inverse(_parent->Rotation()).Rotate(position - _parent->Position()));
}

Quaternion SceneObject::Rotation() const {
    if (_parent == nullptr)
        return _localRotation;
    return _parent->Rotation() * _localRotation;
}

void SceneObject::FillParent() {
    _anchorMin = {0.0f, 0.0f};
    _anchorMax = {1.0f, 1.0f};
    _size = {};
    _anchoredPosition = {};
}

Vector2 SceneObject::RectSize() const {
    // The root is the canvas; an unattached tree lays out as if on an empty parent.
    if (_parent == nullptr)
        return this == &_scene->Root() ? _scene->CanvasSize() : _size;
    const Vector2 parentSize = _parent->RectSize();
    // Anchors 0 to 1 in a parent 200 wide with a size of -20 give 180; equal anchors leave just
    // the size.
    return Scale(_anchorMax - _anchorMin, parentSize) + _size;
}

Vector2 SceneObject::RectMin() const {
    const Vector2 size = RectSize();
    return {-_pivot.x * size.x, -_pivot.y * size.y};
}

std::array<Vector2, 4> SceneObject::WorldCorners() const {
    const Vector2 min = RectMin();
    const Vector2 max = min + RectSize();
    const Vector3 origin = Position();
    const Quaternion rotation = Rotation();
    const std::array<Vector2, 4> local{min, Vector2{min.x, max.y}, max, Vector2{max.x, min.y}};
    std::array<Vector2, 4> world;
    for (std::size_t i = 0; i < local.size(); ++i) {
        world[i] = (origin + Turn(rotation, local[i])).XY();
    }
    return world;
}

Vector2 SceneObject::WorldCenter() const {
    const Vector2 size = RectSize();
    // A pivot of 0 on a width of 100 puts the center 50 to the right of the pivot.
    const Vector2 offset{(0.5f - _pivot.x) * size.x, (0.5f - _pivot.y) * size.y};
    return (Position() + Turn(Rotation(), offset)).XY();
}

bool SceneObject::ContainsWorldPoint(Vector2 point) const {
    const Vector3 world{point.x, point.y, 0.0f};
    // Turning the point into the object's own space lets a rotated rectangle be tested with plain
    // comparisons, edges included.
    const Vector3 local = Inverse(Rotation()).Rotate(world - Position());
    const Vector2 min = RectMin();
    const Vector2 max = min + RectSize();
    return local.x >= min.x && local.x <= max.x && local.y >= min.y && local.y <= max.y;
}

}  // namespace nt
