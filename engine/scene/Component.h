#pragma once
// Base of every behaviour attached to a scene object.

#include <functional>
#include <optional>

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

    // False stops Update, drawing and pointer events of this component (the object stays).
    bool enabled = true;

    // The object this component is attached to.
    SceneObject& GetObject() const { return *_object; }
    // The scene of that object, the way to every service (input, audio, tweens, log, ...).
    Scene& GetScene() const;

    // The first component of type T on this component's object, or null.
    template <typename T>
    T* GetComponent() const;
    // The first T on this object or its descendants, depth-first in child order, or null.
    template <typename T>
    T* GetComponentInChildren() const;
    // Adds a new T to this component's object (see SceneObject::AddComponent).
    template <typename T, typename... Args>
    T& AddComponent(Args&&... args);

    // Starts a timed routine owned by this component; it stops when the object is destroyed.
    RoutineHandle StartRoutine(RoutineStep step);
    // Stops a routine; unknown or finished handles are ignored.
    void StopRoutine(RoutineHandle handle);

  protected:
    // Creation phase: runs before any Start of the scene's first frame.
    virtual void Awake() {}
    // Start phase: runs once before the first Update.
    virtual void Start() {}
    // Every frame.
    virtual void Update() {}
    // The object is being destroyed (at the end of the frame of the Destroy call).
    virtual void OnDestroy() {}
    // The object's rectangle changed size (canvas resize, stretched parent, size set by code).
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
