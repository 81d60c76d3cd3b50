#include "ads/HouseAdCard.h"

#include <algorithm>

namespace nt {

namespace {

// Panel width as a share of the canvas width, capped by a share of its height so that a
// landscape canvas still shows the whole panel; the height follows the width.
constexpr float PanelWidthShare = 0.86f;
constexpr float PanelHeightShare = 0.75f;
constexpr float PanelAspect = 0.7f;
// Sizes inside the panel, as shares of the panel's width.
constexpr float HeadingHeight = 0.085f;
constexpr float LineHeight = 0.06f;
constexpr float CloseSize = 0.16f;

// Places a label centred across the panel at `heightShare` of its height.
void PlaceLabel(SceneObject& object, float heightShare, float pixelHeight, float panelWidth) {
    object.SetAnchors({0.5f, heightShare});
    object.SetAnchoredPosition({0.0f, 0.0f});
    object.SetSize({panelWidth * 0.9f, pixelHeight * 1.4f});
    object.GetComponent<TextLabel>()->pixelHeight = pixelHeight;
}

}  // namespace

void HouseAdCard::Build(const HouseAdTip& tip, const HouseAdArt& /*art*/) {
    SceneObject& panel = Panel();
    _heading = &AddLabel(panel, "Heading", tip.heading, Theme.Heading).GetObject();
    _line1 = &AddLabel(panel, "Line 1", tip.line1, Theme.Text).GetObject();
    _line2 = &AddLabel(panel, "Line 2", tip.line2, Theme.Text).GetObject();
    // A long heading runs under the close button, which stays drawn over it.
    CloseButton().SetAsLastSibling();
}

void HouseAdCard::Layout() {
    const Vector2 canvas = GetObject().RectSize();
    const float width =
        std::max(0.0f, std::min(canvas.x * PanelWidthShare, canvas.y * PanelHeightShare));
    PlacePanel({width, width * PanelAspect}, width * CloseSize);

    PlaceLabel(*_heading, 0.74f, width * HeadingHeight, width);
    PlaceLabel(*_line1, 0.47f, width * LineHeight, width);
    PlaceLabel(*_line2, 0.30f, width * LineHeight, width);
}

void HouseAdCard::Update() {
    SceneObject& object = GetObject();
    SceneObject* parent = object.Parent();
    if (parent != nullptr && object.SiblingIndex() + 1 != parent->ChildCount())
        object.SetAsLastSibling();
}

}  // namespace nt
