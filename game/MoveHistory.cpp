/*
 * Keeps the undo steps of one level, replays them on a board, and turns them into a compact text
 * and back. The position divides the steps in force from those taken back; adding a step cuts off
 * the latter, and past the limit folds the oldest into the start arrangement. Writing stores the
 * start, the position and all steps. Reading trusts none of it until the whole list has been
 * replayed on a scratch board and passes through the saved tiles at the position.
 */
#include "game/MoveHistory.h"

#include <array>
#include <charconv>
#include <stdexcept>

#include "game/GamePreferences.h"

namespace nt {

namespace {

// The index of a letter is the number of its TileType, used both for writing and for reading, so a
// new order would change what stored texts mean.
constexpr std::string_view TypeLetters = "TPFCB";
constexpr std::size_t CellCount = Board::Rows * Board::Columns;
// A type letter and a rotation digit per cell.
constexpr std::size_t ArrangementLength = 2 * CellCount;

// The compact form of a Serialize text, which the caller knows to be an arrangement.
std::string Compact(const std::string& arrangement) {
    const std::optional<TileGrid> grid = GamePreferences::Deserialize(arrangement);
    if (!grid)
        throw std::invalid_argument("a history holds only arrangements of the tile set");
    std::string code;
    for (std::size_t k = 0; k < CellCount; ++k) {
        // Cells run row by row from row 0: with three columns, k = 5 is row 1, column 2.
        const Tile& tile = *(*grid)[k / Board::Columns][k % Board::Columns];
        code += TypeLetters[static_cast<std::size_t>(tile.Type)];
        code += static_cast<char>('0' + static_cast<int>(tile.Rotation));
    }
    return code;
}

// The Serialize text of a compact arrangement, or none when it is not the tile set at allowed
// rotations.
std::optional<std::string> Expand(std::string_view code) {
    if (code.size() != ArrangementLength)
        return std::nullopt;
    std::string text;
    for (std::size_t k = 0; k < CellCount; ++k) {
        const std::size_t type = TypeLetters.find(code[2 * k]);
        const char rotation = code[2 * k + 1];
        if (type == std::string_view::npos || rotation < '0' || rotation > '3')
            return std::nullopt;
        if (k > 0)
            text += '|';
        text += TileTypeMethods::Name(static_cast<TileType>(type));
        text += ',';
        text += RotationMethods::Name(static_cast<TileRotation>(rotation - '0'));
    }
    // The checks above look at one cell at a time; only Deserialize judges the cells together, as
    // a set of tiles.
    if (!GamePreferences::Deserialize(text))
        return std::nullopt;
    return text;
}

// One character for each coordinate, which holds only while rows and columns stay at ten or fewer.
void AppendCell(std::string& text, Cell cell) {
    text += static_cast<char>('0' + cell.row);
    text += static_cast<char>('0' + cell.column);
}

// Needs at least two characters, which the callers check first. A character that is no digit lands
// outside the range and is refused with the rest.
std::optional<Cell> ReadCell(std::string_view digits) {
    const int row = digits[0] - '0';
    const int column = digits[1] - '0';
    if (row < 0 || row >= Board::Rows || column < 0 || column >= Board::Columns)
        return std::nullopt;
    return Cell{row, column};
}

std::optional<HistoryStep> ReadStep(std::string_view text) {
    if (text.empty())
        return std::nullopt;
    const std::string_view rest = text.substr(1);
    switch (text.front()) {
        case 'S': {
            if (rest.size() != 4)
                return std::nullopt;
            const auto first = ReadCell(rest.substr(0, 2));
            const auto second = ReadCell(rest.substr(2, 2));
            // A swap of a cell with itself would be a step that changes nothing, so it does not
            // read.
            if (!first || !second || *first == *second)
                return std::nullopt;
            return HistoryStep::Of(Move::Swap(*first, *second));
        }
        case 'R':
        case 'L': {
            const auto cell = rest.size() == 2 ? ReadCell(rest) : std::nullopt;
            if (!cell)
                return std::nullopt;
            return HistoryStep::Of(text.front() == 'R' ? Move::RotateRight(*cell)
                                                       : Move::RotateLeft(*cell));
        }
        case 'D': {
            std::optional<std::string> dealt = Expand(rest);
            if (!dealt)
                return std::nullopt;
            // The text holds only the arrangement dealt; FromText fills in `before` when its
            // replay reaches this step.
            return HistoryStep::Restart({}, std::move(*dealt));
        }
        default:
            return std::nullopt;
    }
}

std::optional<std::size_t> ReadNumber(std::string_view text) {
    std::size_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must take up the whole text: "4x", a sign, a space or a value too large for
    // size_t gives none.
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// Empty parts are kept, so the number of parts is one more than the separators, and an empty text
// gives one empty part. The views point into the caller's text.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    for (;;) {
        const std::size_t at = text.find(separator);
        parts.push_back(text.substr(0, at));
        if (at == std::string_view::npos)
            return parts;
        text.remove_prefix(at + 1);
    }
}

ParsedHistory Problem(std::string problem) {
    return {std::nullopt, std::move(problem)};
}

}  // namespace

void HistoryStep::Redo(Board& board) const {
    if (move)
        ApplyMove(board, *move);
    else
        Rearrange(board, after);
}

void HistoryStep::Undo(Board& board) const {
    if (move)
        ApplyMove(board, move->Inverse());
    else
        Rearrange(board, before);
}

// Moves only the position and leaves the board alone; the caller applies the step's Undo to the
// board itself.
void MoveHistory::StepBack() {
    if (CanUndo())
        --_position;
}

void MoveHistory::StepForward() {
    if (CanRedo())
        ++_position;
}

bool MoveHistory::Add(HistoryStep step) {
    // Drops the steps that were taken back, so that after the push the position is again at the
    // end of the list.
    _steps.resize(_position);
    _steps.push_back(std::move(step));
    ++_position;
    if (_steps.size() <= MaxSteps)
        return false;
    // The oldest step is forgotten: the start becomes the board it left.
    Board board(*GamePreferences::Deserialize(_start));
    // The step must be replayed before it is erased, or the remaining steps would start from the
    // wrong board. With 501 steps, the first is made on the old start, the result becomes the new
    // start, and 500 steps remain with the position at 500.
    _steps.front().Redo(board);
    _start = GamePreferences::Serialize(board.Tiles);
    _steps.erase(_steps.begin());
    --_position;
    return true;
}

// Steps taken back are written too, so a redo survives between runs; the position tells them from
// those in force.
std::string MoveHistory::ToText() const {
    if (_steps.empty())
        return {};
    std::string text =
        std::to_string(_level) + ';' + Compact(_start) + ';' + std::to_string(_position) + ';';
    for (std::size_t i = 0; i < _steps.size(); ++i) {
        if (i > 0)
            text += ',';
        const HistoryStep& step = _steps[i];
        if (!step.move) {
            text += 'D';
            text += Compact(step.after);
            continue;
        }
        const Move& move = *step.move;
        switch (move.kind) {
            case Move::Kind::Swap:
                text += 'S';
                AppendCell(text, move.cell);
                AppendCell(text, move.other);
                break;
            case Move::Kind::RotateRight:
            case Move::Kind::RotateLeft:
                text += move.kind == Move::Kind::RotateRight ? 'R' : 'L';
                AppendCell(text, move.cell);
                break;
        }
    }
    return text;
}

ParsedHistory MoveHistory::FromText(std::string_view text, int level, const std::string& tiles) {
    if (text.empty())
        return {MoveHistory(level, tiles), {}};
    const std::vector<std::string_view> fields = Split(text, ';');
    if (fields.size() != 4)
        return Problem("not four fields");
    const auto storedLevel = ReadNumber(fields[0]);
    if (!storedLevel || *storedLevel != static_cast<std::size_t>(level))
        return Problem("not of the level being played");
    std::optional<std::string> start = Expand(fields[1]);
    if (!start)
        return Problem("no start arrangement");
    MoveHistory history(level, *start);
    // Split would give one empty part here, which reads as a bad step; skipping it leaves the
    // empty list to the check below.
    if (!fields[3].empty()) {
        for (const std::string_view part : Split(fields[3], ',')) {
            std::optional<HistoryStep> step = ReadStep(part);
            if (!step)
                return Problem("a step does not read");
            history._steps.push_back(std::move(*step));
        }
    }
    const auto position = ReadNumber(fields[2]);
    // A position equal to the number of steps is allowed: it means there is nothing to redo.
    if (history._steps.empty() || history._steps.size() > MaxSteps || !position ||
        *position > history._steps.size()) {
        return Problem("no steps or a position outside them");
    }
    history._position = *position;

    // Every step must do what it says on the board it starts from, and the steps in force
    // must lead to the board the game saved.
    Board board(*GamePreferences::Deserialize(*start));
    // The comparison comes before step i is made, when exactly i steps are on the board. With two
    // steps and position 1, the board is compared after the first step, and the second is then
    // replayed to prove that a redo works.
    for (std::size_t i = 0; i < history._steps.size(); ++i) {
        if (i == history._position && GamePreferences::Serialize(board.Tiles) != tiles)
            return Problem("the steps do not lead to the saved tiles");
        HistoryStep& step = history._steps[i];
        // Turning such a tile does nothing, so the step would be an undo without effect. The tile
        // is looked up at this point of the replay, since earlier steps may have moved another one
        // into the cell.
        if (step.move && step.move->kind != Move::Kind::Swap) {
            const Cell cell = step.move->cell;
            if (!board
                     .Tiles[static_cast<std::size_t>(cell.row)]
                           [static_cast<std::size_t>(cell.column)]
                     ->CanRotate())
                return Problem("a turn of a tile that does not turn");
        }
        // Must be taken before Redo below replaces the board; Undo of a restart brings back this
        // arrangement.
        if (!step.move)
            step.before = GamePreferences::Serialize(board.Tiles);
        step.Redo(board);
    }
    // With every step in force the loop ends before i reaches the position, so the comparison is
    // made here.
    if (history._position == history._steps.size() &&
        GamePreferences::Serialize(board.Tiles) != tiles)
        return Problem("the steps do not lead to the saved tiles");
    return {std::move(history), {}};
}

}  // namespace nt
