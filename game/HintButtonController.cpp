/*
 * Each board change runs one evaluation: stop any running advertisement poll, find the store index
 * of the level, check its solutions, keep the nearest one, then offer the button or start a new
 * poll. A click shows the kept solution directly, or from the callback of the advertisement. The
 * verdict on a level's solutions is remembered, so the check and its error line are not repeated
 * at every move. Solutions still on their way leave the verdict open, and their arrival runs the
 * evaluation again.
 */
#include "game/HintButtonController.h"

#include <algorithm>
#include <limits>
#include <string>

#include "ads/AdManager.h"
#include "base/Log.h"
#include "base/Resources.h"
#include "game/ActiveButton.h"
#include "game/AwaitedResource.h"
#include "game/BoardView.h"
#include "game/GameManager.h"
#include "game/StoredKeys.h"
#include "levels/Level.h"

namespace nt {

namespace {

bool IsRealTile(const TilePtr& tile) {
    return tile != nullptr && TileTypeMethods::IsAllowed(tile->Type, tile->Rotation);
}

// One null tile or one at a rotation its type does not allow is enough to refuse the grid, so a
// click with no usable solution kept marks nothing.
bool IsCompleteGrid(const TileGrid& grid) {
    for (const auto& row : grid) {
        for (const TilePtr& tile : row) {
            if (!IsRealTile(tile))
                return false;
        }
    }
    return true;
}

}  // namespace

void HintButtonController::Awake() {
    static_assert(GeneratedLevelIndex >= 48, "the generated level lies past the catalogue");
    // One entry per store index, 0 to 48, which makes 49; the last belongs to whichever generated
    // level is on the board.
    _solutionsState.assign(static_cast<std::size_t>(GeneratedLevelIndex) + 1,
                           SolutionsState::Unknown);
    _alive = std::make_shared<HintButtonController*>(this);
}

void HintButtonController::Start() {
    Wired(hintButton, "hintButton", "no hint can be asked for");
    Wired(tilesRenderer, "tilesRenderer", "a hint marks no tiles");
    if (hintButton != nullptr) {
        _hintButtonButton = hintButton->GetComponent<Button>();
        _hintButtonImage = FindButtonImage(*hintButton);
    }
    if (_hintButtonButton != nullptr)
        _clickToken = _hintButtonButton->AddListener([this] { OnHintButtonClick(); });
    SetHintButtonActive(false);
    _boardChangeToken = gameManager->GetBoard().OnBoardChange.Add([this] { OnBoardChange(); });
    // The subscription reports only later changes, so the board already in place is evaluated
    // here.
    OnBoardChange();
}

void HintButtonController::OnDestroy() {
    // The button and the board may outlive this object when it alone is destroyed; neither
    // may call into it afterwards.
    if (_hintButtonButton != nullptr && _clickToken != 0)
        _hintButtonButton->onClick.Remove(_clickToken);
    if (gameManager != nullptr && _boardChangeToken != 0)
        gameManager->GetBoard().OnBoardChange.Remove(_boardChangeToken);
    _clickToken = _boardChangeToken = 0;
    // Once this pointer is gone, the weak copy held by an advertisement callback no longer locks,
    // and the callback returns without touching the controller.
    _alive.reset();
}

// True also means adManager is set, which is why the code behind this check uses it without a null
// test.
bool HintButtonController::AdsEnabled() const {
    return adManager != nullptr && adManager->adsEnabled;
}

void HintButtonController::OnBoardChange() {
    // A poll left from the previous board could otherwise activate the button after this
    // evaluation has decided against it.
    if (_showHintButtonWhenAdReadyRoutine) {
        StopRoutine(_showHintButtonWhenAdReadyRoutine);
        _showHintButtonWhenAdReadyRoutine = {};
    }
    if (gameManager->IsLevelSolved()) {
        SetHintButtonActive(false);
        return;
    }
    // This comes before the usability check because it may hand new records to the store and
    // reopen their verdict.
    const int level = SolutionsLevel();
    if (!SolutionsUsable(level)) {
        // Without a solution there is nothing to show, so the button is never offered.
        _closestSolution = {};
        SetHintButtonActive(false);
        return;
    }
    // Found before the advertisement is looked at, so the solution is ready whichever way the
    // button becomes active.
    _closestSolution =
        *gameManager->Solutions().GetClosestSolution(level, gameManager->GetBoard().Tiles);
    if (AdsEnabled() && !adManager->IsHintVideoReady()) {
        SetHintButtonActive(false);
        _showHintButtonWhenAdReadyRoutine = StartRoutine(ShowHintButtonWhenAdReady());
        return;
    }
    SetHintButtonActive(true);
}

RoutineStep HintButtonController::ShowHintButtonWhenAdReady() {
    // A returned number is the wait until the next check, and nullopt ends the routine. The handle
    // is cleared at the end so that the next board change does not try to stop a finished poll.
    return [this]() -> std::optional<double> {
        if (adManager->IsHintVideoReady()) {
            SetHintButtonActive(true);
            _showHintButtonWhenAdReadyRoutine = {};
            return std::nullopt;
        }
        return AdPollSeconds;
    };
}

namespace {

// One more hint shown, for the player's statistics.
void CountHint(IKeyValueStore& store) {
    // A negative stored count is taken as 0, so the next hint makes it 1; a count at the largest
    // int stays there, as adding one would overflow.
    const int used = std::max(0, ReadStored(store, StoredKeys::HintsUsed));
    if (used < std::numeric_limits<int>::max())
        WriteStored(store, StoredKeys::HintsUsed, used + 1);
}

}  // namespace

void HintButtonController::OnHintButtonClick() {
    SetHintButtonActive(false);
    if (!AdsEnabled()) {
        if (IsCompleteGrid(_closestSolution) && tilesRenderer != nullptr) {
            tilesRenderer->ShowHint(_closestSolution);
            CountHint(GetScene().Prefs());
        }
        return;
    }
    // The hint is the one nearest to the board as it stands when the advertisement closes.
    std::weak_ptr<HintButtonController*> alive = _alive;
    adManager->ShowHintVideo([alive] {
        const std::shared_ptr<HintButtonController*> self = alive.lock();
        if (!self)
            return;
        HintButtonController& controller = **self;
        if (IsCompleteGrid(controller._closestSolution) && controller.tilesRenderer != nullptr) {
            controller.tilesRenderer->ShowHint(controller._closestSolution);
            // Counted only when the hint was really shown, as in the branch without
            // advertisements.
            CountHint(controller.GetScene().Prefs());
        }
    });
}

int HintButtonController::SolutionsLevel() {
    const GeneratedLevel* generated = gameManager->PlayedLevel();
    if (generated == nullptr)
        return gameManager->GetCurrentLevel();
    // The difficulty is part of the key because the same seed at another difficulty is another
    // level.
    const std::pair<std::uint64_t, int> key{generated->Seed, static_cast<int>(generated->Tier)};
    if (_held != key) {
        gameManager->Solutions().HoldLevel(GeneratedLevelIndex, generated->SolutionRecords);
        // All generated levels share this one entry, so the verdict on the previous level must not
        // carry over to the new records.
        _solutionsState.at(static_cast<std::size_t>(GeneratedLevelIndex)) = SolutionsState::Unknown;
        _held = key;
    }
    return GeneratedLevelIndex;
}

void HintButtonController::SetHintButtonActive(bool active) {
    SetButtonActive(_hintButtonButton, _hintButtonImage, active);
}

bool HintButtonController::SolutionsUsable(int level) {
    SolutionsState& state = _solutionsState.at(static_cast<std::size_t>(level));
    // Only an Unknown level goes on to the check below; a settled one is answered from here.
    if (state != SolutionsState::Unknown)
        return state == SolutionsState::Usable;
    const std::string path = level == GeneratedLevelIndex ? "the generated level's solutions"
                                                          : SolutionsManager::ResourcePath(level);
    std::string problem;
    try {
        // Checked on the records themselves: decoding every grid of a large level would
        // cost hundreds of thousands of tiles before the first frame.
        if (gameManager->Solutions().SolutionCount(level) == 0) {
            problem = "holds no solution";
        } else if (!gameManager->Solutions().RecordsAreTiles(level)) {
            problem = "is damaged";
        }
    } catch (const ResourceNotFound&) {
        if (level != GeneratedLevelIndex && GetScene().Resources().Awaited(path)) {
            // On its way: no hint until it is in, and the board is looked at again then, a
            // frame after the par has taken the solutions up (the check of the records and
            // the nearest solution would make one long frame with it).
            if (!_awaitSolutionsRoutine)
                _awaitSolutionsRoutine = StartRoutine(WhenResourceArrives(
                    GetScene().Resources(), path,
                    [this] {
                        // Cleared first, so that the evaluation on the next line can start a new
                        // wait if it needs one.
                        _awaitSolutionsRoutine = {};
                        OnBoardChange();
                    },
                    1));
            return false;
        }
        problem = "is missing";
    }
    // From here the verdict is final for a catalogue level, while a generated level's lasts until
    // other records are handed over.
    state = problem.empty() ? SolutionsState::Usable : SolutionsState::Unusable;
    if (!problem.empty())
        GetScene().Log().Error(
            (level == GeneratedLevelIndex
                 ? std::string("Hints are off for this level: ")
                 : "Hints are off for level " + std::to_string(level + 1) + ": ") +
            path + " " + problem);
    return problem.empty();
}

}  // namespace nt
