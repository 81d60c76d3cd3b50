#include "game/LevelFlow.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <string>

#include "game/GamePreferences.h"

#include "solve/BoardConstraint.h"

namespace nt {

int LevelFlow::ClampLevel(int level, int levelCount) {
    return std::clamp(level, 0, levelCount - 1);
}

LevelFlow::LevelFlow(IKeyValueStore& store, ILevelFlowHost& host,
                     std::span<const ConstraintList> levels)
    : _prefs(store), _host(host), _levels(levels) {
    if (_levels.empty())
        throw std::invalid_argument("a level flow needs at least one level");
    const int stored = _prefs.CurrentLevel();
    _level = stored;
    if (stored != ClampLevel(stored, LevelCount())) {
        // Start afresh at the first level and make the store agree, so every reader of the
        // key sees the level actually played.
        _level = 0;
        _prefs.SetCurrentLevel(0);
    }
    std::string why;
    if (std::optional<TileGrid> tiles = _prefs.Tiles(&why)) {
        _board = std::make_unique<Board>(std::move(*tiles));
    } else {
        _board = std::make_unique<Board>();
        if (!why.empty())
            _host.LogError("The saved tiles were not used (" + why +
                           "); the board is dealt afresh.");
    }
    _record.Restart(*_board);
    RestoreHistory();
}

void LevelFlow::RestoreHistory() {
    const std::string tiles = GamePreferences::Serialize(_board->Tiles);
    ParsedHistory parsed = MoveHistory::FromText(_prefs.History(), _level, tiles);
    if (parsed.history) {
        _history = std::move(*parsed.history);
        return;
    }
    _history = MoveHistory(_level, tiles);
    _host.LogError("The stored undo history was dropped: " + parsed.problem + ".");
    // Overwritten at once, so that the next start does not find it again.
    _prefs.SetHistory(_history.ToText());
}

LevelFlow::~LevelFlow() {
    Stop();
}

void LevelFlow::Start() {
    // A restored win freezes the view at once; nothing is reported and no advertisement is
    // armed for it.
    if (IsLevelSolved()) {
        _host.LockBoardView(false);
        MarkSolved(_level);
    }
    Stop();
    _boardChangeToken = _board->OnBoardChange.Add([this] { OnBoardChange(); });
}

void LevelFlow::Stop() {
    if (_boardChangeToken != 0)
        _board->OnBoardChange.Remove(_boardChangeToken);
    _boardChangeToken = 0;
}

void LevelFlow::SetBoard(std::unique_ptr<Board> board) {
    const bool following = _boardChangeToken != 0;
    Stop();
    _board = std::move(board);
    _record.Restart(*_board);
    _history = MoveHistory(_level, GamePreferences::Serialize(_board->Tiles));
    HistoryUpdated();
    if (following)
        _boardChangeToken = _board->OnBoardChange.Add([this] { OnBoardChange(); });
}

const ConstraintList& LevelFlow::GetCurrentConstraints() const {
    return _levels[static_cast<std::size_t>(_level)];
}

int LevelFlow::LastUnlockedLevel() const {
    return ClampLevel(_prefs.LastUnlockedLevel(), LevelCount());
}

bool LevelFlow::AllLevelsUnlocked() const {
    return LastUnlockedLevel() + 1 == LevelCount();
}

bool LevelFlow::IsLevelSolved() const {
    if (!_board->IsValid())
        return false;
    const ConstraintList& constraints = GetCurrentConstraints();
    return std::all_of(constraints.begin(), constraints.end(),
                       [this](const auto& constraint) { return IsValid(*_board, *constraint); });
}

LevelState LevelFlow::GetLevelState(int level) const {
    const int lastUnlocked = LastUnlockedLevel();
    if (level > lastUnlocked)
        return LevelState::Locked;
    const std::string solved = _prefs.SolvedLevels();
    const auto index = static_cast<std::size_t>(level);
    const bool marked = level >= 0 && index < solved.size() && solved[index] == '1';
    return level < lastUnlocked || marked ? LevelState::Solved : LevelState::Unlocked;
}

void LevelFlow::MarkSolved(int level) {
    const std::string stored = _prefs.SolvedLevels();
    std::string solved(static_cast<std::size_t>(LevelCount()), '0');
    for (int i = 0; i < LevelCount(); ++i) {
        if (i == level || GetLevelState(i) == LevelState::Solved)
            solved[static_cast<std::size_t>(i)] = '1';
    }
    if (solved != stored)
        _prefs.SetSolvedLevels(solved);
}

void LevelFlow::OnBoardChange() {
    const MoveRecord::Observed observed = _record.Observe(*_board);

    // The count stands at 1 after the first change of a level, so the start is reported at
    // the second one: after a level change the first change is the set-up shuffle.
    if (_prefs.BoardChanges() == 1)
        _host.ReportLevelStart(_level + 1);
    const int changes = _prefs.BoardChanges();
    _prefs.SetBoardChanges(changes < std::numeric_limits<int>::max() ? changes + 1 : changes);

    if (IsLevelSolved()) {
        _host.ReportLevelComplete(_level + 1, {{"board_changes", _prefs.BoardChanges()}});
        const int lastUnlocked = LastUnlockedLevel();
        if (_level == lastUnlocked && lastUnlocked < LastLevelIndex()) {
            _prefs.SetLastUnlockedLevel(lastUnlocked + 1);
            _host.LastUnlockedLevelChanged();
        }
        MarkSolved(_level);
        if (_prefs.SoundOn())
            _host.PlayWinSound();
        _host.LockBoardView(true);
        _showLevelWonVideo = true;
    } else {
        _host.UnlockBoardView();
    }
    // The player's own move is a new step; any other change of the board that the history
    // did not make (a reset, tiles set behind its back) leaves it nothing to go back to.
    if (!_historyHeld && observed != MoveRecord::Observed::Nothing) {
        if (observed == MoveRecord::Observed::Move)
            _history.Add(HistoryStep::Of(_record.Moves().back()));
        else
            _history = MoveHistory(_level, GamePreferences::Serialize(_board->Tiles));
        HistoryUpdated();
    }
    // Last, so that a restart finds the arrangement this change left.
    _prefs.SetTiles(_board->Tiles);
}

template <typename Change>
void LevelFlow::WithHistoryHeld(Change&& change) {
    struct Hold {
        bool& held;
        explicit Hold(bool& flag) : held(flag) { held = true; }
        ~Hold() { held = false; }
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;
    } hold(_historyHeld);
    change();
}

void LevelFlow::HistoryUpdated() {
    _prefs.SetHistory(_history.ToText());
    _host.HistoryChanged();
}

void LevelFlow::Undo() {
    WalkHistory(false);
}

void LevelFlow::Redo() {
    WalkHistory(true);
}

void LevelFlow::WalkHistory(bool forward) {
    if (forward ? !CanRedo() : !CanUndo())
        return;
    const HistoryStep step = forward ? _history.StepToRedo() : _history.StepToUndo();
    if (forward)
        _history.StepForward();
    else
        _history.StepBack();
    WithHistoryHeld([&] { forward ? step.Redo(*_board) : step.Undo(*_board); });
    HistoryUpdated();
}

void LevelFlow::Restart() {
    std::string before = GamePreferences::Serialize(_board->Tiles);
    WithHistoryHeld([this] { Reset(); });
    _history.Add(
        HistoryStep::Restart(std::move(before), GamePreferences::Serialize(_board->Tiles)));
    HistoryUpdated();
}

void LevelFlow::GoToLevel(int level) {
    ChangeLevel(ClampLevel(level, LevelCount()));
}

void LevelFlow::NextLevel() {
    ChangeLevel(_level + 1 > LastLevelIndex() ? 0 : _level + 1);
}

void LevelFlow::PreviousLevel() {
    ChangeLevel(_level <= 0 ? LastLevelIndex() : _level - 1);
}

void LevelFlow::ChangeLevel(int level) {
    _level = level;
    _prefs.SetCurrentLevel(_level);
    _prefs.SetBoardChanges(0);
    // Listeners switch to the new level before its first board change reaches them.
    _host.LevelChanged(_level);
    WithHistoryHeld([this] { Reset(); });
    _history = MoveHistory(_level, GamePreferences::Serialize(_board->Tiles));
    HistoryUpdated();
    ShowLevelWonAdIfAppropriate();
}

void LevelFlow::Reset() {
    const ConstraintList& constraints = GetCurrentConstraints();
    const auto pathAlreadyThere = [this](const auto& constraint) {
        return constraint->Type == ConstraintType::PathExists && IsValid(*_board, *constraint);
    };
    // A level must not start with one of its wanted paths already laid; the paths that must
    // not exist play no part, so a level of only those takes one shuffle.
    do {
        _board->Shuffle();
    } while (std::any_of(constraints.begin(), constraints.end(), pathAlreadyThere));
}

void LevelFlow::ShowLevelWonAdIfAppropriate() {
    if (!_showLevelWonVideo)
        return;
    if (_host.IsLevelWonAdReady())
        _host.ShowLevelWonAd();
    _showLevelWonVideo = false;
}

void LevelFlow::Play(const Move& move) {
    ApplyMove(*_board, move);
}

}  // namespace nt
