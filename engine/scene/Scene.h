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
    // `platform` must outlive the scene.
    explicit Scene(Platform& platform);
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    // Runs OnDestroy for the whole tree, children first; failures there are logged, as a
    // destructor must not throw.
    ~Scene();

    // ---- tree ----

    // Its rectangle is the canvas, pivot at the lower-left corner.
    SceneObject& Root() { return *_root; }
    // Makes the template's tree as the last child of `parent`, keeping the placement the
    // template gives it, and wakes its components once the whole tree is built (when the scene
    // has begun).
    SceneObject& Instantiate(const Template& objectTemplate, SceneObject& parent);
    // Builds the template's tree outside the scene, for inspection: it is not drawn, its
    // components never wake and dropping it runs no OnDestroy.
    std::unique_ptr<SceneObject> BuildUnattached(const Template& objectTemplate);
    // The object and its subtree go at the end of the frame. The root cannot go.
    void Destroy(SceneObject& object);

    // ---- services ----

    InputState& Input() { return _input; }
    IAudio& Audio() { return _platform.audio; }
    TweenRunner& Tweens() { return _tweens; }
    RoutineRunner& Routines() { return _routines; }
    const TweenRunner& Tweens() const { return _tweens; }
    const RoutineRunner& Routines() const { return _routines; }
    ILog& Log() { return _platform.log; }
    IAppServices& App() { return _platform.app; }
    const IClock& Clock() const { return _platform.clock; }
    IKeyValueStore& Prefs() { return _platform.prefs; }
    IResources& Resources() { return _platform.resources; }
    TextureCache& Textures() { return _textures; }
    PointerDispatcher& Pointer() { return _pointer; }
    Vector2 CanvasSize() const { return _platform.renderer.CanvasSize(); }
    // Asks the frame loop for a frame within `seconds` even if nothing else happens, so that
    // a component polling something outside the scene (a clip's end) is not put to sleep.
    void RequestFrameIn(double seconds);
    Color clearColor{0, 0, 0, 1};

    // ---- frame loop (called by Engine, in this order) ----

    bool HasBegun() const { return _begun; }
    // Wakes every component of the tree, in tree order; the first frame calls it.
    void Begin();
    // Frame requests due by clock time `now` are met by this frame.
    void BeginFrame(double now);
    // Includes the Starts of components made by other Starts.
    void RunStarts();
    // Every started, enabled component, in tree order.
    void RunUpdates();
    void RunDestruction();
    void NotifyRectSizes();
    void CollectDraws(DrawList& out) const;
    // True when Starts or destructions wait for the next frame.
    bool HasPendingWork() const;
    // Seconds from `now` until a requested frame is due, or none.
    std::optional<double> RequestedFrameIn(double now) const;

  private:
    friend class SceneObject;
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
