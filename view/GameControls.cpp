/*
 * Turns key and gamepad events into commands and passes them to the open card, the board cursor,
 * the tracer or a game button. Both kinds of input meet in Execute, which offers a command to
 * ExecuteOnCard first and goes on to the board only when that returns false. Controller directions
 * take a longer way: events update one PadSteering per controller, Direction reduces it to a
 * single command, and Hold runs a repeating routine that calls Execute. The held direction and its
 * routine are shared by the controllers, so the one that steered last decides.
 */
#include "view/GameControls.h"

#include <algorithm>
#include <cmath>

#include "ads/HouseAdCard.h"
#include "engine/ui/ModalCard.h"
#include "game/ActiveButton.h"
#include "game/CalendarCard.h"
#include "game/CodeCard.h"
#include "game/LevelGrid.h"
#include "game/Move.h"
#include "view/BoardCursor.h"
#include "view/KeysCard.h"
#include "view/SettingsCard.h"
#include "view/TrackTracer.h"

namespace nt {

namespace {

// A controller's held d-pad directions are kept by the cursor moves' values.
static_assert(static_cast<int>(Command::Up) == 0 && static_cast<int>(Command::Right) == 3);

// CursorStep gives a carry the same step as the plain move, so callers that must tell the two
// apart ask here as well.
bool IsCursorMove(Command command) {
    return command == Command::Up || command == Command::Down || command == Command::Left ||
           command == Command::Right;
}

// The row with a chord of exactly this key and these modifiers.
std::optional<Command> ChordCommand(KeyCode key, bool shift, bool ctrl) {
    // The first matching row wins, so table order decides if two rows share a chord.
    // KeyCode::Other is refused, or a key without a code of its own would match a chord that holds
    // Other.
    for (const CommandRow& row : Commands) {
        for (const KeyBinding& chord : row.keys) {
            if (chord.key == key && chord.key != KeyCode::Other && chord.shift == shift &&
                chord.ctrl == ctrl)
                return row.command;
        }
    }
    return std::nullopt;
}

// The cell steps of the moves and the carries, rows upwards.
std::optional<Cell> CursorStep(Command command) {
    switch (command) {
        case Command::Up:
        case Command::CarryUp:
            return Cell{1, 0};
        case Command::Down:
        case Command::CarryDown:
            return Cell{-1, 0};
        case Command::Left:
        case Command::CarryLeft:
            return Cell{0, -1};
        case Command::Right:
        case Command::CarryRight:
            return Cell{0, 1};
        default:
            return std::nullopt;
    }
}

// Empty both for a button without a command and for one bound to something other than a cursor
// move, so a result can index dpadHeld directly.
std::optional<Command> DpadDirection(GamepadButton button) {
    const std::optional<Command> command = CommandForButton(button);
    return command && IsCursorMove(*command) ? command : std::nullopt;
}

}  // namespace

std::optional<Command> CommandForKey(const KeyEvent& key) {
    if (!key.down)
        return std::nullopt;
    // The exact chord goes first, so a binding that names Shift beats the plain key. Only then is
    // Shift dropped, which lets a shifted key still act as its plain binding. Ctrl is kept in both
    // lookups: Ctrl with an unbound key does not fall back to the key alone.
    std::optional<Command> command = ChordCommand(key.key, key.shift, key.ctrl);
    if (!command && key.shift)
        command = ChordCommand(key.key, false, key.ctrl);
    // The repeat test needs the row, so it follows the lookup; a held key whose row does not
    // repeat acts only on its first press.
    if (command && key.repeat && !RowOf(*command).repeats)
        return std::nullopt;
    return command;
}

std::optional<Command> CommandForButton(GamepadButton button) {
    for (const CommandRow& row : Commands) {
        // A row without a controller button holds an empty optional, which equals no button.
        if (row.pad == button)
            return row.command;
    }
    return std::nullopt;
}

void GameControls::Start() {
    Wired(cursor, "cursor", "keys and the controller do not play on the board");
    Wired(gameManager, "gameManager", "keys do not open the calendar or share a result");
    const auto pressable =
        std::find_if(buttons.begin(), buttons.end(),
                     [](const SceneObject* button) { return button != nullptr; });
    // Entries are null for commands without a button, so single gaps are not reported; the first
    // button found stands for the whole table.
    Wired(pressable == buttons.end() ? nullptr : *pressable, "buttons",
          "keys and the controller press none of the game's buttons");
    InputState& input = GetScene().Input();
    _keyToken = input.onKey.Add([this](const KeyEvent& key) { OnKey(key); });
    _padToken = input.onGamepad.Add([this](const GamepadEvent& event) { OnGamepad(event); });
}

// Both handlers capture this object, so they are removed before it goes; otherwise the next event
// would call into a destroyed component.
void GameControls::OnDestroy() {
    InputState& input = GetScene().Input();
    input.onKey.Remove(_keyToken);
    input.onGamepad.Remove(_padToken);
    _keyToken = _padToken = 0;
}

void GameControls::OnKey(const KeyEvent& key) {
    // The code card takes Enter for itself: it opens the code typed.
    if (key.key == KeyCode::Enter && CodeCard::Find(GetScene()) != nullptr)
        return;
    if (const auto command = CommandForKey(key))
        Execute(*command);
}

void GameControls::OnGamepad(const GamepadEvent& event) {
    using Type = GamepadEvent::Type;
    if (event.type == Type::Disconnected) {
        // With the entry gone, a controller that comes back under the same number starts from a
        // fresh PadSteering with nothing held.
        _pads.erase(event.pad);
        // Whatever the unplugged controller held is let go.
        Hold(std::nullopt);
        return;
    }
    PadSteering& pad = _pads[event.pad];
    switch (event.type) {
        case Type::ButtonDown:
        case Type::ButtonUp:
            // Directions need the release as well as the press, because the release is what ends
            // the repeating. Other buttons act on the press alone.
            if (const auto direction = DpadDirection(event.button)) {
                const bool down = event.type == Type::ButtonDown;
                // Indexing by command value relies on the four moves being 0 to 3, which the
                // assertion at the top guards at both ends.
                pad.dpadHeld[static_cast<std::size_t>(*direction)] = down;
                if (down)
                    pad.latestDpad = direction;
                Steer(event.pad);
            } else if (event.type == Type::ButtonDown) {
                if (const auto command = CommandForButton(event.button))
                    Execute(*command);
            }
            break;
        case Type::AxisMotion:
            (event.axis == GamepadAxis::LeftX ? pad.x : pad.y) = event.value;
            Steer(event.pad);
            break;
        case Type::Connected:
        case Type::Disconnected:
            break;
    }
}

void GameControls::Steer(int pad) {
    Hold(Direction(_pads[pad]));
}

// Stick motion arrives as a stream of events that mostly give the same direction. Returning early
// for an unchanged one keeps them from restarting the routine, which would step the cursor on
// every event.
void GameControls::Hold(std::optional<Command> direction) {
    if (direction == _held)
        return;
    // The old routine is stopped before _held changes, because it dereferences _held on each run
    // and must not meet an empty one.
    StopRoutine(_repeat);
    _repeat = {};
    _held = direction;
    if (!direction)
        return;
    // The returned value is the wait until the next run. A direction held from time 0 steps at 0,
    // 0.4, 0.52 and 0.64 seconds when frames come on time.
    _repeat = StartRoutine([this, first = true]() mutable -> std::optional<double> {
        Execute(*_held);
        const double wait = first ? RepeatDelaySeconds : RepeatIntervalSeconds;
        first = false;
        return wait;
    });
}

std::optional<Command> GameControls::Direction(PadSteering& pad) {
    // A release of the latest direction falls back to another one still held. The loop below has
    // no break, so with several left the last in its list wins: Up and Left held give Left.
    if (pad.latestDpad && !pad.dpadHeld[static_cast<std::size_t>(*pad.latestDpad)])
        pad.latestDpad.reset();
    if (!pad.latestDpad) {
        for (const Command direction :
             {Command::Up, Command::Down, Command::Left, Command::Right}) {
            if (pad.dpadHeld[static_cast<std::size_t>(direction)])
                pad.latestDpad = direction;
        }
    }
    // The stick is not read while a d-pad direction is held, so pad.stick keeps its earlier value
    // until the d-pad is let go.
    if (pad.latestDpad)
        return pad.latestDpad;
    const float ax = std::fabs(pad.x);
    const float ay = std::fabs(pad.y);
    // With x at 0.6 and y at 0.2 the stick gives Right; back at 0.35 it still gives Right, and at
    // 0.29 it rests. Equal leans count as vertical, since only a larger x picks a sideways
    // direction.
    const float lean = std::fmax(ax, ay);
    // Between the two thresholds the stick keeps what it had, pointing or at rest.
    if (lean < StickRelease) {
        pad.stick.reset();
    } else if (lean >= StickPress) {
        if (ax > ay)
            pad.stick = pad.x > 0.0f ? Command::Right : Command::Left;
        else
            pad.stick = pad.y > 0.0f ? Command::Up : Command::Down;
    }
    return pad.stick;
}

// Returns true for every command while a card is open, even one the card has no use for, so that
// nothing reaches the board beneath. The advertisement is looked for before the other cards.
bool GameControls::ExecuteOnCard(Command command) {
    Scene& scene = GetScene();
    const bool confirm = command == Command::Turn || command == Command::PickUpOrDrop;
    if (HouseAdCard* advertisement = HouseAdCard::Find(scene)) {
        // PickUpOrDrop is taken here without effect, unlike on the cards where both confirming
        // commands work.
        if (command == Command::Turn || command == Command::Back)
            PressOfferedButton(&advertisement->CloseButton());
        return true;
    }
    ModalCard* const card = ModalCard::FindOpen(scene);
    if (card == nullptr)
        return false;
    // The code card takes the keyboard for typing; the arrows and the d-pad move its frame over
    // the keypad, Space and A press the framed key, and going back closes it.
    if (auto* code = dynamic_cast<CodeCard*>(card)) {
        // Carries have a step too, so the second test keeps them from moving the frame. The row is
        // negated because board rows count upwards: Up is row 1 and becomes a focus step of -1.
        if (const auto step = CursorStep(command); step && IsCursorMove(command))
            code->MoveFocus(step->column, -step->row);
        else if (command == Command::Turn)
            code->PressFocus();
        else if (command == Command::Back)
            code->Close();
        return true;
    }
    // On settings the arrows move the frame from row to row and the confirming keys work its
    // switch; going back or the settings key closes the card.
    if (auto* settings = dynamic_cast<SettingsCard*>(card)) {
        if (const auto step = CursorStep(command); step && IsCursorMove(command))
            settings->MoveFocus(-step->row);
        else if (confirm)
            settings->PressFocus();
        else if (command == Command::Back || command == Command::Settings)
            settings->Close();
        return true;
    }
    // Carries move the selection here as plain moves do, since only the step is asked for.
    if (auto* grid = dynamic_cast<LevelGrid*>(card)) {
        // The grid's rows run downwards, the board's upwards.
        if (const auto step = CursorStep(command))
            grid->MoveSelection(step->column, -step->row);
        else if (confirm)
            grid->ChooseSelection();
        else if (command == Command::Back || command == Command::LevelGrid)
            grid->Close();
        else if (command == Command::Calendar)
            grid->ChooseEntry(LevelGrid::Entry::Calendar);
        else if (command == Command::Stats)
            grid->OpenStats();
        return true;
    }
    // The two confirming commands part ways on this card, so it tests them by name: Turn plays and
    // PickUpOrDrop shares.
    if (auto* calendar = dynamic_cast<CalendarCard*>(card)) {
        if (const auto step = CursorStep(command))
            calendar->MoveSelection(step->column, -step->row);
        else if (command == Command::PreviousLevel || command == Command::NextLevel)
            calendar->PageMonths(command == Command::PreviousLevel ? -1 : 1);
        else if (command == Command::Turn)
            calendar->Play();
        else if (command == Command::PickUpOrDrop || command == Command::Share)
            calendar->Share();
        else if (command == Command::Back || command == Command::Calendar)
            calendar->Close();
        return true;
    }
    // From the keys the confirming key leads on to how to play.
    const bool toHowToPlay = confirm && dynamic_cast<KeysCard*>(card) != nullptr;
    if (confirm || command == Command::Back || command == Command::Keys)
        card->Close();
    // The kind of card was noted before Close, so the card is not touched again here, and the help
    // button is pressed only after the keys card was told to close.
    if (toHowToPlay)
        Press(Command::Help);
    return true;
}

// A button that cannot act now says so to a screen reader, which would otherwise hear nothing.
void GameControls::Press(Command command) {
    // The table is indexed by command value. A null entry ends quietly below, while a button that
    // exists but was not pressed goes on to the announcement.
    SceneObject* const button = buttons[static_cast<std::size_t>(command)];
    if (PressOfferedButton(button) || button == nullptr)
        return;
    if (const char* words = RowOf(command).inactive)
        GetScene().App().Announce(words);
}

void GameControls::Execute(Command command) {
    // Escape is the game manager's alone: it quits, or in a browser tab does nothing at all.
    if (command == Command::Quit)
        return;
    // Cards come before everything on the board, including the trace, so no branch below has to
    // ask whether one is open.
    if (ExecuteOnCard(command))
        return;
    // Tracing only looks: a carried tile stays carried.
    if (command == Command::Trace) {
        if (tracer != nullptr)
            tracer->TraceNext();
        return;
    }
    // Without a cursor the game buttons are not pressed either, since the steps below put a
    // carried tile back first.
    if (cursor == nullptr)
        return;
    if (const auto step = CursorStep(command)) {
        IsCursorMove(command) ? cursor->Move(step->row, step->column)
                              : cursor->SwapToward(step->row, step->column);
        return;
    }
    if (command == Command::Turn) {
        cursor->Turn();
        return;
    }
    if (command == Command::PickUpOrDrop) {
        cursor->PickUpOrDrop();
        return;
    }
    // Asked before PutBack, because afterwards a carried tile could no longer be told from none.
    // Back with a tile in hand therefore only returns it, and a second Back undoes.
    const bool carrying = cursor->CarriedTile() != nullptr;
    cursor->PutBack();
    switch (command) {
        case Command::Back:
            if (!carrying)
                Press(Command::Undo);
            return;
        case Command::Keys:
            KeysCard::Open(GetScene());
            return;
        case Command::Calendar:
            if (gameManager != nullptr)
                CalendarCard::Open(GetScene(), *gameManager);
            return;
        case Command::Share:
            if (gameManager != nullptr)
                SharePlayedLevel(*gameManager);
            return;
        default:
            Press(command);
    }
}

}  // namespace nt
