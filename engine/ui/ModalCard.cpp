/*
 * Builds, lays out, finds and closes cards, and holds the placement helpers they share. BuildFrame
 * has to run before any placing, which dereferences the panel and close button made there. Placing
 * creates no objects, so a card's layout can be repeated whenever the canvas changes size. Helper
 * positions run down from the parent's top left corner, and PlaceFromTopLeft converts them to the
 * scene's y-up coordinates.
 */
#include "engine/ui/ModalCard.h"

#include <algorithm>
#include <utility>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace nt {

ModalCard* ModalCard::FindOpen(Scene& scene) {
    return FindOpen(scene, [](const ModalCard&) { return true; });
}

ModalCard* ModalCard::FindOpen(Scene& scene, bool (*isKind)(const ModalCard&)) {
    SceneObject& root = scene.Root();
    // Later children are drawn on top, so the search runs backwards; the test precedes the
    // decrement, which ends the unsigned count at 0.
    for (std::size_t i = root.ChildCount(); i-- > 0;) {
        SceneObject& child = root.GetChild(i);
        auto* card = child.GetComponent<ModalCard>();
        // The pending check also skips a card whose object was destroyed without Close, where
        // _closed is still false.
        if (card != nullptr && !card->_closed && !child.IsDestroyPending() && isKind(*card))
            return card;
    }
    return nullptr;
}

void ModalCard::BuildFrame(const ModalCardArt& art) {
    Scene& scene = GetScene();
    // A pointer-hit image without handlers: taps end here, not on the board.
    AddComponent<Image>().color = Theme.Backdrop;

    _panel = &GetObject().CreateChild("Panel");
    // Remembered because PlacePanel may place _face only if its parts were built.
    _rounded = art.panelPicture.empty();
    if (_rounded) {
        _face.Build(*_panel, art.cornerPicture, Theme.Panel);
    } else {
        auto& face = _panel->AddComponent<Image>();
        face.sprite = scene.Textures().Load(art.panelPicture);
        face.color = Theme.Panel;
    }

    _close = &_panel->CreateChild("Close");
    auto& closeImage = _close->AddComponent<Image>();
    closeImage.sprite = scene.Textures().Load(art.closePicture);
    closeImage.preserveAspect = true;
    _close->AddComponent<Button>().AddListener([this] { Close(); });
}

float ModalCard::PlacePanelOfShare(float heightShare) {
    const Vector2 canvas = GetObject().RectSize();
    // The share must be above zero. On a 1000 by 800 canvas with share 1.25, the limits are 940
    // and 752 / 1.25 = 601.6, so height decides and the panel is 601.6 by 752.
    const float width = std::max(0.0f, std::min(0.94f * canvas.x, 0.94f * canvas.y / heightShare));
    PlacePanel({width, width * heightShare}, Theme.CloseShare * width);
    return width;
}

void ModalCard::PlacePanel(Vector2 size, float closeSide) {
    _panel->SetAnchors({0.5f, 0.5f});
    _panel->SetPivot({0.5f, 0.5f});
    _panel->SetAnchoredPosition({0.0f, 0.0f});
    _panel->SetSize(size);
    if (_rounded)
        _face.Place(size, Theme.CornerShare * std::min(size.x, size.y));
    const float inset = Theme.CloseInsetShare * closeSide;
    PlaceFromTopLeft(*_close, {size.x - inset - 0.5f * closeSide, inset + 0.5f * closeSide},
                     {closeSide, closeSide});
}

void RoundedFace::Build(SceneObject& panel, const std::string& cornerPicture, Color color,
                        bool takesHits) {
    for (std::size_t i = 0; i < _parts.size(); ++i) {
        _parts[i] = &panel.CreateChild("Face");
        auto& image = _parts[i]->AddComponent<Image>();
        // Parts 0 and 1 keep the default sprite, a plain rectangle; parts 2 to 5 are the corner
        // discs, an order Place relies on.
        if (i >= 2)
            image.sprite = panel.GetScene().Textures().Load(cornerPicture);
        image.color = color;
        image.raycastTarget = takesHits;
    }
}

void RoundedFace::Place(Vector2 size, float radius) const {
    // For a 600 by 400 panel with radius 20, the rectangles are 560 by 400 and 600 by 360, and
    // 40-wide discs fill the corners.
    PlaceFromTopLeft(*_parts[0], size * 0.5f, {size.x - 2.0f * radius, size.y});
    PlaceFromTopLeft(*_parts[1], size * 0.5f, {size.x, size.y - 2.0f * radius});
    for (std::size_t corner = 0; corner < 4; ++corner) {
        const float x = corner % 2 == 0 ? radius : size.x - radius;
        const float y = corner < 2 ? radius : size.y - radius;
        PlaceFromTopLeft(*_parts[2 + corner], {x, y}, {2.0f * radius, 2.0f * radius});
    }
}

void ModalCard::Close() {
    if (_closed)
        return;
    // Set before the callback runs, so a nested Close returns early. Destroy only queues the
    // removal, so the card still exists during the callback.
    _closed = true;
    GetScene().Destroy(GetObject());
    // Taken out first: the callback may open another card, which must not find this one.
    auto closed = std::exchange(onClosed, nullptr);
    if (closed)
        closed();
}

void PlaceFromTopLeft(SceneObject& object, Vector2 centre, Vector2 size) {
    object.SetAnchors({0.0f, 1.0f});
    object.SetPivot({0.5f, 0.5f});
    object.SetAnchoredPosition({centre.x, -centre.y});
    object.SetSize(size);
}

void PlaceOnGridCell(SceneObject& object, Vector2 firstCell, float pitch, int columns, int index,
                     float side) {
    // With 3 columns and pitch 40, index 7 is column 1, row 2, centred (60, 100) from firstCell.
    PlaceFromTopLeft(object,
                     firstCell + Vector2{(static_cast<float>(index % columns) + 0.5f) * pitch,
                                         (static_cast<float>(index / columns) + 0.5f) * pitch},
                     {side, side});
}

void FocusFrame::Build(SceneObject& panel) {
    _frame = &panel.CreateChild("Focus");
    for (Image*& bar : _bars) {
        bar = &_frame->CreateChild("Bar").AddComponent<Image>();
        bar->color = Theme.Heading;
        bar->raycastTarget = false;
        bar->enabled = false;
    }
}

void FocusFrame::Place(const SceneObject& target, float thickness) {
    if (_frame == nullptr)
        return;
    // A 100 by 40 target with thickness 3 gets a 112 by 52 frame: on each side a 3-wide gap, then
    // a 3-wide bar.
    const Vector2 size = target.Size() + Vector2{4.0f * thickness, 4.0f * thickness};
    _frame->SetAnchors({0.0f, 1.0f});
    _frame->SetPivot({0.5f, 0.5f});
    // Valid because both share a parent, anchors and pivot.
    _frame->SetAnchoredPosition(target.AnchoredPosition());
    _frame->SetSize(size);
    const float t = thickness;
    PlaceFromTopLeft(_bars[0]->GetObject(), {0.5f * size.x, 0.5f * t}, {size.x, t});
    PlaceFromTopLeft(_bars[1]->GetObject(), {0.5f * size.x, size.y - 0.5f * t}, {size.x, t});
    PlaceFromTopLeft(_bars[2]->GetObject(), {0.5f * t, 0.5f * size.y}, {t, size.y});
    PlaceFromTopLeft(_bars[3]->GetObject(), {size.x - 0.5f * t, 0.5f * size.y}, {t, size.y});
    for (Image* bar : _bars)
        bar->enabled = true;
}

void FocusFrame::Hide() {
    for (Image* bar : _bars) {
        // Bars are null until Build, so Hide may be called earlier.
        if (bar != nullptr)
            bar->enabled = false;
    }
}

bool FocusFrame::Shown() const {
    // One bar speaks for all four, since they are switched together.
    return _bars[0] != nullptr && _bars[0]->enabled;
}

TextLabel& AddLabel(SceneObject& parent, const std::string& name, const std::string& text,
                    Color color) {
    auto& label = parent.CreateChild(name).AddComponent<TextLabel>();
    label.text = text;
    label.color = color;
    return label;
}

}  // namespace nt
