#include "game/GameManager.h"

#include <algorithm>

#include "ads/AdManager.h"
#include "game/BoardView.h"
#include "game/GamePreferences.h"
#include "solve/BoardConstraint.h"

namespace nt {

namespace {

// Index of the last level of the ring.
int LastLevelIndex() {
    return Level::Count() - 1;
}

// A stored index that the game never writes (hand-edited or damaged preferences) is pulled
// into the catalogue, so that no table is ever read past its end.
int ClampLevel(int level) {
    return std::clamp(level, 0, LastLevelIndex());
}

}  // namespace

int GameManager::LastUnlockedLevel() {
    return ClampLevel(GamePreferences::LastUnlockedLevel());
}

bool GameManager::AllLevelsUnlocked() {
    return LastUnlockedLevel() + 1 == Level::Count();
}

void GameManager::Awake() {
    const int stored = GamePreferences::CurrentLevel();
    _level = stored;
    if (stored < 0 || stored > LastLevelIndex()) {
        // Start afresh at the first level and make the store agree, so every reader of the
        // key sees the level actually played.
        _level = 0;
        GamePreferences::SetCurrentLevel(0);
    }
    if (std::optional<TileGrid> tiles = GamePreferences::Tiles()) {
        _board = std::make_unique<Board>(std::move(*tiles));
    } else {
        _board = std::make_unique<Board>();
    }
}

void GameManager::Start() {
    // The renderer's start phase has built its tile objects by now, so a restored win can
    // freeze them at once; nothing is reported and no advertisement is armed for it.
    if (IsLevelSolved() && tilesRenderer != nullptr)
        tilesRenderer->Lock(false);
    _boardChangeToken = _board->OnBoardChange.Add([this] { OnBoardChange(); });
}

void GameManager::Update() {
    if (GetScene().Input().GetKeyDown(KeyCode::Back))
        GetScene().App().Quit();
}

void GameManager::OnDestroy() {
    if (_board && _boardChangeToken != 0)
        _board->OnBoardChange.Remove(_boardChangeToken);
    _boardChangeToken = 0;
}

bool GameManager::IsLevelSolved() const {
    if (!_board->IsValid())
        return false;
    const ConstraintList& constraints = GetCurrentConstraints();
    return std::all_of(constraints.begin(), constraints.end(),
                       [this](const auto& constraint) { return IsValid(*_board, *constraint); });
}

void GameManager::OnBoardChange() {
    // The count stands at 1 after the first change of a level, so the start is reported at
    // the second one: after a level change the first change is the set-up shuffle.
    if (GamePreferences::BoardChanges() == 1 && analytics != nullptr)
        analytics->LevelStart(_level + 1);
    GamePreferences::SetBoardChanges(GamePreferences::BoardChanges() + 1);

    if (IsLevelSolved()) {
        if (analytics != nullptr) {
            analytics->LevelComplete(_level + 1,
                                     {{"board_changes", GamePreferences::BoardChanges()}});
        }
        const int lastUnlocked = LastUnlockedLevel();
        if (_level == lastUnlocked && lastUnlocked < LastLevelIndex()) {
            GamePreferences::SetLastUnlockedLevel(lastUnlocked + 1);
            OnLastUnlockedLevelChange.Raise();
        }
        if (GamePreferences::SoundOn() && winSound != nullptr)
            winSound->Play();
        if (tilesRenderer != nullptr)
            tilesRenderer->Lock(true);
        _showLevelWonVideo = true;
    } else if (tilesRenderer != nullptr) {
        tilesRenderer->Unlock();
    }
    GamePreferences::SetTiles(_board->Tiles);
}

void GameManager::NextLevel() {
    ChangeLevel(_level + 1 > LastLevelIndex() ? 0 : _level + 1);
}

void GameManager::PreviousLevel() {
    ChangeLevel(_level <= 0 ? LastLevelIndex() : _level - 1);
}

void GameManager::ChangeLevel(int level) {
    _level = level;
    GamePreferences::SetCurrentLevel(_level);
    GamePreferences::SetBoardChanges(0);
    // Listeners switch to the new level before its first board change reaches them.
    OnLevelChange.Raise(_level);
    Reset();
    ShowLevelWonAdIfAppropriate();
}

void GameManager::Reset() {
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

void GameManager::ShowLevelWonAdIfAppropriate() {
    if (!_showLevelWonVideo)
        return;
    if (adManager != nullptr && adManager->IsLevelWonAdReady())
        adManager->ShowLevelWonAd();
    _showLevelWonVideo = false;
}

}  // namespace nt
