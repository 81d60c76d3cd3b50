#pragma once
// Templates (prefabs): functions that fill a fresh object with components and children.

#include <functional>

namespace nt {

class SceneObject;

// Fills the given new, empty object: its name, layout, components and child objects. An empty
// function is "no template". Scene::Instantiate runs it and then wakes the new components.
using Template = std::function<void(SceneObject& root)>;

}  // namespace nt
