/*
 * Lists the game's keys and controller buttons on a card, with the text made from the command
 * table instead of written by hand. KeysLines groups the table's rows into lines, and DescribeKeys
 * and DescribePad turn each group's bindings into words. Build makes one row of three labels for
 * each line, below a row of column heads, and Layout sizes the panel from the number of rows. A
 * changed binding therefore shows up on the card without an edit here, unless it uses a key or
 * button that has no name yet.
 */
#include "view/KeysCard.h"

#include <algorithm>
#include <string_view>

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

namespace {

// Letters are computed from their distance to KeyCode::A, which needs A to Z to be consecutive: C
// is 2 past A and gives "C". A key without a name gives an empty string, which Append leaves out
// when no modifier stands before it.
std::string KeyName(KeyCode key) {
    const int letter = static_cast<int>(key) - static_cast<int>(KeyCode::A);
    if (letter >= 0 && letter <= static_cast<int>(KeyCode::Z) - static_cast<int>(KeyCode::A))
        return std::string(1, static_cast<char>('A' + letter));
    switch (key) {
        case KeyCode::Back:
            return "Escape";
        case KeyCode::Up:
            return "Up";
        case KeyCode::Down:
            return "Down";
        case KeyCode::Left:
            return "Left";
        case KeyCode::Right:
            return "Right";
        case KeyCode::Space:
            return "Space";
        case KeyCode::Enter:
            return "Enter";
        case KeyCode::PageUp:
            return "Page Up";
        case KeyCode::PageDown:
            return "Page Down";
        case KeyCode::LeftBracket:
            return "[";
        case KeyCode::RightBracket:
            return "]";
        case KeyCode::F1:
            return "F1";
        case KeyCode::Question:
            return "?";
        case KeyCode::Backspace:
            return "Backspace";
        default:
            break;
    }
    return "";
}

std::string PadName(GamepadButton button) {
    switch (button) {
        case GamepadButton::A:
            return "A";
        case GamepadButton::B:
            return "B";
        case GamepadButton::X:
            return "X";
        case GamepadButton::Y:
            return "Y";
        case GamepadButton::Back:
            return "Back";
        case GamepadButton::Start:
            return "Start";
        case GamepadButton::LeftShoulder:
            return "Left shoulder";
        case GamepadButton::RightShoulder:
            return "Right shoulder";
        case GamepadButton::DpadUp:
            return "D-pad up";
        case GamepadButton::DpadDown:
            return "D-pad down";
        case GamepadButton::DpadLeft:
            return "D-pad left";
        case GamepadButton::DpadRight:
            return "D-pad right";
        case GamepadButton::LeftStick:
            return "Left stick in";
        case GamepadButton::RightStick:
            return "Right stick in";
        case GamepadButton::Other:
            break;
    }
    return "";
}

// Skips empty and repeated items. Both sides are wrapped in separators so that only whole items
// match: with "Page Up" in the list, "Up" is still added, though a plain search would find it
// there.
void Append(std::string& list, const std::string& item) {
    if (item.empty() || (", " + list + ", ").find(", " + item + ", ") != std::string::npos)
        return;
    list += (list.empty() ? "" : ", ") + item;
}

// Whether `items` are exactly the four given, in any order.
template <typename T>
bool AreTheFour(std::span<const T> items, std::array<T, 4> four) {
    // The sizes are compared first, and a permutation also counts duplicates, so Up, Up, Down,
    // Left does not pass for the four arrows.
    return items.size() == four.size() &&
           std::is_permutation(items.begin(), items.end(), four.begin(), four.end());
}

}  // namespace

std::string DescribeKeys(std::span<const KeyBinding> chords) {
    // The modifier tests below read chords.front(), which an empty span does not have.
    if (chords.empty())
        return "";
    std::vector<KeyCode> keys;
    for (const KeyBinding& chord : chords)
        keys.push_back(chord.key);
    // The short arrow wording names one modifier for the whole group, so it is used only if the
    // chords agree on both Shift and Ctrl.
    const bool sameModifiers = std::all_of(chords.begin(), chords.end(), [&](const KeyBinding& c) {
        return c.shift == chords.front().shift && c.ctrl == chords.front().ctrl;
    });
    // Arrows with Ctrl have no short wording and are listed one by one below, as is a group that
    // mixes arrows with other keys.
    if (sameModifiers && !chords.front().ctrl &&
        AreTheFour<KeyCode>(keys, {KeyCode::Up, KeyCode::Down, KeyCode::Left, KeyCode::Right}))
        return chords.front().shift ? "Shift + arrow" : "Arrow keys";
    std::string text;
    // Ctrl is written before Shift, so a chord of Z with both reads "Ctrl+Shift+Z". The modifiers
    // are part of the item, so "Z" and "Ctrl+Z" count as different.
    for (const KeyBinding& chord : chords) {
        Append(text, std::string(chord.ctrl ? "Ctrl+" : "") + (chord.shift ? "Shift+" : "") +
                         KeyName(chord.key));
    }
    return text;
}

std::string DescribePad(std::span<const GamepadButton> buttons) {
    using B = GamepadButton;
    // The stick is named along with the d-pad because it steers the same four moves but has no
    // button in the table.
    if (AreTheFour<B>(buttons, {B::DpadUp, B::DpadDown, B::DpadLeft, B::DpadRight}))
        return "D-pad, stick";
    std::string text;
    for (const GamepadButton button : buttons)
        Append(text, PadName(button));
    return text;
}

// The list is made on the first call and kept, so later calls return the same lines.
const std::vector<KeysLine>& KeysLines() {
    static const std::vector<KeysLine> lines = [] {
        std::vector<KeysLine> made;
        // Neighbouring rows with equal words become one line, which is how four separate moves can
        // read "Arrow keys". Only a run is joined: equal words further down the table start a line
        // of their own. The loop advances by setting first to the end of the run.
        for (std::size_t first = 0; first < Commands.size();) {
            const char* const words = Commands[first].words;
            std::size_t end = first + 1;
            // The null tests come before the comparison, since a string_view cannot be made from a
            // null pointer. A row without words ends the run before it and is passed over alone.
            while (end < Commands.size() && words != nullptr && Commands[end].words != nullptr &&
                   std::string_view(Commands[end].words) == words)
                ++end;
            if (words != nullptr) {
                std::vector<KeyBinding> chords;
                std::vector<GamepadButton> pad;
                for (std::size_t i = first; i < end; ++i) {
                    for (const KeyBinding& chord : Commands[i].keys) {
                        // Other has no key to name, and unlisted chords work in play but are kept
                        // off the card.
                        if (chord.key != KeyCode::Other && !chord.unlisted)
                            chords.push_back(chord);
                    }
                    if (Commands[i].pad)
                        pad.push_back(*Commands[i].pad);
                }
                made.push_back({words, DescribeKeys(chords), DescribePad(pad)});
            }
            first = end;
        }
        return made;
    }();
    return lines;
}

void KeysCard::Build(const ModalCardArt& /*art*/) {
    SceneObject& panel = Panel();
    _title = &AddLabel(panel, "Title", "Keys and gamepad", Theme.Heading);
    // The heads are stored as the first row, so Layout counts and places them like the lines.
    // Their first cell stays empty above the actions.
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
    // The row count includes the heads. Ten rows would give 0.1 + 0.12 + 0.58 + 0.08 = 0.88 of the
    // width.
    const float heightShare =
        2.0f * Padding + TitleBand + static_cast<float>(_rows.size()) * RowHeight + FooterBand;
    // The smallest of three limits wins. At a height share of 0.88, a 1600 by 800 canvas allows
    // 1472 by its width, 836 by its height and 809.6 by WidestShare, so the panel is 809.6 wide.
    // WidestShare matters only for short lists, with a height share below about 0.91.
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
            // The three shares add up to 1, so the cells fill the inner width exactly; widening
            // one column means narrowing another.
            const float cell = ColumnShares[column] * inner;
            place(*row[column], {x + 0.5f * cell, y + 0.5f * RowHeight * width},
                  {cell, RowHeight * width}, RowText * width);
            x += cell;
        }
        y += RowHeight * width;
    }
    // After the loop y is the bottom edge of the last row, so the footer follows the list whatever
    // its length.
    place(*_footer, {0.5f * width, y + 0.5f * FooterBand * width}, {inner, FooterBand * width},
          RowText * width);
}

}  // namespace nt
