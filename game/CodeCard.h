#pragma once
// The card that opens a level by its share code, typed on a keypad of the code's characters.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Components.h"
#include "engine/ui/ModalCard.h"

namespace nt {

class GameManager;

// A card with a heading, the code typed so far, a line for what went wrong, and a keypad: the
// 32 characters a code is written in (0-9 and A-Z without I, L, O and U), a key that takes the
// last character back and one that opens the code. A keyboard types too: letters and digits,
// Backspace and Enter. A controller (or the arrows and Space) moves a frame over the keypad
// (MoveFocus) and presses the framed key (PressFocus). Opening a good code closes the card and
// plays its level (GameManager::OpenCode: one level change); a code that opens nothing keeps the
// card up with the reason on its line, until the next key.
class CodeCard : public CardOf<CodeCard, ModalCardArt, GameManager> {
  public:
    static constexpr const char* ObjectName = "Code card";
    // The characters of the keypad, in its order.
    static constexpr std::string_view Keys = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
    // The most characters a code can have; more are not taken.
    static constexpr std::size_t MaxLength = 16;
    // The keys beside the characters.
    static constexpr const char* EraseLabel = "\u2190";
    static constexpr const char* OpenLabel = "Open";

    // What has been typed, and the message under it (empty, or why the code opened nothing).
    const std::string& Typed() const { return _typed; }
    const std::string& Message() const { return _message; }
    // The key labelled `label` (a character, EraseLabel or OpenLabel), or null.
    SceneObject* KeyOf(std::string_view label) const;

    // What the keys do: add a character, take the last one back, open the code.
    void Type(char character);
    void Erase();
    void Submit();

    // The framed key's label, and whether the frame shows. The first move or press shows it on
    // the first key; later moves go `columns` right and `rows` down over the keypad (the erase
    // and open keys below it are one wide key each), staying on it.
    const std::string& Focus() const;
    bool FocusShown() const { return _frame.Shown(); }
    void MoveFocus(int columns, int rows);
    // Presses the framed key as a tap does; the first press shows the frame.
    void PressFocus();
    // Shows `typed` as typed and `message` on the line, as for a code given at the start;
    // either is shown readably (escaped) and cut to what the card holds.
    void Show(std::string_view typed, std::string message);

  protected:
    void Layout() override;
    // Stops taking the keyboard.
    void OnDestroy() override;

  private:
    friend CardOf;
    struct Key {
        std::string label;
        SceneObject* object = nullptr;
        TextLabel* text = nullptr;
    };

    void Build(GameManager& gameManager, const ModalCardArt& art);
    SceneObject& AddKey(SceneObject& parent, const std::string& label, Color face);
    void Refresh();
    // The key at the frame's row and column.
    std::size_t FocusedKey() const;
    void ShowFocus();

    GameManager* _gameManager = nullptr;
    TextLabel* _heading = nullptr;
    TextLabel* _field = nullptr;
    // The message, broken over two lines when long.
    std::array<TextLabel*, 2> _lines{};
    std::vector<Key> _keys;
    std::string _typed;
    std::string _message;
    FocusFrame _frame;
    // Keypad rows from the top (the erase and open keys' is the last) and columns.
    int _focusRow = 0;
    int _focusColumn = 0;
    EventToken _textToken = 0;
    EventToken _keyToken = 0;
};

}  // namespace nt
