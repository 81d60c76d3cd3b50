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
// switch's state, then its label. A tap anywhere on a row works its switch, which acts at once
// and leaves the card open; the close button closes it (ModalCard). Keys and a controller move
// a frame from row to row (MoveFocus) and work the framed row's switch (PressFocus).
class SettingsCard : public CardOf<SettingsCard, SettingsArt> {
  public:
    static constexpr const char* ObjectName = "Settings";

    // The button of each row, top to bottom.
    const std::vector<SceneObject*>& RowButtons() const { return _buttons; }

    // The framed row and whether the frame shows. The first move or press shows the frame on
    // the first row; later ones move it `rows` down (up when negative), staying on the card.
    int Focus() const { return _focus; }
    bool FocusShown() const { return _frame.Shown(); }
    void MoveFocus(int rows);
    // Works the framed row's switch, as a tap on the row does; the first press shows the frame.
    void PressFocus();

  protected:
    void Layout() override;

  private:
    friend CardOf;
    void Build(const SettingsArt& art);

    TextLabel* _heading = nullptr;
    // Whether the frame has been shown.
    void ShowFocus();

    std::vector<SceneObject*> _rows;
    std::vector<SceneObject*> _buttons;
    std::vector<TextLabel*> _labels;
    FocusFrame _frame;
    int _focus = 0;
};

}  // namespace nt
