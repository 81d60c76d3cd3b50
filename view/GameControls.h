#pragma once
// Playing with the keyboard or a game controller.

#include <array>
#include <optional>
#include <unordered_map>

#include "engine/Components.h"

namespace nt {

class BoardCursor;
class IGameActions;

// What one key or controller button asks for.
enum class ControlCommand {
    // The cursor one cell up, down, left or right.
    Up,
    Down,
    Left,
    Right,
    // The tile under the cursor carried one cell that way and dropped (a swap in one stroke).
    CarryUp,
    CarryDown,
    CarryLeft,
    CarryRight,
    Turn,
    PickUpOrDrop,
    // The controller's B: puts a carried tile back, or else undoes.
    Back,
    Undo,
    Redo,
    Restart,
    Hint,
    PreviousLevel,
    NextLevel,
    LevelGrid,
    Help,
    Music,
    Sound,
};

// The command of a key going down, if it has one. A held key's repeats move the cursor and do
// nothing else.
std::optional<ControlCommand> CommandForKey(const KeyEvent& key);
// The command of a controller button going down. The d-pad steers instead (see GameControls).
std::optional<ControlCommand> CommandForButton(GamepadButton button);

// Turns keys and controller buttons into moves of the board cursor and the game's actions:
//   arrows / d-pad / left stick   move the cursor       Shift + arrow   swap that way
//   Space, Enter / A              turn (or drop)        P / X           pick up, drop
//   Ctrl+Z, U / B                 undo                  Ctrl+Y, Ctrl+Shift+Z, R   redo
//   Ctrl+R                        restart               H / Y           hint
//   Page Up, [ / left shoulder    previous level        Page Down, ] / right shoulder   next
//   G / Start                     level grid            F1, ? / Back    the keys' card
//   M, S                          music, sound
// Escape is left to the game manager, which quits. Any action other than a cursor move first
// puts a carried tile back.
//
// While a card covers the game the keys are the card's, and the board and the actions wait:
// on the level grid the arrows, d-pad and stick move the selection, Space, Enter, P, A and X
// choose it, and B, G and Start close the grid; Space, Enter, P, A, X, B, F1 and ? close the
// keys' card and the how-to-play card, the confirming ones leading from the keys on to how to
// play; Space, Enter, A and B press an advertisement card's close button.
class GameControls : public Component {
  public:
    // Set in the scene.
    BoardCursor* cursor = nullptr;
    IGameActions* actions = nullptr;

    // A direction held on a controller steps the cursor at once, then, if it is still held
    // after a pause, one step after another, as a held key repeats. Each step is timed from
    // the one before, so a late frame delays the next step instead of bunching steps.
    static constexpr double RepeatDelaySeconds = 0.4;
    static constexpr double RepeatIntervalSeconds = 0.12;
    // The stick points, along the axis it leans along most, once it leans past StickPress of
    // its travel, and rests again below StickRelease: a worn stick that does not centre, or a
    // thumb resting on it, moves nothing, and one held near the threshold does not flicker.
    static constexpr float StickPress = 0.5f;
    static constexpr float StickRelease = 0.3f;

    void Execute(ControlCommand command);

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    // What one controller holds: the d-pad's directions (the latest pressed of those still
    // held counts, before the stick) and the stick with the direction it points in.
    struct PadSteering {
        std::array<bool, 4> dpadHeld{};
        std::optional<ControlCommand> latestDpad;
        float x = 0.0f;
        float y = 0.0f;
        std::optional<ControlCommand> stick;
    };

    // True when a card covers the game, which then takes the command.
    bool ExecuteOnCard(ControlCommand command);
    void OnKey(const KeyEvent& key);
    void OnGamepad(const GamepadEvent& event);
    // Holds the direction of the controller that last steered.
    void Steer(int pad);
    // A new direction (none at rest) steps at once and starts repeating.
    void Hold(std::optional<ControlCommand> direction);
    static std::optional<ControlCommand> Direction(PadSteering& pad);

    std::unordered_map<int, PadSteering> _pads;
    std::optional<ControlCommand> _held;
    RoutineHandle _repeat;
    EventToken _keyToken = 0;
    EventToken _padToken = 0;
};

}  // namespace nt
