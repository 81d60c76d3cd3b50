#pragma once
// The card that lists the keys and the gamepad's buttons.

#include <array>
#include <vector>

#include "engine/Components.h"
#include "engine/ui/ModalCard.h"

namespace nt {

// One line of the card: what it does, the keys that do it and the gamepad's buttons (empty
// where the gamepad has none).
struct KeysLine {
    const char* action;
    const char* keys;
    const char* gamepad;
};

// The card's lines, in the order shown.
const std::vector<KeysLine>& KeysLines();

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
