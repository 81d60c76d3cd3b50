#include "view/KeysCard.h"

#include <algorithm>

namespace nt {

namespace {

// Sizes as shares of the panel's width.
constexpr float Padding = 0.05f;
constexpr float TitleBand = 0.12f;
constexpr float TitleText = 0.06f;
constexpr float RowHeight = 0.058f;
constexpr float RowText = 0.031f;
constexpr float FooterBand = 0.08f;
// The three columns' shares of the width inside the padding.
constexpr std::array<float, 3> ColumnShares{0.4f, 0.32f, 0.28f};
// A wide screen gives the card no more than this width for each unit of its height.
constexpr float WidestShare = 1.1f;

}  // namespace

const std::vector<KeysLine>& KeysLines() {
    static const std::vector<KeysLine> lines{
        {"Move the cursor", "Arrow keys", "D-pad, stick"},
        {"Turn a tile", "Space, Enter", "A"},
        {"Pick up, drop a tile", "P", "X"},
        {"Swap with a neighbour", "Shift + arrow", ""},
        {"Undo", "Ctrl+Z, U", "B"},
        {"Redo", "Ctrl+Y, R", ""},
        {"Restart the level", "Ctrl+R", ""},
        {"Hint", "H", "Y"},
        {"Previous level", "Page Up, [", "Left shoulder"},
        {"Next level", "Page Down, ]", "Right shoulder"},
        {"Level grid", "G", "Start"},
        {"Music, sound", "M, S", ""},
        {"These keys", "F1, ?", "Back"},
        {"Quit", "Escape", ""},
    };
    return lines;
}

void KeysCard::Build(const ModalCardArt& /*art*/) {
    SceneObject& panel = Panel();
    _title = &AddLabel(panel, "Title", "Keys and gamepad", Theme.Heading);
    _rows.push_back({&AddLabel(panel, "Head", "", Theme.Heading),
                     &AddLabel(panel, "Head", "Keyboard", Theme.Heading),
                     &AddLabel(panel, "Head", "Gamepad", Theme.Heading)});
    for (const KeysLine& line : KeysLines()) {
        _rows.push_back({&AddLabel(panel, "Action", line.action, Theme.Text),
                         &AddLabel(panel, "Keys", line.keys, Theme.Text),
                         &AddLabel(panel, "Gamepad", line.gamepad, Theme.Text)});
    }
    _footer = &AddLabel(panel, "Footer", "Enter or A: how to play", Theme.Heading);
}

void KeysCard::Layout() {
    const Vector2 canvas = GetObject().RectSize();
    const float heightShare =
        2.0f * Padding + TitleBand + static_cast<float>(_rows.size()) * RowHeight + FooterBand;
    const float width = std::max(0.0f, std::min({0.92f * canvas.x, 0.92f * canvas.y / heightShare,
                                                 WidestShare * 0.92f * canvas.y}));
    PlacePanel({width, heightShare * width}, Theme.CloseShare * width);

    const auto place = [](TextLabel& label, Vector2 centre, Vector2 size, float text) {
        PlaceFromTopLeft(label.GetObject(), centre, size);
        label.pixelHeight = text;
    };
    const float pad = Padding * width;
    const float inner = width - 2.0f * pad;
    place(*_title, {0.5f * width, pad + 0.5f * TitleBand * width},
          {0.7f * width, TitleBand * width}, TitleText * width);
    float y = pad + TitleBand * width;
    for (const auto& row : _rows) {
        float x = pad;
        for (std::size_t column = 0; column < row.size(); ++column) {
            const float cell = ColumnShares[column] * inner;
            place(*row[column], {x + 0.5f * cell, y + 0.5f * RowHeight * width},
                  {cell, RowHeight * width}, RowText * width);
            x += cell;
        }
        y += RowHeight * width;
    }
    place(*_footer, {0.5f * width, y + 0.5f * FooterBand * width}, {inner, FooterBand * width},
          RowText * width);
}

}  // namespace nt
