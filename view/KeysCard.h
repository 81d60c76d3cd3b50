#pragma once
// The card that lists the keys and the gamepad's buttons.

#include <array>
#include <span>
#include <string>
#include <vector>

#include "engine/Components.h"
#include "engine/ui/ModalCard.h"
#include "view/commands/Commands.h"

namespace nt {

// One line of the card: what it does, the keys that do it and the gamepad's buttons (empty
// where the gamepad has none).
struct KeysLine {
    std::string action;
    std::string keys;
    std::string gamepad;

    bool operator==(const KeysLine&) const = default;
};

// The card's lines, in the order shown: one for each run of rows of the command table with the
// same words, listing their keys (but a second spelling) and their controller buttons.
const std::vector<KeysLine>& KeysLines();

// How the card writes keys and buttons: "Ctrl+Z", "Page Up"; the four arrows together as "Arrow
// keys" ("Shift + arrow" with Shift), the d-pad's four directions as "D-pad, stick", since the
// stick steers with them.
std::string DescribeKeys(std::span<const KeyBinding> chords);
std::string DescribePad(std::span<const GamepadButton> buttons);

// A card over the game with the table of keys and gamepad buttons under a heading, and a last
// line that says how to reach the how-to-play card from it. Keys and gamepads close it through
// ModalCard::Close, like every card.
class KeysCard : public CardOf<KeysCard> {
  public:
    static constexpr const char* ObjectName = "Keys";

  protected:
    void Layout() override;

  private:
    friend CardOf;
    void Build(const ModalCardArt& art);

    TextLabel* _title = nullptr;
    // The column heads, then each line's three cells.
    std::vector<std::array<TextLabel*, 3>> _rows;
    TextLabel* _footer = nullptr;
};

}  // namespace nt
