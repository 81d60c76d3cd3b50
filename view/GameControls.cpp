#include "view/GameControls.h"

#include <cmath>
#include <utility>

#include "ads/HouseAdCard.h"
#include "engine/ui/ModalCard.h"
#include "game/CodeCard.h"
#include "game/GameActions.h"
#include "game/LevelGrid.h"
#include "game/Move.h"
#include "view/BoardCursor.h"
#include "view/KeysCard.h"

namespace nt {

namespace {

using Command = ControlCommand;

bool IsCursorMove(Command command) {
    return command == Command::Up || command == Command::Down || command == Command::Left ||
           command == Command::Right;
}

std::optional<Command> ArrowCommand(KeyCode key, bool carry) {
    switch (key) {
        case KeyCode::Up:
            return carry ? Command::CarryUp : Command::Up;
        case KeyCode::Down:
            return carry ? Command::CarryDown : Command::Down;
        case KeyCode::Left:
            return carry ? Command::CarryLeft : Command::Left;
        case KeyCode::Right:
            return carry ? Command::CarryRight : Command::Right;
        default:
            return std::nullopt;
    }
}

// Letters with Control held: the editing keys every program shares.
std::optional<Command> ControlLetter(const KeyEvent& key) {
    switch (key.key) {
        case KeyCode::Z:
            return key.shift ? Command::Redo : Command::Undo;
        case KeyCode::Y:
            return Command::Redo;
        case KeyCode::R:
            return Command::Restart;
        default:
            return std::nullopt;
    }
}

std::optional<Command> PlainKey(KeyCode key) {
    switch (key) {
        case KeyCode::Space:
        case KeyCode::Enter:
            return Command::Turn;
        case KeyCode::P:
            return Command::PickUpOrDrop;
        case KeyCode::U:
            return Command::Undo;
        case KeyCode::R:
            return Command::Redo;
        case KeyCode::H:
            return Command::Hint;
        case KeyCode::PageUp:
        case KeyCode::LeftBracket:
            return Command::PreviousLevel;
        case KeyCode::PageDown:
        case KeyCode::RightBracket:
            return Command::NextLevel;
        case KeyCode::G:
            return Command::LevelGrid;
        case KeyCode::F1:
        case KeyCode::Question:
            return Command::Help;
        case KeyCode::M:
            return Command::Music;
        case KeyCode::S:
            return Command::Sound;
        default:
            return std::nullopt;
    }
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

// The commands that are the game's actions; the controller's Back undoes once nothing is
// carried.
constexpr std::pair<Command, void (IGameActions::*)()> Actions[] = {
    {Command::Back, &IGameActions::Undo},
    {Command::Undo, &IGameActions::Undo},
    {Command::Redo, &IGameActions::Redo},
    {Command::Restart, &IGameActions::Restart},
    {Command::Hint, &IGameActions::ShowHint},
    {Command::PreviousLevel, &IGameActions::PreviousLevel},
    {Command::NextLevel, &IGameActions::NextLevel},
    {Command::LevelGrid, &IGameActions::OpenLevelGrid},
    {Command::Music, &IGameActions::ToggleMusic},
    {Command::Sound, &IGameActions::ToggleSound},
};

std::optional<Command> DpadDirection(GamepadButton button) {
    switch (button) {
        case GamepadButton::DpadUp:
            return Command::Up;
        case GamepadButton::DpadDown:
            return Command::Down;
        case GamepadButton::DpadLeft:
            return Command::Left;
        case GamepadButton::DpadRight:
            return Command::Right;
        default:
            return std::nullopt;
    }
}

}  // namespace

std::optional<ControlCommand> CommandForKey(const KeyEvent& key) {
    if (!key.down)
        return std::nullopt;
    std::optional<Command> command = ArrowCommand(key.key, key.shift);
    if (!command)
        command = key.ctrl ? ControlLetter(key) : PlainKey(key.key);
    if (command && key.repeat && !IsCursorMove(*command))
        return std::nullopt;
    return command;
}

std::optional<ControlCommand> CommandForButton(GamepadButton button) {
    switch (button) {
        case GamepadButton::A:
            return Command::Turn;
        case GamepadButton::X:
            return Command::PickUpOrDrop;
        case GamepadButton::B:
            return Command::Back;
        case GamepadButton::Y:
            return Command::Hint;
        case GamepadButton::LeftShoulder:
            return Command::PreviousLevel;
        case GamepadButton::RightShoulder:
            return Command::NextLevel;
        case GamepadButton::Start:
            return Command::LevelGrid;
        case GamepadButton::Back:
            return Command::Help;
        default:
            return std::nullopt;
    }
}

void GameControls::Start() {
    Wired(cursor, "cursor", "keys and the controller do not play on the board");
    Wired(actions, "actions", "keys and the controller press none of the game's buttons");
    InputState& input = GetScene().Input();
    _keyToken = input.onKey.Add([this](const KeyEvent& key) { OnKey(key); });
    _padToken = input.onGamepad.Add([this](const GamepadEvent& event) { OnGamepad(event); });
}

void GameControls::OnDestroy() {
    InputState& input = GetScene().Input();
    input.onKey.Remove(_keyToken);
    input.onGamepad.Remove(_padToken);
    _keyToken = _padToken = 0;
}

void GameControls::OnKey(const KeyEvent& key) {
    if (const auto command = CommandForKey(key))
        Execute(*command);
}

void GameControls::OnGamepad(const GamepadEvent& event) {
    using Type = GamepadEvent::Type;
    if (event.type == Type::Disconnected) {
        _pads.erase(event.pad);
        // Whatever the unplugged controller held is let go.
        Hold(std::nullopt);
        return;
    }
    PadSteering& pad = _pads[event.pad];
    switch (event.type) {
        case Type::ButtonDown:
        case Type::ButtonUp:
            if (const auto direction = DpadDirection(event.button)) {
                const bool down = event.type == Type::ButtonDown;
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

void GameControls::Hold(std::optional<ControlCommand> direction) {
    if (direction == _held)
        return;
    StopRoutine(_repeat);
    _repeat = {};
    _held = direction;
    if (!direction)
        return;
    _repeat = StartRoutine([this, first = true]() mutable -> std::optional<double> {
        Execute(*_held);
        const double wait = first ? RepeatDelaySeconds : RepeatIntervalSeconds;
        first = false;
        return wait;
    });
}

std::optional<ControlCommand> GameControls::Direction(PadSteering& pad) {
    if (pad.latestDpad && !pad.dpadHeld[static_cast<std::size_t>(*pad.latestDpad)])
        pad.latestDpad.reset();
    if (!pad.latestDpad) {
        for (const Command direction :
             {Command::Up, Command::Down, Command::Left, Command::Right}) {
            if (pad.dpadHeld[static_cast<std::size_t>(direction)])
                pad.latestDpad = direction;
        }
    }
    if (pad.latestDpad)
        return pad.latestDpad;
    const float ax = std::fabs(pad.x);
    const float ay = std::fabs(pad.y);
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

bool GameControls::ExecuteOnCard(ControlCommand command) {
    Scene& scene = GetScene();
    const bool confirm = command == Command::Turn || command == Command::PickUpOrDrop;
    if (HouseAdCard* advertisement = HouseAdCard::Find(scene)) {
        if (command == Command::Turn || command == Command::Back)
            PressOfferedButton(&advertisement->CloseButton());
        return true;
    }
    ModalCard* const card = ModalCard::FindOpen(scene);
    if (card == nullptr)
        return false;
    // The code card takes the keyboard for typing; only going back closes it.
    if (dynamic_cast<CodeCard*>(card) != nullptr) {
        if (command == Command::Back)
            card->Close();
        return true;
    }
    if (auto* grid = dynamic_cast<LevelGrid*>(card)) {
        // The grid's rows run downwards, the board's upwards.
        if (const auto step = CursorStep(command))
            grid->MoveSelection(step->column, -step->row);
        else if (confirm)
            grid->ChooseSelection();
        else if (command == Command::Back || command == Command::LevelGrid)
            grid->Close();
        return true;
    }
    // From the keys the confirming key leads on to how to play.
    const bool toHowToPlay = confirm && dynamic_cast<KeysCard*>(card) != nullptr;
    if (confirm || command == Command::Back || command == Command::Help)
        card->Close();
    if (toHowToPlay && actions != nullptr)
        actions->ShowHelp();
    return true;
}

void GameControls::Execute(ControlCommand command) {
    if (ExecuteOnCard(command))
        return;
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
    const bool carrying = cursor->CarriedTile() != nullptr;
    cursor->PutBack();
    if (command == Command::Back && carrying)
        return;
    if (command == Command::Help) {
        KeysCard::Open(GetScene());
        return;
    }
    for (const auto& [asked, action] : Actions) {
        if (asked == command && actions != nullptr)
            (actions->*action)();
    }
}

}  // namespace nt
