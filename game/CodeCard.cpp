/*
 * Draws a keypad card, collects a code from it and hands a good one to the game manager. On-screen
 * keys, keyboard events and the focus frame's press all end in Type, Erase or Submit, which edit
 * _typed and _message and then call Refresh to copy them into the labels. Submit decodes the text
 * first: a bad code leaves the card up with a reason, a good one closes it and changes the level.
 * Build fills _keys in a fixed order that FocusedKey and Layout index into, so the three must
 * change together.
 */
#include "game/CodeCard.h"

#include <algorithm>
#include <cctype>

#include "base/ReadableText.h"
#include "game/ActiveButton.h"
#include "game/GameManager.h"

namespace nt {

namespace {

constexpr const char* FacePicture = "art/panel.png";
// Display text for an empty field; it stays out of _typed, so Submit does not send it.
constexpr const char* PlaceholderText = "2E08";

// Shares of the panel's width.
constexpr float Padding = 0.04f;
constexpr float HeadingBand = 0.10f;
constexpr float HeadingText = 0.055f;
constexpr float FieldBand = 0.11f;
constexpr float FieldText = 0.07f;
constexpr float LineBand = 0.09f;
constexpr float LineText = 0.036f;
// Characters of the message a line holds at that size.
constexpr std::size_t LineCharacters = 34;
// Columns times CharacterRows has to equal Keys.size(), here 8 * 4 = 32, because FocusedKey turns
// a row and column straight into an index.
constexpr int Columns = 8;
constexpr int CharacterRows = 4;
// Shares of a key's pitch.
constexpr float KeySide = 0.86f;
constexpr float KeyText = 0.42f;
// The last row: the erase key and the open key, in pitches.
constexpr float EraseWidth = 3.0f;
// Together with EraseWidth this fills the row: 3 + 5 = 8 columns. EraseWidth is also cast to int
// as the column where the open key begins, so it has to stay a whole number.
constexpr float OpenWidth = 5.0f;
// The focus frame's bars, as a share of a key's pitch.
constexpr float FrameThickness = 0.05f;

// One key's cell as a share of the panel's width: (1 - 2 * 0.04) / 8 = 0.115.
float Pitch() {
    return (1.0f - 2.0f * Padding) / static_cast<float>(Columns);
}

// The panel's height as a share of its width: 0.08 + 0.10 + 0.11 + 0.09 + 5 * 0.115 = 0.955.
// Layout stacks the same bands, so a band added there has to be added here or the keypad runs past
// the panel's edge.
float HeightShare() {
    return 2.0f * Padding + HeadingBand + FieldBand + LineBand +
           static_cast<float>(CharacterRows + 1) * Pitch();
}

}  // namespace

// Appends to _keys, so the order of calls sets each key's index. The caller adds the button and
// its listener to the returned object.
SceneObject& CodeCard::AddKey(SceneObject& parent, const std::string& label, Color face) {
    SceneObject& key = parent.CreateChild("Key " + label);
    auto& image = key.AddComponent<Image>();
    image.sprite = GetScene().Textures().Load(FacePicture);
    image.color = face;
    // A face with alpha above 0.5 takes the ink colour; a fainter one lets the panel through and
    // takes the normal text colour.
    TextLabel& text = AddLabel(key, "Label", label, face.a > 0.5f ? Theme.Ink : Theme.Text);
    _keys.push_back({label, &key, &text});
    return key;
}

void CodeCard::Build(GameManager& gameManager, const ModalCardArt& /*art*/) {
    _gameManager = &gameManager;
    SceneObject& panel = Panel();
    _heading = &AddLabel(panel, "Heading", "Open a level by its code", Theme.Heading);
    SceneObject& field = panel.CreateChild("Field");
    auto& fieldFace = field.AddComponent<Image>();
    fieldFace.sprite = GetScene().Textures().Load(FacePicture);
    fieldFace.color = Theme.FieldFace;
    _field = &AddLabel(field, "Typed", "", Theme.Text);
    for (TextLabel*& line : _lines)
        line = &AddLabel(panel, "Line", "", Theme.Refusal);

    // The characters come first, at 0 to 31, then erase at 32 and open at 33; FocusedKey and
    // Layout count on those places.
    for (const char character : Keys) {
        AddKey(panel, std::string(1, character), Theme.KeyFace)
            .AddComponent<Button>()
            .AddListener([this, character] { Type(character); });
    }
    AddKey(panel, EraseLabel, Theme.KeyFace).AddComponent<Button>().AddListener([this] {
        Erase();
    });
    AddKey(panel, OpenLabel, Theme.Heading).AddComponent<Button>().AddListener([this] {
        Submit();
    });
    Refresh();
    _frame.Build(panel);

    InputState& input = GetScene().Input();
    // Both listeners capture this, so their tokens are kept for OnDestroy to remove; left in
    // place, they would call into a destroyed card.
    _textToken = input.onText.Add([this](const TextEvent& typed) {
        for (const char character : typed.Text()) {
            // One event may carry several characters; spaces and punctuation are dropped. Letters
            // absent from the keypad, such as O, still pass and are left for the decoder to judge.
            if (std::isalnum(static_cast<unsigned char>(character)) != 0)
                Type(character);
        }
    });
    _keyToken = input.onKey.Add([this](const KeyEvent& key) {
        if (!key.down)
            return;
        // Backspace repeats while held, so it can clear the field; Enter ignores repeats, so
        // holding it submits once.
        if (key.key == KeyCode::Backspace)
            Erase();
        else if (key.key == KeyCode::Enter && !key.repeat)
            Submit();
    });
}

void CodeCard::OnDestroy() {
    InputState& input = GetScene().Input();
    input.onText.Remove(_textToken);
    input.onKey.Remove(_keyToken);
    _textToken = _keyToken = 0;
}

std::size_t CodeCard::FocusedKey() const {
    // Row 2, column 5 gives 2 * 8 + 5 = 21, the key N. On the last row columns 0 to 2 mean erase
    // and 3 to 7 mean open.
    if (_focusRow < CharacterRows)
        return static_cast<std::size_t>(_focusRow * Columns + _focusColumn);
    return Keys.size() + (_focusColumn < static_cast<int>(EraseWidth) ? 0 : 1);
}

const std::string& CodeCard::Focus() const {
    return _keys[FocusedKey()].label;
}

void CodeCard::ShowFocus() {
    _frame.Place(*_keys[FocusedKey()].object, FrameThickness * Pitch() * Panel().RectSize().x);
}

void CodeCard::MoveFocus(int columns, int rows) {
    // While the frame is hidden, a move leaves row and column alone and just shows it.
    if (FocusShown()) {
        _focusRow = std::clamp(_focusRow + rows, 0, CharacterRows);
        // On the last row a sideways step jumps to the other wide key instead of moving one
        // column: from column 6, left gives min(6, 2) = 2, the erase key. A vertical move keeps
        // the column, so going down from column 6 and up again returns to the same key.
        const int erase = static_cast<int>(EraseWidth);
        if (_focusRow == CharacterRows && columns > 0)
            _focusColumn = std::max(_focusColumn, erase);
        else if (_focusRow == CharacterRows && columns < 0)
            _focusColumn = std::min(_focusColumn, erase - 1);
        else
            _focusColumn = std::clamp(_focusColumn + columns, 0, Columns - 1);
    }
    ShowFocus();
}

void CodeCard::PressFocus() {
    // The key pressed may close the card (a code that opens); the frame is placed first.
    const bool shown = FocusShown();
    ShowFocus();
    if (shown)
        PressOfferedButton(_keys[FocusedKey()].object);
}

SceneObject* CodeCard::KeyOf(std::string_view label) const {
    const auto key = std::find_if(_keys.begin(), _keys.end(),
                                  [&](const Key& candidate) { return candidate.label == label; });
    return key != _keys.end() ? key->object : nullptr;
}

void CodeCard::Type(char character) {
    _message.clear();
    // At the limit the character is dropped, though the old message is still cleared. The size is
    // in bytes, so a character beyond ASCII in a shown code counts more than once.
    if (_typed.size() < MaxLength)
        _typed += static_cast<char>(std::toupper(static_cast<unsigned char>(character)));
    Refresh();
}

void CodeCard::Erase() {
    _message.clear();
    // A whole character: a code shown from the start may hold more than ASCII.
    while (!_typed.empty() && (static_cast<unsigned char>(_typed.back()) & 0xC0) == 0x80)
        _typed.pop_back();
    // Takes the lead byte left by the loop, or a plain ASCII character. For a two-byte character
    // C3 A9, the loop removes A9 and this removes C3.
    if (!_typed.empty())
        _typed.pop_back();
    Refresh();
}

void CodeCard::Submit() {
    if (_gameManager == nullptr)
        return;
    // The manager and the text are held in locals because Close comes before OpenCode; nothing
    // after Close reads the card's members.
    GameManager& gameManager = *_gameManager;
    const std::string typed = _typed;
    // Closed first when the code is good, so that an advertisement the level change shows
    // comes up alone: the code is checked before anything changes.
    const DecodedShareCode decoded = ShareCode::Decode(typed);
    if (!decoded.Ok()) {
        _message = decoded.Reason + ".";
        Refresh();
        return;
    }
    Close();
    gameManager.Modes().OpenCode(gameManager.Flow(), typed);
}

void CodeCard::Show(std::string_view typed, std::string message) {
    // A code from outside (the command line, the page's address) is shown readably: bytes that
    // are no printable character escaped, and one too long for the field cut with an ellipsis.
    _typed = ShortText(typed, MaxLength).text;
    _message = ShortText(message, 2 * LineCharacters).text;
    Refresh();
}

void CodeCard::Refresh() {
    _field->text = _typed.empty() ? PlaceholderText : _typed;
    _field->color = _typed.empty() ? Theme.Placeholder : Theme.Text;
    // A long message breaks at the space nearest its middle.
    std::size_t cut = std::string::npos;
    if (_message.size() > LineCharacters) {
        for (std::size_t i = 0; i < _message.size(); ++i) {
            // Subtracts the smaller from the larger, as unsigned values would wrap below zero.
            const auto distance = [&](std::size_t at) {
                return at > _message.size() / 2 ? at - _message.size() / 2
                                                : _message.size() / 2 - at;
            };
            // For 40 characters with spaces at 15 and 23, the distances from 20 are 5 and 3, so 23
            // wins. On a tie the earlier space stays.
            if (_message[i] == ' ' && (cut == std::string::npos || distance(i) < distance(cut)))
                cut = i;
        }
    }
    // The space at the cut is dropped. A message that is short, or has no space at all, goes whole
    // on the first line and empties the second.
    _lines[0]->text = cut == std::string::npos ? _message : _message.substr(0, cut);
    _lines[1]->text = cut == std::string::npos ? "" : _message.substr(cut + 1);
}

void CodeCard::Layout() {
    // Everything below is measured in this width, with top moving down one band at a time.
    const float width = PlacePanelOfShare(HeightShare());

    const float pad = Padding * width;
    float top = pad;
    PlaceFromTopLeft(_heading->GetObject(), {0.5f * width, top + 0.5f * HeadingBand * width},
                     {0.8f * width, HeadingBand * width});
    _heading->pixelHeight = HeadingText * width;
    top += HeadingBand * width;

    SceneObject& field = *_field->GetObject().Parent();
    PlaceFromTopLeft(field, {0.5f * width, top + 0.5f * FieldBand * width},
                     {width - 2.0f * pad, 0.86f * FieldBand * width});
    _field->GetObject().FillParent();
    _field->pixelHeight = FieldText * width;
    top += FieldBand * width;

    for (std::size_t i = 0; i < _lines.size(); ++i) {
        PlaceFromTopLeft(
            _lines[i]->GetObject(),
            {0.5f * width, top + (0.25f + 0.5f * static_cast<float>(i)) * LineBand * width},
            {width - 2.0f * pad, 0.5f * LineBand * width});
        _lines[i]->pixelHeight = LineText * width;
    }
    top += LineBand * width;

    const float pitch = Pitch() * width;
    // Left, row and pitches count in key cells. A wide key swallows the gaps it spans, so the
    // erase key is 3 - 1 + 0.86 = 2.86 pitches wide, centred 1.5 pitches from the left, and keeps
    // the same 0.14 gap to its neighbour.
    const auto place = [&](const Key& key, float left, float row, float pitches) {
        PlaceFromTopLeft(*key.object,
                         {pad + (left + 0.5f * pitches) * pitch, top + (row + 0.5f) * pitch},
                         {(pitches - 1.0f + KeySide) * pitch, KeySide * pitch});
        key.text->GetObject().FillParent();
        key.text->pixelHeight = KeyText * pitch;
    };
    for (std::size_t i = 0; i < Keys.size(); ++i) {
        place(_keys[i], static_cast<float>(i % Columns), static_cast<float>(i / Columns), 1.0f);
    }
    place(_keys[Keys.size()], 0.0f, CharacterRows, EraseWidth);
    place(_keys[Keys.size() + 1], EraseWidth, CharacterRows, OpenWidth);
    // The frame is placed from the key's object and the panel's size, so it has to follow once
    // both are laid out. A hidden frame is skipped because placing it would show it.
    if (FocusShown())
        ShowFocus();
}

}  // namespace nt
