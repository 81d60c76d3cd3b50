#pragma once
// The game's commands, one row each: the button bar, the key and controller bindings, the
// keys card and the art tool's list of pictures all read this table.
//
// Adding a command with a button, a key and a controller button is its row here (and its
// value in `Command`), its picture (a glyph in tools/art/Glyphs.cpp under the row's picture
// name) and its action (its case in app/CommandActions.cpp, which gives the button what it
// does). A key or controller button of a row with a button presses that button, so the key is
// withheld exactly when the button is (hidden or not interactable) and plays its click.
// Commands without a button (the cursor's moves, carrying, turning) are carried out by
// view/GameControls.cpp.
//
// The table is plain data over the engine's key and controller names so that the art tool,
// which links none of the game, reads it too.

#include <array>
#include <cstddef>
#include <optional>
#include <span>

#include "engine/platform/Input.h"

namespace nt {

// Every command, in the order of the table's rows.
enum class Command {
    // The board cursor one cell up, down, left or right.
    Up,
    Down,
    Left,
    Right,
    Turn,
    PickUpOrDrop,
    // The tile under the cursor carried one cell that way and dropped (a swap in one stroke).
    CarryUp,
    CarryDown,
    CarryLeft,
    CarryRight,
    // Traces the track of the next animal of the rim, then of each rule, then none.
    Trace,
    // The controller's B: puts a carried tile back, or else undoes.
    Back,
    Undo,
    Redo,
    Restart,
    Hint,
    PreviousLevel,
    LevelGrid,
    NextLevel,
    // The calendar of daily puzzles, and the result of the level being played shared.
    Calendar,
    Share,
    Help,
    Music,
    Sound,
    Rate,
    Settings,
    // The keys card.
    Keys,
    // The stats card, from the level grid.
    Stats,
    // The next page of the rules, where the window is too small to show them all legibly.
    RulePage,
    // Left to the game manager, which closes an open card or quits; listed here for the card and
    // the bindings.
    Quit,
};

// Where a command's button sits: the level bar (previous, the level number, next) or one of
// the button bar's two groups (moves; the rest). Commands of the board have none.
enum class BarPlace { None, LevelBar, Moves, Others };

// A key and the modifiers it asks for. A key pressed with Shift that no chord of the table
// claims with Shift counts as pressed without it, so "?" and a capital letter still work;
// Control must match.
struct KeyBinding {
    KeyCode key = KeyCode::Other;  // Other: no chord
    bool shift = false;
    bool ctrl = false;
    // A second spelling the keys card leaves out to stay short.
    bool unlisted = false;
};

struct CommandRow {
    Command command;
    // The button's object name in the scene; how tests and the card's lines name the row.
    const char* name;
    BarPlace place = BarPlace::None;
    // The button's picture under art/ (drawn by the art tool), and for a switch its picture
    // when off (the first one struck through); null where there is none. A button without a
    // picture (the level number) is drawn by its action.
    const char* picture = nullptr;
    const char* offPicture = nullptr;
    std::array<KeyBinding, 3> keys{};
    std::optional<GamepadButton> pad = std::nullopt;
    // The keys card's words for the row; consecutive rows with the same words share a line.
    // Null: not on the card.
    const char* words = nullptr;
    // A held key's repeats do it again (the cursor's moves); other commands take one press.
    bool repeats = false;
    // What a screen reader hears when a key or controller button finds the command's button
    // unable to act now; null: nothing.
    const char* inactive = nullptr;
};

namespace command_keys {
constexpr KeyBinding Plain(KeyCode key) {
    return {key};
}
constexpr KeyBinding Shifted(KeyCode key) {
    return {key, true};
}
constexpr KeyBinding Ctrl(KeyCode key, bool shift = false, bool unlisted = false) {
    return {key, shift, true, unlisted};
}
}  // namespace command_keys

namespace command_table {
using enum KeyCode;
using Pad = GamepadButton;
using Bar = BarPlace;
using command_keys::Ctrl;
using command_keys::Plain;
using command_keys::Shifted;
inline constexpr const char* Move = "Move the cursor";
inline constexpr const char* Swap = "Swap with a neighbour";

// In the keys card's order; within a place of the bar, in the order of its buttons.
inline constexpr CommandRow Rows[] = {
    {.command = Command::Up,
     .name = "Up",
     .keys = {Plain(Up)},
     .pad = Pad::DpadUp,
     .words = Move,
     .repeats = true},
    {.command = Command::Down,
     .name = "Down",
     .keys = {Plain(Down)},
     .pad = Pad::DpadDown,
     .words = Move,
     .repeats = true},
    {.command = Command::Left,
     .name = "Left",
     .keys = {Plain(Left)},
     .pad = Pad::DpadLeft,
     .words = Move,
     .repeats = true},
    {.command = Command::Right,
     .name = "Right",
     .keys = {Plain(Right)},
     .pad = Pad::DpadRight,
     .words = Move,
     .repeats = true},
    {.command = Command::Turn,
     .name = "Turn",
     .keys = {Plain(Space), Plain(Enter)},
     .pad = Pad::A,
     .words = "Turn a tile"},
    {.command = Command::PickUpOrDrop,
     .name = "PickUpOrDrop",
     .keys = {Plain(P)},
     .pad = Pad::X,
     .words = "Pick up, drop a tile"},
    {.command = Command::CarryUp, .name = "CarryUp", .keys = {Shifted(Up)}, .words = Swap},
    {.command = Command::CarryDown, .name = "CarryDown", .keys = {Shifted(Down)}, .words = Swap},
    {.command = Command::CarryLeft, .name = "CarryLeft", .keys = {Shifted(Left)}, .words = Swap},
    {.command = Command::CarryRight, .name = "CarryRight", .keys = {Shifted(Right)}, .words = Swap},
    {.command = Command::Trace,
     .name = "Trace",
     .keys = {Plain(T)},
     .pad = Pad::RightStick,
     .words = "Trace a track"},
    // Shares the undo line of the card.
    {.command = Command::Back, .name = "Back", .pad = Pad::B, .words = "Undo"},
    {.command = Command::Undo,
     .name = "Undo",
     .place = Bar::Moves,
     .picture = "undo.png",
     .keys = {Ctrl(Z), Plain(U)},
     .words = "Undo",
     .inactive = "Nothing to undo"},
    {.command = Command::Redo,
     .name = "Redo",
     .place = Bar::Moves,
     .picture = "redo.png",
     .keys = {Ctrl(Y), Ctrl(Z, true, true), Plain(R)},
     .words = "Redo",
     .inactive = "Nothing to redo"},
    {.command = Command::Restart,
     .name = "Restart",
     .place = Bar::Moves,
     .picture = "restart.png",
     .keys = {Ctrl(R)},
     .words = "Restart the level"},
    {.command = Command::Hint,
     .name = "Hint",
     .place = Bar::Others,
     .picture = "hint.png",
     .keys = {Plain(H)},
     .pad = Pad::Y,
     .words = "Hint",
     .inactive = "No hint now"},
    {.command = Command::PreviousLevel,
     .name = "Previous",
     .place = Bar::LevelBar,
     .picture = "button_previous.png",
     .keys = {Plain(PageUp), Plain(LeftBracket)},
     .pad = Pad::LeftShoulder,
     .words = "Previous level",
     .inactive = "No previous level"},
    // The level number, between previous and next, is the level grid's button.
    {.command = Command::LevelGrid,
     .name = "LevelNumber",
     .place = Bar::LevelBar,
     .keys = {Plain(G)},
     .pad = Pad::Start,
     .words = "Level grid"},
    {.command = Command::NextLevel,
     .name = "Next",
     .place = Bar::LevelBar,
     .picture = "button_next.png",
     .keys = {Plain(PageDown), Plain(RightBracket)},
     .pad = Pad::RightShoulder,
     .words = "Next level",
     .inactive = "The next level is locked"},
    // Opened from the level grid's band too.
    {.command = Command::Calendar,
     .name = "Calendar",
     .keys = {Plain(C)},
     .words = "Daily calendar"},
    {.command = Command::Share, .name = "Share", .keys = {Ctrl(C)}, .words = "Share the result"},
    // How to play; its keys are the keys card's confirming ones.
    {.command = Command::Help, .name = "Help", .place = Bar::Others, .picture = "help.png"},
    {.command = Command::Music,
     .name = "Music",
     .place = Bar::Others,
     .picture = "music_on.png",
     .offPicture = "music_off.png",
     .keys = {Plain(M)},
     .words = "Music, sound"},
    {.command = Command::Sound,
     .name = "Sound",
     .place = Bar::Others,
     .picture = "sound_on.png",
     .offPicture = "sound_off.png",
     .keys = {Plain(S)},
     .words = "Music, sound"},
    {.command = Command::Rate, .name = "Rate", .place = Bar::Others, .picture = "rate.png"},
    {.command = Command::Settings,
     .name = "Settings",
     .place = Bar::Others,
     .picture = "settings.png",
     .keys = {Plain(O)},
     .pad = Pad::LeftStick,
     .words = "Settings"},
    {.command = Command::Keys,
     .name = "Keys",
     .keys = {Plain(F1), Plain(Question)},
     .pad = Pad::Back,
     .words = "These keys"},
    {.command = Command::Stats,
     .name = "Stats",
     .keys = {Plain(I)},
     .words = "Stats, in the level grid"},
    {.command = Command::RulePage,
     .name = "RulePage",
     .keys = {Plain(L)},
     .words = "Next page of rules",
     .inactive = "Every rule is shown"},
    {.command = Command::Quit,
     .name = "Quit",
     .keys = {Plain(Back)},
     .words = "Close a card, or quit"},
};
}  // namespace command_table

inline constexpr std::span<const CommandRow> Commands = command_table::Rows;
inline constexpr std::size_t CommandCount = std::size(command_table::Rows);

// Each command's row is at its value's place.
constexpr bool RowsInOrder() {
    for (std::size_t i = 0; i < CommandCount; ++i) {
        if (static_cast<std::size_t>(Commands[i].command) != i)
            return false;
    }
    return true;
}
static_assert(RowsInOrder(), "the rows of Commands follow the order of Command");

constexpr const CommandRow& RowOf(Command command) {
    return Commands[static_cast<std::size_t>(command)];
}

// Something for each command, indexed by its value (the scene's buttons, say).
template <typename T>
using PerCommand = std::array<T, CommandCount>;

}  // namespace nt
