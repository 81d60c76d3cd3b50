#include "game/LevelFlow.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <string>

#include "game/GamePreferences.h"

#include "solve/BoardConstraint.h"

namespace nt {

namespace {

// Sets a flag (to `value`) for as long as it lives.
class FlagHold {
  public:
    explicit FlagHold(bool& flag, bool value = true) : _flag(flag) { _flag = value; }
    ~FlagHold() { _flag = false; }
    FlagHold(const FlagHold&) = delete;
    FlagHold& operator=(const FlagHold&) = delete;

  private:
    bool& _flag;
};

// The log line of a stored arrangement that could not be trusted.
std::string TilesDropped(const std::string& why) {
    return "The saved tiles were not used (" + why + "); " + StoredKeys::Tiles.row.damaged + ".";
}

}  // namespace

int LevelFlow::ClampLevel(int level, int levelCount) {
    return std::clamp(level, 0, levelCount - 1);
}

const ConstraintList& LevelFlow::RingSlot::Constraints() const {
    return _flow._levels[static_cast<std::size_t>(_flow._level)];
}

int LevelFlow::RingSlot::BoardChanges() const {
    return ReadStored(_flow._store, StoredKeys::BoardChanges);
}
void LevelFlow::RingSlot::SetBoardChanges(int value) {
    WriteStored(_flow._store, StoredKeys::BoardChanges, value);
}
std::optional<TileGrid> LevelFlow::RingSlot::Tiles(std::string* why) const {
    return GamePreferences::ReadTiles(_flow._store, StoredKeys::Tiles, {}, why);
}
void LevelFlow::RingSlot::SetTiles(const TileGrid& tiles) {
    GamePreferences::WriteTiles(_flow._store, StoredKeys::Tiles, tiles);
}
std::string LevelFlow::RingSlot::History() const {
    return ReadStored(_flow._store, StoredKeys::History).value_or("");
}
void LevelFlow::RingSlot::SetHistory(const std::string& text) {
    WriteStored(_flow._store, StoredKeys::History, text);
}

void LevelFlow::RingSlot::Won() {
    LevelFlow& flow = _flow;
    flow._host.ReportLevelComplete(flow._level + 1, {{"board_changes", BoardChanges()}});
    const int lastUnlocked = flow.LastUnlockedLevel();
    if (flow._level == lastUnlocked && lastUnlocked < flow.LastLevelIndex()) {
        WriteStored(flow._store, StoredKeys::LastUnlockedLevel, lastUnlocked + 1);
        flow._host.LastUnlockedLevelChanged();
    }
    flow.MarkSolved(flow._level);
}

LevelFlow::LevelFlow(IKeyValueStore& store, ILevelFlowHost& host,
                     std::span<const ConstraintList> levels, ILevelSlot* startIn)
    : _store(store), _host(host), _levels(levels) {
    if (_levels.empty())
        throw std::invalid_argument("a level flow needs at least one level");
    DropDamagedRingValues();
    const StoredKey& key = StoredKeys::CurrentLevel.row;
    const int stored = ReadStored(store, StoredKeys::CurrentLevel);
    const StoredKind kind = store.KindOf(key.name);
    _level = stored;
    if (stored != ClampLevel(stored, LevelCount()) ||
        (kind != StoredKind::None && kind != StoredKind::Int)) {
        // Start afresh at the first level and make the store agree, so every reader of the
        // key sees the level actually played.
        _host.LogError("The stored level (" + DescribeStored(store, key.name) +
                       ") is none of the " + std::to_string(LevelCount()) + "; " + key.damaged +
                       ".");
        _level = key.number;
        WriteStored(store, StoredKeys::CurrentLevel, key.number);
    }
    if (startIn != nullptr)
        _slot = startIn;
    std::string why;
    if (std::optional<TileGrid> tiles = _slot->Tiles(&why)) {
        _board = std::make_unique<Board>(std::move(*tiles));
    } else {
        _board = std::make_unique<Board>();
        if (!why.empty())
            _host.LogError(TilesDropped(why));
        // A slot's level is dealt as a level change deals it, unheard (nobody follows the board
        // yet) and uncounted, and kept, so that the next start finds the same board.
        if (!InRing()) {
            Reset();
            _slot->SetTiles(_board->Tiles);
        }
    }
    _record.Restart(*_board);
    RestoreHistory();
}

void LevelFlow::DropDamagedRingValues() {
    const StoredValueLog log = [this](std::string_view line) { _host.LogError(line); };
    KeepStored(_store, StoredKeys::BoardChanges.row, {}, log);
    // An arrangement that goes takes its history with it.
    if (!KeepStored(_store, StoredKeys::Tiles.row, {}, log))
        WriteStored(_store, StoredKeys::History, "");
    KeepStored(_store, StoredKeys::History.row, {}, log);
    KeepStored(_store, StoredKeys::SolvedLevels.row, {}, log);
}

void LevelFlow::RestoreHistory() {
    const std::string tiles = GamePreferences::Serialize(_board->Tiles);
    const int level = _slot->HistoryLevel();
    ParsedHistory parsed = MoveHistory::FromText(_slot->History(), level, tiles);
    if (parsed.history) {
        _history = std::move(*parsed.history);
        return;
    }
    _history = MoveHistory(level, tiles);
    _host.LogError("The stored undo history was dropped: " + parsed.problem + ".");
    // Overwritten at once, so that the next start does not find it again.
    _slot->SetHistory(_history.ToText());
}

LevelFlow::~LevelFlow() {
    Stop();
}

void LevelFlow::Start() {
    // A restored win freezes the view at once; nothing is reported and no advertisement is
    // armed for it.
    if (IsLevelSolved()) {
        _host.LockBoardView(false);
        if (InRing())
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
    _history = MoveHistory(_slot->HistoryLevel(), GamePreferences::Serialize(_board->Tiles));
    HistoryUpdated();
    if (following)
        _boardChangeToken = _board->OnBoardChange.Add([this] { OnBoardChange(); });
}

const ConstraintList& LevelFlow::GetCurrentConstraints() const {
    return _slot->Constraints();
}

int LevelFlow::LastUnlockedLevel() const {
    return ClampLevel(ReadStored(_store, StoredKeys::LastUnlockedLevel), LevelCount());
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
    const std::string solved = ReadStored(_store, StoredKeys::SolvedLevels).value_or("");
    const auto index = static_cast<std::size_t>(level);
    const bool marked = level >= 0 && index < solved.size() && solved[index] == '1';
    return level < lastUnlocked || marked ? LevelState::Solved : LevelState::Unlocked;
}

void LevelFlow::MarkSolved(int level) {
    const std::string stored = ReadStored(_store, StoredKeys::SolvedLevels).value_or("");
    std::string solved(static_cast<std::size_t>(LevelCount()), '0');
    for (int i = 0; i < LevelCount(); ++i) {
        if (i == level || GetLevelState(i) == LevelState::Solved)
            solved[static_cast<std::size_t>(i)] = '1';
    }
    if (solved != stored)
        WriteStored(_store, StoredKeys::SolvedLevels, solved);
}

void LevelFlow::OnBoardChange() {
    const MoveRecord::Observed observed = _record.Observe(*_board);
    if (_resuming) {
        // A level brought back is no move: only the view follows it.
        IsLevelSolved() ? _host.LockBoardView(false) : _host.UnlockBoardView();
        return;
    }
    ILevelSlot& slot = *_slot;

    // The count stands at 1 after the first change of a level, so the start is reported at
    // the second one: after a level change the first change is the set-up shuffle.
    if (InRing() && slot.BoardChanges() == 1)
        _host.ReportLevelStart(_level + 1);
    const int changes = slot.BoardChanges();
    slot.SetBoardChanges(changes < std::numeric_limits<int>::max() ? changes + 1 : changes);

    const bool won = !_dealing && IsLevelSolved();
    if (won) {
        slot.Won();
        if (ReadStored(_store, StoredKeys::SoundOn))
            _host.PlayWinSound();
        _host.LockBoardView(true);
        _showLevelWonVideo = true;
    } else {
        _host.UnlockBoardView();
    }
    // The player's own move is a new step; any other change of the board that the history
    // did not make (a reset, tiles set behind its back) leaves it nothing to go back to.
    if (!_historyHeld && observed != MoveRecord::Observed::Nothing) {
        if (observed == MoveRecord::Observed::Move) {
            AddToHistory(HistoryStep::Of(_record.Moves().back()));
            slot.Moved();
        } else
            _history = MoveHistory(slot.HistoryLevel(), GamePreferences::Serialize(_board->Tiles));
        HistoryUpdated();
    }
    // Last, so that a restart finds the arrangement this change left.
    slot.SetTiles(_board->Tiles);
    if (won)
        _host.LevelWon();
}

template <typename Change>
void LevelFlow::WithHistoryHeld(Change&& change) {
    const FlagHold hold(_historyHeld);
    change();
}

void LevelFlow::AddToHistory(HistoryStep step) {
    if (_history.Add(std::move(step)) && !_historyFull) {
        _historyFull = true;
        _host.LogError("The undo history keeps the latest " +
                       std::to_string(MoveHistory::MaxSteps) +
                       " steps of a level; older ones can no longer be undone.");
    }
}

void LevelFlow::HistoryUpdated() {
    _slot->SetHistory(_history.ToText());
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
    {
        const FlagHold walking(_walking);
        WithHistoryHeld([&] { forward ? step.Redo(*_board) : step.Undo(*_board); });
    }
    HistoryUpdated();
}

void LevelFlow::Restart() {
    std::string before = GamePreferences::Serialize(_board->Tiles);
    WithHistoryHeld([this] { Reset(); });
    AddToHistory(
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
    _slot = &_ring;
    _level = level;
    WriteStored(_store, StoredKeys::CurrentLevel, _level);
    Deal();
}

void LevelFlow::PlaySlot(ILevelSlot& slot, bool fresh) {
    // The ring's arrangement is stored as it is left (a first start may not have stored one
    // yet), so that going back finds it.
    if (InRing())
        _ring.SetTiles(_board->Tiles);
    _slot = &slot;
    fresh ? Deal() : Resume();
}

void LevelFlow::ReturnToRing() {
    if (InRing())
        return;
    _slot = &_ring;
    Resume();
}

void LevelFlow::Deal() {
    _slot->SetBoardChanges(0);
    // Listeners switch to the new level before its first board change reaches them.
    _host.LevelChanged(_level);
    WithHistoryHeld([this] { Reset(); });
    _history = MoveHistory(_slot->HistoryLevel(), GamePreferences::Serialize(_board->Tiles));
    HistoryUpdated();
    ShowLevelWonAdIfAppropriate();
}

void LevelFlow::Resume() {
    _host.LevelChanged(_level);
    std::string why;
    const std::optional<TileGrid> tiles = _slot->Tiles(&why);
    if (!tiles && !why.empty())
        _host.LogError(TilesDropped(why));
    {
        const FlagHold hold(_resuming);
        const std::string before = GamePreferences::Serialize(_board->Tiles);
        if (!tiles)
            Reset();
        else if (const std::string wanted = GamePreferences::Serialize(*tiles); wanted != before)
            Rearrange(*_board, wanted);
        else
            _board->OnBoardChange.Raise();
    }
    _record.Restart(*_board);
    _slot->SetTiles(_board->Tiles);
    RestoreHistory();
    _host.HistoryChanged();
    ShowLevelWonAdIfAppropriate();
}

void LevelFlow::Reset() {
    const ConstraintList& constraints = GetCurrentConstraints();
    const auto pathAlreadyThere = [this](const auto& constraint) {
        return constraint->Type == ConstraintType::PathExists && IsValid(*_board, *constraint);
    };
    // A level must not start with one of its wanted paths already laid; the paths that must
    // not exist play no part, so a catalogue level of only those takes one shuffle. A
    // generated level is also never dealt solved.
    const bool maySolve = _slot->MayDealSolved();
    const FlagHold dealing(_dealing, !maySolve);
    do {
        _board->Shuffle();
    } while (std::any_of(constraints.begin(), constraints.end(), pathAlreadyThere) ||
             (!maySolve && IsLevelSolved()));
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
