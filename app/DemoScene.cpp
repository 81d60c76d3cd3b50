/*
 * Builds a small scene that exercises boxes, dragging, a button and the back key. BuildDemoScene
 * creates the engine, hangs the objects under the scene's root and returns the engine as the frame
 * step to run. After that the work is done by the callbacks: the drag handlers move their own
 * object, the button's listener rewrites its label, and a component on the root watches for the
 * back key.
 */
#include "app/DemoScene.h"

#include <string>

#include "engine/Components.h"
#include "engine/loop/Engine.h"

namespace nt {

namespace {

// Follows the pointer while dragged, keeping the offset at which it was grabbed.
class DemoDraggable : public Component,
                      public IBeginDragHandler,
                      public IDragHandler,
                      public IEndDragHandler {
  public:
    void OnBeginDrag(const PointerEventData& data) override {
        const Vector3 at = GetObject().Position();
        // Measured from where the press began, not from where the drag was noticed. An object at x
        // 100 pressed at 110 keeps an offset of -10, so a pointer at 150 puts it at 140.
        _grabOffset = Vector2{at.x, at.y} - data.pressPosition;
        GetObject().SetAsLastSibling();
    }
    void OnDrag(const PointerEventData& data) override {
        const Vector2 to = data.position + _grabOffset;
        GetObject().SetPosition({to.x, to.y, 0.0f});
    }
    // Nothing to finish: the object stays where the last OnDrag put it.
    void OnEndDrag(const PointerEventData& /*data*/) override {}

  private:
    Vector2 _grabOffset;
};

// Ends the application on the back key, as the game does.
class DemoQuitOnBack : public Component {
  protected:
    void Update() override {
        if (GetScene().Input().GetKeyDown(KeyCode::Back))
            GetScene().App().Quit();
    }
};

SceneObject& AddBox(SceneObject& parent, const std::string& name, Vector2 anchor, Vector2 size,
                    Color color) {
    SceneObject& box = parent.CreateChild(name);
    box.SetAnchors(anchor);
    box.SetSize(size);
    Image& image = box.AddComponent<Image>();
    image.color = color;
    return box;
}

}  // namespace

std::unique_ptr<IFrameStep> BuildDemoScene(Platform& platform, const AppOptions& /*options*/) {
    auto engine = std::make_unique<Engine>(platform);
    Scene& scene = engine->GetScene();
    scene.clearColor = Color::FromBytes(28, 32, 48);
    SceneObject& root = scene.Root();
    root.AddComponent<DemoQuitOnBack>();

    const Color palette[] = {Color::FromBytes(230, 80, 70), Color::FromBytes(250, 200, 60),
                             Color::FromBytes(70, 170, 230)};
    for (int i = 0; i < 3; ++i) {
        // The squares have their anchors at 0.2, 0.5 and 0.8 across and are turned by 0, 15 and
        // 30.
        SceneObject& square =
            AddBox(root, "Square" + std::to_string(i), {0.2f + 0.3f * static_cast<float>(i), 0.85f},
                   {80, 80}, palette[i]);
        square.SetLocalRotation(Quaternion::Euler(0.0f, 0.0f, 15.0f * static_cast<float>(i)));
    }

    SceneObject& draggable =
        AddBox(root, "Draggable", {0.5f, 0.6f}, {120, 120}, Color::FromBytes(90, 200, 120));
    draggable.AddComponent<DemoDraggable>();

    SceneObject& button =
        AddBox(root, "Button", {0.5f, 0.25f}, {240, 80}, Color::FromBytes(240, 240, 240));
    SceneObject& caption = button.CreateChild("Label");
    caption.FillParent();
    TextLabel& label = caption.AddComponent<TextLabel>();
    label.text = "Tap me";
    label.color = Color::FromBytes(28, 32, 48);
    label.pixelHeight = 32.0f;
    // The count is shared because a lambda that is not mutable cannot change its own captures;
    // copies of the listener also count together. The label is captured by reference, so it must
    // live as long as the button can be tapped.
    auto clicks = std::make_shared<int>(0);
    button.AddComponent<Button>().AddListener([&label, clicks] {
        ++*clicks;
        label.text = "Tapped " + std::to_string(*clicks);
    });
    return engine;
}

}  // namespace nt
