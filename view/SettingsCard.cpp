#include "view/SettingsCard.h"

#include <algorithm>

#include "game/ActiveButton.h"
#include "view/ClickSound.h"

namespace nt {

namespace {

// Shares of the panel's width: the gaps, the heading band and its text, a row, the button in
// a row, the labels' text and the close button. The panel takes most of an upright canvas's
// width and as much of a wide one's height.
constexpr float Margin = 0.06f;
constexpr float HeadingBand = 0.13f;
constexpr float HeadingText = 0.085f;
constexpr float RowBand = 0.17f;
constexpr float ButtonSide = 0.13f;
constexpr float LabelText = 0.065f;
constexpr float CloseSide = 0.11f;
constexpr float CanvasShare = 0.86f;
// The focus frame's bars.
constexpr float FrameThickness = 0.008f;

}  // namespace

void SettingsCard::Build(const SettingsArt& art) {
    SceneObject& panel = Panel();
    _heading = &AddLabel(panel, "Heading", "Settings", Theme.Heading);
    for (const SettingsRow& row : art.rows) {
        // The whole row, behind its switch and label, takes a tap as the switch's own.
        SceneObject& band = panel.CreateChild("Row");
        band.AddComponent<Image>().color = Color{1.0f, 1.0f, 1.0f, 0.0f};
        _rows.push_back(&band);
        // The switch shows its own picture from its start phase on.
        SceneObject& button = panel.CreateChild("Switch");
        auto& image = button.AddComponent<Image>();
        image.color = Theme.Glyph;
        image.preserveAspect = true;
        button.AddComponent<Button>();
        button.AddComponent<ClickSound>().sound = art.click;
        if (row.addSwitch)
            row.addSwitch(button);
        _buttons.push_back(&button);
        band.AddComponent<Button>().AddListener([&button] { PressOfferedButton(&button); });
        _labels.push_back(&AddLabel(panel, "Label", row.label, Theme.Text));
    }
    _frame.Build(panel);
}

void SettingsCard::ShowFocus() {
    _frame.Place(*_rows[static_cast<std::size_t>(_focus)], FrameThickness * Panel().RectSize().x);
}

void SettingsCard::MoveFocus(int rows) {
    if (_rows.empty())
        return;
    if (FocusShown())
        _focus = std::clamp(_focus + rows, 0, static_cast<int>(_rows.size()) - 1);
    ShowFocus();
}

void SettingsCard::PressFocus() {
    if (_rows.empty())
        return;
    if (FocusShown())
        PressOfferedButton(_buttons[static_cast<std::size_t>(_focus)]);
    ShowFocus();
}

void SettingsCard::Layout() {
    const Vector2 canvas = GetObject().RectSize();
    const float aspect =
        2.0f * Margin + HeadingBand + static_cast<float>(_buttons.size()) * RowBand;
    const float width = std::max(0.0f, std::min(canvas.x, canvas.y / aspect) * CanvasShare);
    PlacePanel({width, width * aspect}, CloseSide * width);

    const float margin = Margin * width;
    PlaceFromTopLeft(_heading->GetObject(), {0.5f * width, margin + 0.5f * HeadingBand * width},
                     {width - 2.0f * margin, HeadingBand * width});
    _heading->pixelHeight = HeadingText * width;
    const float button = ButtonSide * width;
    const float labelLeft = 2.0f * margin + button;
    for (std::size_t i = 0; i < _buttons.size(); ++i) {
        const float middle =
            margin + HeadingBand * width + (static_cast<float>(i) + 0.5f) * RowBand * width;
        PlaceFromTopLeft(*_buttons[i], {margin + 0.5f * button, middle}, {button, button});
        PlaceFromTopLeft(_labels[i]->GetObject(), {0.5f * (labelLeft + width - margin), middle},
                         {width - margin - labelLeft, RowBand * width});
        _labels[i]->pixelHeight = LabelText * width;
        PlaceFromTopLeft(*_rows[i], {0.5f * width, middle}, {width - margin, RowBand * width});
    }
    if (FocusShown())
        ShowFocus();
}

}  // namespace nt
