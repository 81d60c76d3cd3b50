#pragma once
// Playing with the keyboard or a game controller.

#include <array>
#include <optional>
#include <unordered_map>

#include "engine/Components.h"
#include "view/commands/Commands.h"

namespace nt {

class BoardCursor;
class GameManager;
class TrackTracer;

// The command of a key going down, if it has one (the rows of view/commands/Commands.h). A held
// key's repeats move the cursor and do nothing else.
std::optional<Command> CommandForKey(const KeyEvent& key);
// The command of a controller button going down. The d-pad's are the cursor's moves, which
// GameControls steers with instead of taking each press.
std::optional<Command> CommandForButton(GamepadButton button);

// Turns keys and controller buttons into moves of the board cursor and presses of the game's
// buttons, as the command table binds them: the cursor's moves, carries, turns and pick-ups go
// to the cursor, F1 opens the keys card, and every command with a button presses it. Escape
// (the quit command) is left to the game manager, which closes an open card or quits. Any command
// other than a cursor move first puts a carried tile back; the controller's B then undoes only when
// nothing was carried.
//
// While a card covers the game the keys are the card's, and the board and the actions wait:
// on the level grid the arrows, d-pad and stick move the selection, Space, Enter, P, A and X
// choose it, and B, G and Start close the grid; Space, Enter, P, A, X, B, F1 and ? close the
// keys' card and the how-to-play card, the confirming ones leading from the keys on to how to
// play; on settings the arrows, d-pad and stick move a frame from row to row, Space, Enter,
// P, A and X work the framed switch, and B and O close it; on the code card they move the frame
// over the keypad, Space and A press the framed key (Enter, typed, opens the code) and B closes
// it; on the calendar the arrows, d-pad and stick step the selected day, Page Up and Down,
// [ and ] and the shoulders page the months, Space, Enter and A play the day, P and X share it,
// and B and C close it; C on the level grid opens the calendar; Space, Enter, A and B press an
// advertisement card's close button.
class GameControls : public Component {
  public:
    // Set in the scene.
    BoardCursor* cursor = nullptr;
    // For the calendar and sharing, which have no button of their own.
    GameManager* gameManager = nullptr;
    // Where the trace command goes; without it the command does nothing.
    TrackTracer* tracer = nullptr;
    // The button of each command that has one, null for the others.
    PerCommand<SceneObject*> buttons{};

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

    void Execute(Command command);

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    // What one controller holds: the d-pad's directions (the latest pressed of those still
    // held counts, before the stick) and the stick with the direction it points in.
    struct PadSteering {
        std::array<bool, 4> dpadHeld{};
        std::optional<Command> latestDpad;
        float x = 0.0f;
        float y = 0.0f;
        std::optional<Command> stick;
    };

    // True when a card covers the game, which then takes the command.
    bool ExecuteOnCard(Command command);
    // Presses the command's button if it is offered now; one that cannot act says so in the
    // live region (the row's `inactive` words).
    void Press(Command command);
    void OnKey(const KeyEvent& key);
    void OnGamepad(const GamepadEvent& event);
    // Holds the direction of the controller that last steered.
    void Steer(int pad);
    // A new direction (none at rest) steps at once and starts repeating.
    void Hold(std::optional<Command> direction);
    static std::optional<Command> Direction(PadSteering& pad);

    std::unordered_map<int, PadSteering> _pads;
    std::optional<Command> _held;
    RoutineHandle _repeat;
    EventToken _keyToken = 0;
    EventToken _padToken = 0;
};

}  // namespace nt
