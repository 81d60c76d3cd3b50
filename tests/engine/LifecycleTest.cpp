// Life-cycle order of components: creation, start, update, deferred destruction.

#include "tests/engine/EngineFixture.h"

namespace nt::test {
namespace {

// Instantiates a template in its Start, as the tiles renderer makes its tile objects.
class Spawner : public Recorder {
  public:
    Spawner(Journal& journal, Template child) : Recorder(journal, "spawner"), _child(child) {}

  protected:
    // The base class notes "spawner:Start" first. The "made" entry follows Instantiate, so the
    // journal shows what happened inside that call and what came after it.
    void Start() override {
        Recorder::Start();
        SceneObject& made = GetScene().Instantiate(_child, GetObject());
        _journal.push_back(made.Name() + " made");
    }

  private:
    Template _child;
};

// Each phase goes through the whole tree, parents before their children, before the next phase
// begins. A Start can therefore rely on what other components set up in Awake.
TEST_F(EngineTest, AllAwakeBeforeAnyStartAndStartsBeforeFirstUpdate) {
    SceneObject& a = root().CreateChild("a");
    a.AddComponent<Recorder>(journal, "a");
    a.CreateChild("a1").AddComponent<Recorder>(journal, "a1");
    root().CreateChild("b").AddComponent<Recorder>(journal, "b");
    EXPECT_TRUE(journal.empty()) << "nothing wakes before the scene begins";

    Frame();
    EXPECT_EQ(journal, (Journal{"a:Awake", "a1:Awake", "b:Awake", "a:Start", "a1:Start", "b:Start",
                                "a:Update", "a1:Update", "b:Update"}));
}

TEST_F(EngineTest, InstantiatedTreeWakesWhenCompleteAndStartsBeforeItsFirstUpdate) {
    // The child reads its sibling component in Awake: it must find the whole tree built.
    Template tile = [this](SceneObject& object) {
        object.SetName("tile");
        object.AddComponent<Recorder>(journal, "tile");
        // Written after the tile's component is added but before the child exists. An Awake that
        // ran as soon as a component was added would appear ahead of this entry.
        journal.push_back("built");
        object.CreateChild("face").AddComponent<Recorder>(journal, "face");
    };
    root().CreateChild("host").AddComponent<Spawner>(journal, tile);

    Frame();
    // Both Awakes come before "tile made", so they run inside Instantiate. The new Starts come
    // after it but still ahead of the updates, so the new objects join the frame that created
    // them.
    EXPECT_EQ(journal, (Journal{"spawner:Awake", "spawner:Start", "built", "tile:Awake",
                                "face:Awake", "tile made", "tile:Start", "face:Start",
                                "spawner:Update", "tile:Update", "face:Update"}));
}

TEST_F(EngineTest, ComponentAddedDuringUpdateStartsInTheNextFrame) {
    // Begins the scene, because components added before the first frame would wait for it instead
    // of waking at once.
    Frame();
    SceneObject& late = root().CreateChild("late");
    late.AddComponent<Recorder>(journal, "late");
    // The component is added between two frames here: Awake has run by the time AddComponent
    // returns, and Start waits for the next frame.
    EXPECT_EQ(journal, (Journal{"late:Awake"})) << "a running scene wakes at once";
    Frame();
    EXPECT_EQ(journal, (Journal{"late:Awake", "late:Start", "late:Update"}));
}

TEST_F(EngineTest, FailingTemplateLeavesNothingBehind) {
    Frame();
    Template broken = [](SceneObject& object) {
        // Gives the failure something to clean up: the object and this child exist already when
        // the exception is thrown.
        object.CreateChild("half");
        throw std::runtime_error("broken template");
    };
    EXPECT_THROW(scene().Instantiate(broken, root()), std::runtime_error);
    EXPECT_EQ(root().ChildCount(), 0u);
    // A template with no function in it is refused with its own kind of exception.
    EXPECT_THROW(scene().Instantiate(Template{}, root()), std::invalid_argument);
}

TEST_F(EngineTest, DestroyWaitsForTheEndOfTheFrameAndRunsChildrenFirst) {
    SceneObject& parent = root().CreateChild("parent");
    parent.AddComponent<Recorder>(journal, "parent");
    parent.CreateChild("child").AddComponent<Recorder>(journal, "child");
    Frame();
    journal.clear();

    // Destroy marks the object and leaves it in the tree, so the references used in the next lines
    // are still valid. They must not be used after the frame.
    scene().Destroy(parent);
    scene().Destroy(parent.GetChild(0));  // queued twice through its parent: goes once
    EXPECT_EQ(root().ChildCount(), 1u) << "still there during the frame";
    EXPECT_TRUE(parent.GetChild(0).IsDestroyPending());
    Frame();
    // One entry for each object, although the child was queued both by itself and through its
    // parent.
    EXPECT_EQ(journal, (Journal{"child:OnDestroy", "parent:OnDestroy"}));
    EXPECT_EQ(root().ChildCount(), 0u);
    // The root cannot be destroyed; asking for it throws.
    EXPECT_THROW(scene().Destroy(root()), std::logic_error);
}

TEST_F(EngineTest, DestroyStopsOwnedRoutinesAndTargetTweensSilently) {
    SceneObject& doomed = root().CreateChild("doomed");
    Recorder& owner = doomed.AddComponent<Recorder>(journal, "owner");
    Frame();
    int steps = 0;
    // The routine returns a wait every time and would go on for good, so its end can come only
    // from the destruction of its owner.
    owner.StartRoutine([&steps]() -> std::optional<double> {
        ++steps;
        return 0.5;
    });
    bool completed = false;
    TweenHandle turn = scene().Tweens().LocalRotate(doomed, Quaternion::Euler(0, 0, 90), 1.0);
    turn.OnComplete([&completed] { completed = true; });

    scene().Destroy(doomed);
    Frame(0.01);
    // Thirty frames of 0.1 make 3 seconds, well beyond the routine's wait of 0.5 and the tween's
    // length of 1.0, so anything still alive would show itself.
    for (int i = 0; i < 30; ++i)
        Frame(0.1);
    EXPECT_EQ(steps, 1) << "only the step at the start ran";
    EXPECT_FALSE(turn.IsActive());
    // A tween whose target is destroyed is dropped without its completion callback, so code that
    // waits for that callback will not hear of it.
    EXPECT_FALSE(completed);
    EXPECT_EQ(scene().Routines().Count(), 0u);
}

TEST_F(EngineTest, DestroyingTheDraggedObjectEndsTheGestureSafely) {
    struct Dragged : Component, IBeginDragHandler, IDragHandler, IEndDragHandler {
        explicit Dragged(Journal& j) : journal(j) {}
        void OnBeginDrag(const PointerEventData&) override { journal.push_back("begin"); }
        void OnDrag(const PointerEventData&) override { journal.push_back("drag"); }
        void OnEndDrag(const PointerEventData&) override { journal.push_back("end"); }
        Journal& journal;
    };
    SceneObject& box = Box(root(), "box", {0, 0}, {100, 100});
    box.AddComponent<Dragged>(journal);
    Frame();
    null.events.Pointer(PointerEvent::Type::Down, {50, 50});
    // A move of 30 pixels is enough to begin a drag.
    null.events.Pointer(PointerEvent::Type::Move, {80, 50});
    FramesUntilInputDone();
    scene().Destroy(box);
    Frame();
    // The gesture goes on after its object has been destroyed. The rest of it must reach no
    // handler, which is why the journal has no "end".
    null.events.Pointer(PointerEvent::Type::Move, {90, 50});
    null.events.Pointer(PointerEvent::Type::Up, {90, 50});
    FramesUntilInputDone();
    EXPECT_EQ(journal, (Journal{"begin", "drag"}));
}

TEST_F(EngineTest, DisabledComponentIsNoLongerUpdated) {
    Recorder& recorder = root().CreateChild("inner").AddComponent<Recorder>(journal, "inner");
    Frame();
    EXPECT_EQ(journal, (Journal{"inner:Awake", "inner:Start", "inner:Update"}));
    recorder.enabled = false;
    Frame();
    // Still 1 from the first frame: the second one passed the component over.
    EXPECT_EQ(recorder.updates, 1);
}

TEST_F(EngineTest, ComponentLookupFindsDerivedTypesDepthFirst) {
    SceneObject& top = root().CreateChild("top");
    SceneObject& first = top.CreateChild("first");
    SceneObject& deep = first.CreateChild("deep");
    Image& deepImage = deep.AddComponent<Image>();
    Image& secondImage = top.CreateChild("second").AddComponent<Image>();
    // GetComponent looks at the object itself and not at its children.
    EXPECT_EQ(top.GetComponent<Image>(), nullptr);
    // The search finishes the branch of "first" before it turns to "second", so the deeper image
    // is found ahead of the shallower one.
    EXPECT_EQ(top.GetComponentInChildren<Image>(), &deepImage);
    EXPECT_EQ(top.GetChild(1).GetComponentInChildren<Image>(), &secondImage);
    EXPECT_EQ(deep.GetComponent<IDrawable>(), &deepImage) << "interfaces are found too";
}

TEST_F(EngineTest, UnattachedTreeCanBeInspectedWithoutWaking) {
    Frame();
    Template t = [this](SceneObject& object) {
        object.AddComponent<Recorder>(journal, "inspected");
        object.CreateChild("part").AddComponent<Image>();
    };
    // The caller owns the returned tree, which is not part of the scene.
    auto tree = scene().BuildUnattached(t);
    EXPECT_NE(tree->GetComponentInChildren<Image>(), nullptr);
    tree.reset();
    Frame();
    // Neither the building nor the release of the tree leaves an entry: components that were not
    // woken get no OnDestroy either.
    EXPECT_TRUE(journal.empty());
}

}  // namespace
}  // namespace nt::test
