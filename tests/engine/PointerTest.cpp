// Pointer input: hit tests, clicks, drags and drops, delivered to handler components.

#include "tests/engine/EngineFixture.h"

namespace nt::test {
namespace {

// Reports every pointer event it receives as "name:Event".
class Handlers : public Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IDropHandler,
                 public IEndDragHandler {
  public:
    // The journal is held by reference and shared by all handlers of a test, so it records the
    // order of events across objects.
    Handlers(Journal& journal, std::string name) : _journal(journal), _name(std::move(name)) {}
    void OnPointerDown(const PointerEventData&) override { Note("Down"); }
    void OnPointerUp(const PointerEventData&) override { Note("Up"); }
    void OnPointerClick(const PointerEventData&) override { Note("Click"); }
    void OnBeginDrag(const PointerEventData&) override { Note("BeginDrag"); }
    void OnDrag(const PointerEventData& data) override {
        // This entry is in no expected journal, so a drag event whose data does not say "dragging"
        // fails the test that compares it.
        if (!data.dragging)
            Note("DragWithoutDragging");
        if (!_dragged)
            Note("Drag");  // the moves of one drag are noted once
        _dragged = true;
    }
    void OnDrop(const PointerEventData& data) override {
        // Names the object that is being dragged, not the one receiving the drop. That is the
        // holder with the handler, such as "low-holder", and not the box that was hit.
        Note("Drop(" + (data.pointerDrag != nullptr ? data.pointerDrag->Name() : "?") + ")");
    }
    void OnEndDrag(const PointerEventData&) override {
        Note("EndDrag");
        // Lets the next drag be noted again when one object is dragged more than once.
        _dragged = false;
    }

  private:
    void Note(const std::string& what) { _journal.push_back(_name + ":" + what); }
    Journal& _journal;
    std::string _name;
    bool _dragged = false;
};

// Three overlapping boxes: "low" [0,200)², "high" [100,300)² drawn above it, and "back" far
// away; each with a handler on a parent object so delivery has to walk up.
class PointerTest : public EngineTest {
  protected:
    void SetUp() override {
        for (const auto& [name, min] :
             {std::pair{"low", Vector2{0, 0}}, std::pair{"high", Vector2{100, 100}},
              std::pair{"back", Vector2{500, 0}}}) {
            SceneObject& holder = root().CreateChild(std::string(name) + "-holder");
            // With the holder's anchors and pivot in the canvas corner, the boxes' minimum points
            // can be read as canvas coordinates.
            holder.SetAnchors({0, 0});
            holder.SetPivot({0, 0});
            holder.AddComponent<Handlers>(journal, name);
            Box(holder, name, min, {200, 200});
        }
        Frame();
    }
    // The index is the current place among the siblings. It starts as low 0, high 1, back 2 and
    // shifts when a holder is moved to the end.
    SceneObject& Holder(int index) { return root().GetChild(static_cast<std::size_t>(index)); }
    SceneObject* HitAt(Vector2 p) { return scene().Pointer().Raycast(p); }
    std::string HitName(Vector2 p) {
        SceneObject* hit = HitAt(p);
        return hit == nullptr ? "none" : hit->Name();
    }
    // A press and its release are handled in separate frames, so one frame is not enough to
    // deliver a whole gesture.
    void Run() { FramesUntilInputDone(); }
};

TEST_F(PointerTest, TopmostInDrawingOrderWinsAndIgnoresHiddenOrPassThroughImages) {
    // The point (150, 150) lies in both "low" and "high", and the one drawn later gets the hit.
    EXPECT_EQ(HitName({150, 150}), "high");
    EXPECT_EQ(HitName({50, 50}), "low");
    // x = 450 lies in the gap between "high", which ends at 300, and "back", which begins at 500.
    EXPECT_EQ(HitName({450, 50}), "none");

    Holder(0).SetAsLastSibling();  // "low" now draws above "high"
    EXPECT_EQ(HitName({150, 150}), "low");

    // The order is now high, back, low, so "low" is found at index 2.
    SceneObject& low = Holder(2).GetChild(0);
    // The image is still drawn, but hits pass through it to the box below.
    low.GetComponent<Image>()->raycastTarget = false;
    EXPECT_EQ(HitName({150, 150}), "high");
    low.GetComponent<Image>()->raycastTarget = true;
    low.GetComponent<Image>()->enabled = false;
    EXPECT_EQ(HitName({150, 150}), "high") << "a hidden image takes no hits";
}

TEST_F(PointerTest, HitTestFollowsRotation) {
    SceneObject& back = Holder(2).GetChild(0);
    // The pivot is moved to the centre first, so that the bar later turns in place.
    back.SetPivot({0.5f, 0.5f});
    back.SetAnchoredPosition({600, 100});
    back.SetSize({200, 20});  // a bar from x 500 to 700 at y 100
    EXPECT_EQ(HitName({690, 100}), "back");
    back.SetLocalRotation(Quaternion::Euler(0, 0, 90));  // now upright through (600, 100)
    // The upright bar covers x from 590 to 610 and y from 0 to 200, which leaves out (690, 100)
    // and takes in (600, 190).
    EXPECT_EQ(HitName({690, 100}), "none");
    EXPECT_EQ(HitName({600, 190}), "back");
}

TEST_F(PointerTest, TapIsDownUpClickOnTheHitObject) {
    null.events.Tap(150, 150);
    Run();
    // The hit is on the box, which has no handler; the events go up to its holder, whose handler
    // notes them as "high".
    EXPECT_EQ(journal, (Journal{"high:Down", "high:Up", "high:Click"}));
}

TEST_F(PointerTest, PressAndReleaseOnDifferentObjectsIsNoClick) {
    null.events.Pointer(PointerEvent::Type::Down, {50, 50});
    // The release happens over "back", yet the Up goes to "low", where the press began. "back"
    // hears nothing.
    null.events.Pointer(PointerEvent::Type::Up, {550, 50});
    Run();
    EXPECT_EQ(journal, (Journal{"low:Down", "low:Up"}));
}

TEST_F(PointerTest, SmallMovesStayAClickAndLargerOnesMakeADrag) {
    struct Case {
        float distance;
        Journal expected;
    };
    const Case cases[] = {
        {9.9f, {"low:Down", "low:Up", "low:Click"}},
        {10.0f, {"low:Down", "low:Up", "low:Click"}},  // "more than" the threshold
        {10.5f,
         {"low:Down", "low:BeginDrag", "low:Drag", "low:Up", "low:Drop(low-holder)",
          "low:EndDrag"}},
    };
    for (const Case& c : cases) {
        journal.clear();
        // Starts at 20, so the middle case ends at exactly 30 and its distance is exactly the
        // threshold, with no rounding. The drag stays inside "low", which is why "low" also
        // receives its own drop.
        null.events.Drag({20, 20}, {20 + c.distance, 20}, 3);
        Run();
        EXPECT_EQ(journal, c.expected) << "moved " << c.distance;
    }
}

TEST_F(PointerTest, DropGoesToTheObjectUnderThePointerBeforeTheEndOfTheDrag) {
    // Dragged from "back" over "low".
    null.events.Drag({550, 50}, {50, 50}, 5);
    Run();
    // The drop is found from the position of the release, while Up and EndDrag stay with the
    // object that was pressed.
    EXPECT_EQ(journal, (Journal{"back:Down", "back:BeginDrag", "back:Drag", "back:Up",
                                "low:Drop(back-holder)", "back:EndDrag"}));
}

TEST_F(PointerTest, ReleaseOverNothingGivesOnlyTheEndOfTheDrag) {
    // The point (450, 400) is outside all three boxes, so there is no object to drop on.
    null.events.Drag({550, 50}, {450, 400}, 4);
    Run();
    EXPECT_EQ(journal,
              (Journal{"back:Down", "back:BeginDrag", "back:Drag", "back:Up", "back:EndDrag"}));
}

TEST_F(PointerTest, CancelEndsTheDragWithoutDropOrClick) {
    null.events.Pointer(PointerEvent::Type::Down, {550, 50});
    null.events.Pointer(PointerEvent::Type::Move, {50, 50});
    // The pointer is over "low" when the drag is cancelled, and still no Drop is delivered. Up and
    // EndDrag are, so a handler can undo what it began.
    null.events.Pointer(PointerEvent::Type::Cancel, {50, 50});
    null.events.Pointer(PointerEvent::Type::Down, {550, 50});
    // Without the cancel, this press with no move would have ended in a click.
    null.events.Pointer(PointerEvent::Type::Cancel, {550, 50});
    Run();
    EXPECT_EQ(journal, (Journal{"back:Down", "back:BeginDrag", "back:Drag", "back:Up",
                                "back:EndDrag", "back:Down", "back:Up"}));
}

TEST_F(PointerTest, SecondPointerIsIgnoredWhileTheFirstIsDown) {
    auto touch = [](PointerEvent::Type type, long long finger, Vector2 at) {
        PointerEvent e;
        e.type = type;
        e.pointerId = finger;
        e.source = PointerSource::Touch;
        e.position = at;
        return e;
    };
    null.events.Push(touch(PointerEvent::Type::Down, 1, {50, 50}));
    // The second finger presses, moves and lifts over "back" while the first is held. None of it
    // is delivered, and its Up does not end the first finger's press.
    null.events.Push(touch(PointerEvent::Type::Down, 2, {550, 50}));
    null.events.Push(touch(PointerEvent::Type::Move, 2, {560, 300}));
    null.events.Push(touch(PointerEvent::Type::Up, 2, {560, 300}));
    null.events.Push(touch(PointerEvent::Type::Up, 1, {50, 50}));
    Run();
    EXPECT_EQ(journal, (Journal{"low:Down", "low:Up", "low:Click"}));
}

TEST_F(PointerTest, PressAndItsClickFallInDifferentFrames) {
    // A component that hides something when the button goes down (as the hint display does)
    // must not see the press in the frame in which the click showed it.
    struct DownWatcher : Component {
        explicit DownWatcher(Journal& j) : journal(j) {}
        void Update() override {
            // Button state is polled in Update, which runs after the pointer events of the same
            // frame; the journal therefore has "high:Down" ahead of this entry.
            if (GetScene().Input().GetMouseButtonDown(0))
                journal.push_back("down this frame");
        }
        Journal& journal;
    };
    root().CreateChild("watcher").AddComponent<DownWatcher>(journal);
    null.events.Tap(150, 150);
    // The whole tap is queued, but this frame stops after the press and keeps the release for the
    // next one.
    Frame();
    EXPECT_EQ(journal, (Journal{"high:Down", "down this frame"}));
    EXPECT_EQ(engine.SecondsUntilDue(), 0.0) << "the release waits and is due at once";
    Frame();
    EXPECT_EQ(journal, (Journal{"high:Down", "down this frame", "high:Up", "high:Click"}));
    // The button counts as newly pressed for one frame, as the Back key does.
    EXPECT_FALSE(scene().Input().GetMouseButtonDown(0));
}

TEST_F(PointerTest, ButtonClicksOnlyWhileInteractableAndEventTriggerCallsItsEntries) {
    SceneObject& buttonObject = Box(root(), "button", {600, 400}, {100, 50});
    Button& button = buttonObject.AddComponent<Button>();
    int clicks = 0;
    button.AddListener([&clicks] { ++clicks; });
    null.events.Tap(650, 425);
    Run();
    // The second tap hits the same spot, and the count must stay at 1.
    button.interactable = false;
    null.events.Tap(650, 425);
    Run();
    EXPECT_EQ(clicks, 1);

    // A trigger with only a click entry does not make its object a drag target.
    SceneObject& tile = Box(root(), "tile", {600, 100}, {100, 100});
    EventTrigger& trigger = tile.AddComponent<EventTrigger>();
    trigger.Add(EventTriggerType::PointerClick,
                [this](const PointerEventData&) { journal.push_back("trigger:Click"); });
    trigger.Add(EventTriggerType::PointerDown,
                [this](const PointerEventData&) { journal.push_back("trigger:Down"); });
    journal.clear();
    null.events.Tap(650, 150);
    // Moves 80 pixels along each axis, far beyond the drag threshold. With no drag entry there is
    // nothing to drag, so a release inside the same box still counts as a click.
    null.events.Drag({610, 110}, {690, 190}, 4);
    Run();
    EXPECT_EQ(journal, (Journal{"trigger:Down", "trigger:Click", "trigger:Down", "trigger:Click"}));
}

}  // namespace
}  // namespace nt::test
