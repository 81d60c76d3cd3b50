#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Rotation.h"
#include "engine/scene/Scene.h"

namespace nt {

namespace {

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
    : scene_(&scene), parent_(parent), name_(std::move(name)) {}

SceneObject::~SceneObject() = default;

std::size_t SceneObject::SiblingIndex() const {
    if (parent_ == nullptr)
        return 0;
    const auto& siblings = parent_->children_;
    for (std::size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == this)
            return i;
    }
    return 0;
}

void SceneObject::SetAsLastSibling() {
    if (parent_ == nullptr)
        return;
    auto& siblings = parent_->children_;
    const auto it = std::find_if(siblings.begin(), siblings.end(),
                                 [this](const auto& child) { return child.get() == this; });
    if (it != siblings.end())
        std::rotate(it, it + 1, siblings.end());
}

SceneObject& SceneObject::CreateChild(std::string name) {
    // The constructor is private so that every object is owned by a parent or the scene.
    children_.push_back(
        std::unique_ptr<SceneObject>(new SceneObject(*scene_, this, std::move(name))));
    return *children_.back();
}

bool SceneObject::IsSelfOrDescendantOf(const SceneObject& other) const {
    for (const SceneObject* object = this; object != nullptr; object = object->parent_) {
        if (object == &other)
            return true;
    }
    return false;
}

bool SceneObject::IsDestroyPending() const {
    for (const SceneObject* object = this; object != nullptr; object = object->parent_) {
        if (object->destroyQueued_)
            return true;
    }
    return false;
}

bool SceneObject::ActiveInHierarchy() const {
    for (const SceneObject* object = this; object != nullptr; object = object->parent_) {
        if (!object->activeSelf_)
            return false;
    }
    return true;
}

Component& SceneObject::Attach(std::unique_ptr<Component> component) {
    component->object_ = this;
    components_.push_back(std::move(component));
    Component& added = *components_.back();
    scene_->OnComponentAdded(added);
    return added;
}

void SceneObject::ParentRect(Vector2& min, Vector2& size) const {
    if (parent_ == nullptr) {
        min = {};
        size = {};
        return;
    }
    size = parent_->RectSize();
    min = parent_->RectMin();
}

Vector2 SceneObject::AnchorReference() const {
    Vector2 parentMin;
    Vector2 parentSize;
    ParentRect(parentMin, parentSize);
    const Vector2 anchor = Lerp(anchorMin_, anchorMax_, pivot_);
    return parentMin + Scale(anchor, parentSize);
}

Vector3 SceneObject::LocalPosition() const {
    const Vector2 p = AnchorReference() + anchoredPosition_;
    return {p.x, p.y, z_};
}

void SceneObject::SetLocalPosition(Vector3 position) {
    anchoredPosition_ = position.XY() - AnchorReference();
    z_ = position.z;
}

Vector3 SceneObject::Position() const {
    if (parent_ == nullptr)
        return LocalPosition();
    return parent_->Position() + parent_->Rotation().Rotate(LocalPosition());
}

void SceneObject::SetPosition(Vector3 position) {
    if (parent_ == nullptr) {
        SetLocalPosition(position);
        return;
    }
    SetLocalPosition(Inverse(parent_->Rotation()).Rotate(position - parent_->Position()));
}

Quaternion SceneObject::Rotation() const {
    if (parent_ == nullptr)
        return localRotation_;
    return parent_->Rotation() * localRotation_;
}

void SceneObject::SetRotation(Quaternion rotation) {
    localRotation_ = parent_ == nullptr ? rotation : Inverse(parent_->Rotation()) * rotation;
}

void SceneObject::FillParent() {
    anchorMin_ = {0.0f, 0.0f};
    anchorMax_ = {1.0f, 1.0f};
    size_ = {};
    anchoredPosition_ = {};
}

Vector2 SceneObject::RectSize() const {
    // The root is the canvas; an unattached tree lays out as if on an empty parent.
    if (parent_ == nullptr)
        return this == &scene_->Root() ? scene_->CanvasSize() : size_;
    const Vector2 parentSize = parent_->RectSize();
    return Scale(anchorMax_ - anchorMin_, parentSize) + size_;
}

Vector2 SceneObject::RectMin() const {
    const Vector2 size = RectSize();
    return {-pivot_.x * size.x, -pivot_.y * size.y};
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
    const Vector2 offset{(0.5f - pivot_.x) * size.x, (0.5f - pivot_.y) * size.y};
    return (Position() + Turn(Rotation(), offset)).XY();
}

bool SceneObject::ContainsWorldPoint(Vector2 point) const {
    const Vector3 world{point.x, point.y, 0.0f};
    const Vector3 local = Inverse(Rotation()).Rotate(world - Position());
    const Vector2 min = RectMin();
    const Vector2 max = min + RectSize();
    return local.x >= min.x && local.x <= max.x && local.y >= min.y && local.y <= max.y;
}

}  // namespace nt
