#pragma once
// The settings card: the player's switches, one row each, over the whole screen.

#include <functional>
#include <string>
#include <vector>

#include "engine/Components.h"
#include "engine/ui/ModalCard.h"

namespace nt {

// One switch of the card: its label and what makes its button a switch (a SwitchButton
// with its two pictures, added to the button's object).
struct SettingsRow {
    std::string label;
    std::function<void(SceneObject& button)> addSwitch;
};

// What the card is made of, beside its frame.
struct SettingsArt : ModalCardArt {
    // Played by the card's switches while the sound switch is on.
    AudioClip click;
    // Top to bottom.
    std::vector<SettingsRow> rows;
};

// A card over the game with a heading and a row per switch: its button, showing the
// switch's state, then its label. A switch acts at once and leaves the card open; the close
// button closes it (ModalCard).
class SettingsCard : public CardOf<SettingsCard, SettingsArt> {
  public:
    static constexpr const char* ObjectName = "Settings";

    // The button of each row, top to bottom.
    const std::vector<SceneObject*>& RowButtons() const { return _buttons; }

  protected:
    void Layout() override;

  private:
    friend CardOf;
    void Build(const SettingsArt& art);

    TextLabel* _heading = nullptr;
    std::vector<SceneObject*> _buttons;
    std::vector<TextLabel*> _labels;
};

}  // namespace nt
