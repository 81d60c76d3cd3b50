#pragma once
// Base of every behaviour attached to a scene object.

#include <functional>
#include <optional>
#include <string_view>

#include "engine/anim/Routines.h"

namespace nt {

class Scene;
class SceneObject;

// A behaviour living on one scene object. The scene calls, in this order: Awake once (when the
// scene starts, or at once when added to a running scene or instantiated), Start once before the
// component's first Update, Update every frame while the component is enabled, and OnDestroy
// once when the object is destroyed. The object is not known yet in the constructor; use Awake
// for anything that needs it.
class Component {
  public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    // False stops Update, drawing and pointer events of this component; the object stays.
    bool enabled = true;

    SceneObject& GetObject() const { return *_object; }
    // The way to every service: input, audio, tweens, log, ...
    Scene& GetScene() const;

    // The same as on this component's object (see SceneObject).
    template <typename T>
    T* GetComponent() const;
    template <typename T>
    T* GetComponentInChildren() const;
    template <typename T, typename... Args>
    T& AddComponent(Args&&... args);

    // The routine stops when this component's object is destroyed; stopping an unknown or
    // finished handle is ignored.
    RoutineHandle StartRoutine(RoutineStep step);
    void StopRoutine(RoutineHandle handle);

  protected:
    // For a collaborator the scene sets: true when `collaborator` is there; otherwise false, and
    // one error line names this object, the missing `field` and what goes `without` it, so
    // wiring left out of a scene is never a feature gone without a word. Call it at start.
    bool Wired(const void* collaborator, std::string_view field, std::string_view without) const;

    virtual void Awake() {}
    virtual void Start() {}
    virtual void Update() {}
    // Runs at the end of the frame of the Destroy call, while the whole subtree still exists.
    virtual void OnDestroy() {}
    // After a canvas resize, a stretched parent's change or a size set by code.
    virtual void OnRectSizeChanged() {}

  private:
    friend class Scene;
    friend class SceneObject;

    SceneObject* _object = nullptr;
    bool _awake = false;
    bool _started = false;
};

}  // namespace nt

// The templates above need the complete object type.
#include "engine/scene/SceneObject.h"
