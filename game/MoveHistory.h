#pragma once
// The undo history of the level being played: its moves and restarts since the level began,
// how far back the player has gone, and the compact text that keeps it between runs.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/Move.h"
#include "model/Board.h"

namespace nt {

// One step the player can take back: a swap or a turn, or a restart that dealt the level
// afresh. Arrangements are in the text form of GamePreferences::Serialize.
struct HistoryStep {
    // The swap or turn; none for a restart.
    std::optional<Move> move;
    // For a restart: the arrangement it replaced, and the one it dealt.
    std::string before;
    std::string after;

    static HistoryStep Of(const Move& move) { return {move, {}, {}}; }
    static HistoryStep Restart(std::string before, std::string after) {
        return {std::nullopt, std::move(before), std::move(after)};
    }

    // Makes the step again, or takes it back, on `board`: each is one board change (a move
    // through ApplyMove, a restart through Rearrange).
    void Redo(Board& board) const;
    void Undo(Board& board) const;

    bool operator==(const HistoryStep&) const = default;
};

// The steps of one level, oldest first, with a position between them: the steps before it are
// in force on the board, the ones after it were taken back and can be made again. A new step
// drops those.
struct ParsedHistory;

class MoveHistory {
  public:
    // Steps kept at most; past it the oldest goes and the start moves on past it. A level
    // takes tens of moves, so no player undoes that far; the bound keeps the stored text under
    // ten kilobytes.
    static constexpr std::size_t MaxSteps = 500;

    // Nothing to undo or redo on level index `level`, whose board shows `start`.
    explicit MoveHistory(int level = 0, std::string start = {})
        : _level(level), _start(std::move(start)) {}

    int Level() const { return _level; }
    // The arrangement before the first step.
    const std::string& Start() const { return _start; }
    const std::vector<HistoryStep>& Steps() const { return _steps; }
    std::size_t Position() const { return _position; }

    bool CanUndo() const { return _position > 0; }
    bool CanRedo() const { return _position < _steps.size(); }
    // The step an undo takes back and the one a redo makes; only while there is one.
    const HistoryStep& StepToUndo() const { return _steps.at(_position - 1); }
    const HistoryStep& StepToRedo() const { return _steps.at(_position); }
    // Moves the position past the step just taken back or made again.
    void StepBack();
    void StepForward();
    // A new step after those in force. True when the oldest step was forgotten for it.
    bool Add(HistoryStep step);

    // The text kept in the preferences: empty when there is nothing to undo or redo, else
    // "level;start;position;steps". An arrangement is nine cells from the bottom row, each a
    // type letter (T P F C B) and its rotation value (0-3); the steps are joined by ",": "S"
    // and the row and column of both cells for a swap, "R" or "L" and the cell for a turn
    // right or left, "D" and the arrangement dealt for a restart. Example:
    // "4;P0T0C0T1F0B0T2F1P1;1;S0012,R11".
    std::string ToText() const;

    // Reads `text` as the history of level index `level` whose board now shows `tiles`: it
    // must parse, name that level, replay from its start through the steps in force to
    // `tiles`, and replay its later steps too. An empty text is an empty history.
    static ParsedHistory FromText(std::string_view text, int level, const std::string& tiles);

  private:
    int _level;
    std::string _start;
    std::vector<HistoryStep> _steps;
    std::size_t _position = 0;
};

// What a stored text gives: the history, or a short account of why it cannot be trusted.
struct ParsedHistory {
    std::optional<MoveHistory> history;
    std::string problem;
};

}  // namespace nt
