#include "ads/HouseAdCard.h"

#include <algorithm>
#include <utility>

namespace nt {

namespace {

const Color BackdropColor{0.0f, 0.0f, 0.0f, 0.72f};
const Color PanelColor{0.13f, 0.16f, 0.22f, 1.0f};
const Color HeadingColor{1.0f, 0.84f, 0.40f, 1.0f};
const Color LineColor{0.95f, 0.95f, 0.95f, 1.0f};
const Color CloseColor{1.0f, 1.0f, 1.0f, 1.0f};

// Panel width as a share of the canvas width, capped by a share of its height so that a
// landscape canvas still shows the whole panel; the height follows the width.
constexpr float PanelWidthShare = 0.86f;
constexpr float PanelHeightShare = 0.75f;
constexpr float PanelAspect = 0.7f;
// Sizes inside the panel, as shares of the panel's width.
constexpr float HeadingHeight = 0.085f;
constexpr float LineHeight = 0.06f;
constexpr float CloseSize = 0.16f;
constexpr float CloseInset = 0.04f;

SceneObject& Label(SceneObject& parent, const char* name, const char* text, Color color) {
    SceneObject& object = parent.CreateChild(name);
    auto& label = object.AddComponent<TextLabel>();
    label.text = text;
    label.color = color;
    return object;
}

// Places a label centred across the panel at `heightShare` of its height.
void PlaceLabel(SceneObject& object, float heightShare, float pixelHeight, float panelWidth) {
    object.SetAnchors({0.5f, heightShare});
    object.SetAnchoredPosition({0.0f, 0.0f});
    object.SetSize({panelWidth * 0.9f, pixelHeight * 1.4f});
    object.GetComponent<TextLabel>()->pixelHeight = pixelHeight;
}

}  // namespace

HouseAdCard& HouseAdCard::Open(Scene& scene, const HouseAdTip& tip, const HouseAdArt& art,
                               std::function<void()> onClosed) {
    SceneObject& object = scene.Root().CreateChild("House advertisement");
    object.FillParent();
    auto& card = object.AddComponent<HouseAdCard>();
    card._onClosed = std::move(onClosed);
    card.Build(tip, art);
    card.Layout();
    return card;
}

HouseAdCard* HouseAdCard::Find(Scene& scene) {
    SceneObject& root = scene.Root();
    for (std::size_t i = 0; i < root.ChildCount(); ++i) {
        SceneObject& child = root.GetChild(i);
        auto* card = child.GetComponent<HouseAdCard>();
        if (card != nullptr && !card->_closed && !child.IsDestroyPending())
            return card;
    }
    return nullptr;
}

void HouseAdCard::Build(const HouseAdTip& tip, const HouseAdArt& art) {
    Scene& scene = GetScene();
    // The backdrop is a pointer-hit image without handlers: taps end here, not on the board.
    auto& backdrop = AddComponent<Image>();
    backdrop.color = BackdropColor;

    _panel = &GetObject().CreateChild("Panel");
    auto& panelImage = _panel->AddComponent<Image>();
    panelImage.sprite = scene.Textures().Load(art.panelPicture);
    panelImage.color = PanelColor;

    _heading = &Label(*_panel, "Heading", tip.heading, HeadingColor);
    _line1 = &Label(*_panel, "Line 1", tip.line1, LineColor);
    _line2 = &Label(*_panel, "Line 2", tip.line2, LineColor);

    _close = &_panel->CreateChild("Close");
    auto& closeImage = _close->AddComponent<Image>();
    closeImage.sprite = scene.Textures().Load(art.closePicture);
    closeImage.color = CloseColor;
    closeImage.preserveAspect = true;
    _close->AddComponent<Button>().AddListener([this] { Close(); });
}

void HouseAdCard::Layout() {
    const Vector2 canvas = GetObject().RectSize();
    const float width =
        std::max(0.0f, std::min(canvas.x * PanelWidthShare, canvas.y * PanelHeightShare));
    _panel->SetAnchors({0.5f, 0.5f});
    _panel->SetAnchoredPosition({0.0f, 0.0f});
    _panel->SetSize({width, width * PanelAspect});

    PlaceLabel(*_heading, 0.74f, width * HeadingHeight, width);
    PlaceLabel(*_line1, 0.47f, width * LineHeight, width);
    PlaceLabel(*_line2, 0.30f, width * LineHeight, width);

    const float inset = width * CloseInset;
    _close->SetAnchors({1.0f, 1.0f});
    _close->SetPivot({1.0f, 1.0f});
    _close->SetAnchoredPosition({-inset, -inset});
    _close->SetSize({width * CloseSize, width * CloseSize});
}

void HouseAdCard::Close() {
    if (_closed)
        return;
    _closed = true;
    GetScene().Destroy(GetObject());
    // Taken out first: the callback may open the next card, which must not find this one.
    auto onClosed = std::exchange(_onClosed, nullptr);
    if (onClosed)
        onClosed();
}

void HouseAdCard::Update() {
    SceneObject& object = GetObject();
    SceneObject* parent = object.Parent();
    if (parent != nullptr && object.SiblingIndex() + 1 != parent->ChildCount())
        object.SetAsLastSibling();
}

void HouseAdCard::OnRectSizeChanged() {
    Layout();
}

}  // namespace nt
