#pragma once
// The scene: the object tree, the components' life cycle and the services they reach.

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

#include "base/Color.h"
#include "engine/anim/Routines.h"
#include "engine/anim/Tweens.h"
#include "engine/input/InputState.h"
#include "engine/input/PointerDispatcher.h"
#include "engine/platform/Platform.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "engine/ui/Drawable.h"
#include "engine/ui/TextureCache.h"

namespace nt {

// Owns the tree under Root() and runs the life cycle of its components. Every service a
// component needs is reached from here, so there are no globals.
//
// Life cycle: when the scene begins (the first frame), every component's Awake runs in tree
// order, then every Start, before the first Update. Later, an added component or an
// instantiated tree gets Awake at once and Start before its next Update. Destroy takes effect at
// the end of the frame: OnDestroy runs children first (a child's components before its parent's),
// all while the whole subtree still exists, then the subtree is removed.
class Scene {
  public:
    // Services come from `platform`, which must outlive the scene.
    explicit Scene(Platform& platform);
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    // Runs OnDestroy for the whole tree (children first); failures there are logged.
    ~Scene();

    // ---- tree ----

    // The root object; its rectangle is the canvas, pivot at the lower-left corner.
    SceneObject& Root() { return *_root; }
    // Makes the template's tree as the last child of `parent`, keeping the placement the
    // template gives it, and wakes its components (when the scene has begun).
    SceneObject& Instantiate(const Template& objectTemplate, SceneObject& parent);
    // Builds the template's tree outside the scene, for inspection: it is not drawn, its
    // components never wake and dropping it runs no OnDestroy.
    std::unique_ptr<SceneObject> BuildUnattached(const Template& objectTemplate);
    // Destroys the object and its subtree at the end of the frame. The root cannot go.
    void Destroy(SceneObject& object);

    // ---- services ----

    // Pointer and key state of this frame.
    InputState& Input() { return _input; }
    // The mixer.
    IAudio& Audio() { return _platform.audio; }
    // Number and orientation tweens.
    TweenRunner& Tweens() { return _tweens; }
    // Timed routines.
    RoutineRunner& Routines() { return _routines; }
    // Read-only views of the two runners, for the frame loop's scheduling.
    const TweenRunner& Tweens() const { return _tweens; }
    // See above.
    const RoutineRunner& Routines() const { return _routines; }
    // The log.
    ILog& Log() { return _platform.log; }
    // Quit, open a web address, development flag.
    IAppServices& App() { return _platform.app; }
    // Packaged read-only resources.
    IResources& Resources() { return _platform.resources; }
    // Pictures by path.
    TextureCache& Textures() { return _textures; }
    // The pointer gesture tracker (drag threshold, hit tests).
    PointerDispatcher& Pointer() { return _pointer; }
    // Size of the canvas, the root's rectangle.
    Vector2 CanvasSize() const { return _platform.renderer.CanvasSize(); }
    // Asks the frame loop for a frame within `seconds` even if nothing else happens.
    void RequestFrameIn(double seconds);
    // The colour the canvas is cleared to.
    Color clearColor{0, 0, 0, 1};

    // ---- frame loop (called by Engine, in this order) ----

    // True once Begin has run.
    bool HasBegun() const { return _begun; }
    // Wakes every component of the tree, in tree order; the first frame calls it.
    void Begin();
    // Starts the frame at clock time `now`: frame requests due by then are met.
    void SetFrameTime(double now);
    // Runs the pending Starts, including those of components made by other Starts.
    void RunStarts();
    // Calls Update on every started, enabled component, in tree order.
    void RunUpdates();
    // Carries out the pending Destroy calls.
    void RunDestruction();
    // Calls OnRectSizeChanged where an object's rectangle changed size.
    void NotifyRectSizes();
    // Appends the drawing commands of the tree in drawing order.
    void CollectDraws(DrawList& out) const;
    // True when Starts or destructions wait for the next frame.
    bool HasPendingWork() const;
    // Seconds from `now` until a requested frame is due, or none; cleared by SetFrameTime.
    std::optional<double> RequestedFrameIn(double now) const;

  private:
    friend class SceneObject;
    // A component was attached to `object`.
    void OnComponentAdded(Component& component);
    void Wake(SceneObject& object);
    void WakeComponent(Component& component);
    bool IsLive(const SceneObject& object) const;
    void CallDestroy(SceneObject& object);
    void Forget(SceneObject& object);

    Platform& _platform;
    TweenRunner _tweens;
    RoutineRunner _routines;
    InputState _input;
    TextureCache _textures;
    std::unique_ptr<SceneObject> _root;
    PointerDispatcher _pointer;
    std::vector<Component*> _pendingStarts;
    std::vector<SceneObject*> _pendingDestroys;
    std::optional<double> _requestedFrameAt;
    int _buildDepth = 0;
    bool _begun = false;
};

}  // namespace nt
