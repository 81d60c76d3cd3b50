// A small scene built by a template, played end to end on the null platform: a counter button
// with its label, and two tiles that turn when tapped and swap when one is dropped on the other.

#include <cmath>

#include "tests/engine/EngineFixture.h"

namespace nt::test {
namespace {

// Counts the clicks of the button on its object and shows the count in a child label.
class Counter : public Component {
  public:
    int count = 0;

  protected:
    void Start() override {
        _label = GetComponentInChildren<TextLabel>();
        GetComponent<Button>()->AddListener([this] {
            ++count;
            _label->text = std::to_string(count);
        });
    }

  private:
    TextLabel* _label = nullptr;
};

// Drags its tile with the pointer; a drop on another tile swaps the two places, a release
// elsewhere puts the tile back. While dragged, its image lets the pointer through to the tile
// below, which must receive the drop.
class SwapTile : public Component,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler,
                 public IDropHandler {
  public:
    Vector3 home;

    void OnBeginDrag(const PointerEventData&) override {
        home = GetObject().Position();
        GetObject().SetAsLastSibling();
        GetComponent<Image>()->raycastTarget = false;
    }
    void OnDrag(const PointerEventData& data) override {
        GetObject().SetPosition({data.position.x, data.position.y, 0});
    }
    void OnDrop(const PointerEventData& data) override {
        SwapTile* other = data.pointerDrag->GetComponent<SwapTile>();
        other->GetObject().SetPosition(GetObject().Position());
        GetObject().SetPosition(other->home);
        other->_dropped = true;
    }
    void OnEndDrag(const PointerEventData&) override {
        GetComponent<Image>()->raycastTarget = true;
        if (!_dropped)
            GetObject().SetPosition(home);
        _dropped = false;
    }

  private:
    bool _dropped = false;
};

// The tile template: an image, the swap handler, and a tap that turns it a quarter turn
// clockwise with a quartic ease.
void TileTemplate(SceneObject& tile) {
    tile.SetAnchors({0, 0});
    tile.SetSize({100, 100});
    tile.AddComponent<Image>().color = Color::FromBytes(200, 120, 40);
    tile.AddComponent<SwapTile>();
    tile.AddComponent<EventTrigger>().Add(
        EventTriggerType::PointerClick, [&tile](const PointerEventData&) {
            const Quaternion target = tile.LocalRotation() * Quaternion::Euler(0, 0, -90);
            tile.GetScene().Tweens().LocalRotate(tile, target, 0.2, Ease::InOutQuart);
        });
}

// The whole demo: a board with two tiles, and a counter button.
void DemoScene(SceneObject& scene) {
    scene.SetName("demo");
    scene.FillParent();
    SceneObject& board = scene.CreateChild("board");
    board.FillParent();
    board.SetPivot({0, 0});
    board.AddComponent<Image>().raycastTarget = false;  // a backdrop the pointer passes
    for (const auto& [name, x] : {std::pair{"left", 100.0f}, std::pair{"right", 300.0f}}) {
        SceneObject& tile = board.GetScene().Instantiate(TileTemplate, board);
        tile.SetName(name);
        tile.SetAnchoredPosition({x, 100});
    }
    SceneObject& button = scene.CreateChild("button");
    button.SetAnchors({0.5f, 1});
    button.SetPivot({0.5f, 1});
    button.SetAnchoredPosition({0, -20});
    button.SetSize({200, 80});
    button.AddComponent<Image>();
    button.AddComponent<Button>();
    button.AddComponent<Counter>();
    SceneObject& label = button.CreateChild("label");
    label.FillParent();
    // A string, not the bare literal, which GCC 12 wrongly warns about here (-Wrestrict).
    label.AddComponent<TextLabel>().text = std::string("0");
}

class DemoSceneTest : public EngineTest {
  protected:
    void SetUp() override {
        scene().Instantiate(DemoScene, root());
        Frame();
    }
    SceneObject& Demo() { return root().GetChild(0); }
    SceneObject& Tile(const std::string& name) {
        SceneObject& board = Demo().GetChild(0);
        for (std::size_t i = 0; i < board.ChildCount(); ++i) {
            if (board.GetChild(i).Name() == name)
                return board.GetChild(i);
        }
        throw std::out_of_range(name);
    }
    Vector2 Centre(const std::string& name) { return Tile(name).WorldCenter(); }
    void Run() { FramesUntilInputDone(); }
};

TEST_F(DemoSceneTest, ButtonCountsClicksInItsLabel) {
    // The button hangs 20 pixels below the top centre of the 800 × 600 canvas.
    null.events.Tap(400, 540);
    null.events.Tap(450, 510);
    null.events.Tap(400, 590);  // above the button: nothing
    Run();
    EXPECT_EQ(Demo().GetChild(1).GetComponent<Counter>()->count, 2);
    const auto texts = null.renderer.LastTexts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "2");
    EXPECT_EQ(texts[0].center, (Vector2{400, 540}));
}

TEST_F(DemoSceneTest, DropOnAnotherTileSwapsAndAMissPutsTheTileBack) {
    ASSERT_EQ(Centre("left"), (Vector2{100, 100}));
    null.events.Drag(Centre("left"), Centre("right"), 8);
    Run();
    EXPECT_EQ(Centre("left"), (Vector2{300, 100}));
    EXPECT_EQ(Centre("right"), (Vector2{100, 100}));
    EXPECT_TRUE(Tile("left").GetComponent<Image>()->raycastTarget);

    null.events.Drag({300, 100}, {600, 250}, 8);
    Run();
    EXPECT_EQ(Centre("left"), (Vector2{300, 100})) << "released over the backdrop: back home";
    const auto sprites = null.renderer.LastSprites();
    ASSERT_EQ(sprites.size(), 4u);
    EXPECT_EQ(sprites[2].center, (Vector2{300, 100})) << "the dragged tile draws above";
}

TEST_F(DemoSceneTest, TapTurnsTheTileAndTheLoopGoesIdleAfterwards) {
    null.events.Tap(100, 100);
    Run();
    EXPECT_EQ(engine.SecondsUntilDue(), 0.0) << "the turn is animating";
    const std::size_t before = null.renderer.FramesDrawn();
    for (int i = 0; i < 10; ++i)
        Frame(1.0 / 30.0);
    EXPECT_GT(null.renderer.FramesDrawn(), before + 4) << "every animated frame is drawn";
    const auto sprites = null.renderer.LastSprites();
    EXPECT_NEAR(std::remainder(sprites[1].rotationDegrees + 90.0f, 360.0f), 0.0f, 1e-3f);
    EXPECT_LT(engine.SecondsUntilDue(), 0.0) << "idle once the turn is over";
    const std::size_t settled = null.renderer.FramesDrawn();
    Frame(5.0);
    EXPECT_EQ(null.renderer.FramesDrawn(), settled);
}

}  // namespace
}  // namespace nt::test
