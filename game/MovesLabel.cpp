/*
 * Shows the moves of the current line, the par of its deal and up to three stars. A change of
 * history or level runs Refresh, which recounts the moves and works out the par again only for
 * another place or deal. A win runs Won, which refreshes first, records the solve unless it was
 * reached by undo or redo, and lights the stars one by one. ShowStars colours them by the shared
 * count `_lit`, so that has to be set before each call.
 */
#include "game/MovesLabel.h"

#include <stdexcept>

#include "game/AwaitedResource.h"
#include "game/GameManager.h"
#include "game/GamePreferences.h"
#include "generate/LevelGenerator.h"
#include "solve/Par.h"
#include "solve/SolutionsManager.h"

namespace nt {

namespace {

std::string ParText(std::optional<int> par) {
    return par ? "Par " + std::to_string(*par) : std::string();
}

}  // namespace

MovesLabel::MovesLabel() = default;
MovesLabel::~MovesLabel() = default;

void MovesLabel::Start() {
    int star = 0;
    // The order of the children decides their part: the first text shows the moves, a later one
    // the par, and the first three images are the stars from left to right. Further images are
    // left alone.
    for (std::size_t i = 0; i < GetObject().ChildCount(); ++i) {
        SceneObject& child = GetObject().GetChild(i);
        if (auto* text = child.GetComponent<TextLabel>())
            (_moves == nullptr ? _moves : _parLabel) = text;
        else if (Image* image = child.GetComponent<Image>(); image != nullptr && star < 3)
            _stars.at(static_cast<std::size_t>(star++)) = image;
    }
    _historyToken = gameManager->OnHistoryChange.Add([this] { Refresh(); });
    _levelToken = gameManager->OnLevelChange.Add([this](int) { Refresh(); });
    _wonToken = gameManager->OnLevelWon.Add([this] { Won(); });
    Update();
    Refresh();
    // A board restored solved shows the record it won.
    if (gameManager->IsLevelSolved()) {
        const LevelRecord record = ReadRecord(GetScene().Prefs(), Place());
        // Set after Refresh and before ShowStars, which reads it. The stored stars appear at once,
        // with no routine and no second record of the solve.
        _lit = record.stars;
        ShowStars(true);
    }
}

void MovesLabel::OnDestroy() {
    if (gameManager != nullptr) {
        gameManager->OnHistoryChange.Remove(_historyToken);
        gameManager->OnLevelChange.Remove(_levelToken);
        gameManager->OnLevelWon.Remove(_wonToken);
    }
    _historyToken = _levelToken = _wonToken = 0;
}

void MovesLabel::Fit(Vector2 size) {
    GetObject().FillParent();
    const auto side = [&](TextLabel* label, float anchor) {
        if (label == nullptr)
            return;
        SceneObject& text = label->GetObject();
        text.SetAnchors({anchor, 0.5f});
        text.SetPivot({anchor, 0.5f});
        text.SetAnchoredPosition({0.0f, 0.0f});
        text.SetSize({SideShare * size.x, TextShare * size.y * 1.3f});
        label->pixelHeight = TextShare * size.y;
    };
    side(_moves, 0.0f);
    side(_parLabel, 1.0f);
    const float star = StarShare * size.y;
    for (std::size_t i = 0; i < _stars.size(); ++i) {
        if (_stars[i] == nullptr)
            continue;
        SceneObject& picture = _stars[i]->GetObject();
        picture.SetAnchors({0.5f, 1.0f});
        picture.SetPivot({0.5f, 1.0f});
        // Star 1 stands in the middle, with stars 0 and 2 at 1.15 star widths to either side,
        // which leaves a gap of 0.15.
        picture.SetAnchoredPosition(
            {(static_cast<float>(i) - 1.0f) * 1.15f * star, -0.04f * size.y});
        picture.SetSize({star, star});
    }
}

const std::string& MovesLabel::MovesShown() const {
    // Static, so that the reference returned stays valid when there is no label.
    static const std::string none;
    return _moves != nullptr ? _moves->text : none;
}

const std::string& MovesLabel::ParShown() const {
    static const std::string none;
    return _parLabel != nullptr ? _parLabel->text : none;
}

ProgressPlace MovesLabel::Place() const {
    if (gameManager->PlayedLevel() != nullptr)
        return ProgressPlace::Generated(gameManager->LevelCode());
    return ProgressPlace::Catalogue(gameManager->GetCurrentLevel());
}

void MovesLabel::Refresh() {
    const MoveHistory& history = gameManager->Flow().History();
    const std::string& deal = DealOfLine(history);
    const ProgressPlace place = Place();
    // A move leaves this key as it is, so the par is kept; a restart in force changes the deal.
    // The place is part of it because the same deal on another level is measured against other
    // solutions.
    const std::string parFor =
        (place.level >= 0 ? std::to_string(place.level) : place.code) + ";" + deal;
    if (parFor != _parFor) {
        // Remembered before the attempt, so a failure with nothing on its way is not tried again
        // until the place or the deal changes.
        _parFor = parFor;
        _par.reset();
        const std::optional<TileGrid> tiles = GamePreferences::Deserialize(deal);
        try {
            if (tiles) {
                const GeneratedLevel* generated = gameManager->PlayedLevel();
                _par = generated != nullptr
                           ? Par::Of(*tiles, generated->SolutionRecords)
                           : Par::Of(*tiles, gameManager->Solutions().Records(place.level));
            }
        } catch (const std::exception&) {
            // A level without its solutions shows the moves alone; one whose solutions are on
            // their way shows its par once they are in.
            _par.reset();
            const std::string path =
                place.level >= 0 ? SolutionsManager::ResourcePath(place.level) : std::string();
            if (!path.empty() && GetScene().Resources().Awaited(path)) {
                // A real key holds at least the ";", so an empty one never matches and the next
                // Refresh tries again. The check below keeps it to one waiting routine.
                _parFor.clear();
                if (!_awaitSolutions)
                    _awaitSolutions =
                        StartRoutine(WhenResourceArrives(GetScene().Resources(), path, [this] {
                            // Cleared before Refresh, so that another failed attempt can start a
                            // new wait.
                            _awaitSolutions = {};
                            Refresh();
                        }));
            }
        }
    }
    if (!gameManager->IsLevelSolved()) {
        // A step back from the win can come while the stars are still lighting up; the routine
        // would otherwise go on showing them on an unsolved board.
        if (_moment) {
            StopRoutine(_moment);
            _moment = {};
        }
        ShowStars(false);
    }
    if (_moves != nullptr)
        _moves->text = "Moves " + std::to_string(MovesInLine(history));
    if (_parLabel != nullptr)
        _parLabel->text = ParText(_par);
}

void MovesLabel::Won() {
    const int moves = MovesInLine(gameManager->Flow().History());
    // Brings `_par` up to date with the deal just solved before the stars are worked out from it.
    Refresh();
    // A win an undo or a redo came back to was counted when it was made.
    const int stars = gameManager->Flow().WalkingHistory()
                          ? SolveStars(moves, _par)
                          : RecordSolve(GetScene().Prefs(), Place(), moves, _par);
    // Two routines running together would both raise `_lit`.
    if (_moment)
        StopRoutine(_moment);
    _lit = 0;
    ShowStars(true);
    // Each run lights one star until `_lit` reaches the stars won: for two stars, two runs light
    // them and a third clears `_moment` and ends. The stars are captured by value, as the routine
    // outlives this call.
    _moment = StartRoutine([this, stars]() -> std::optional<double> {
        if (_lit >= stars) {
            _moment = {};
            return std::nullopt;
        }
        ++_lit;
        ShowStars(true);
        return StarStep;
    });
}

void MovesLabel::ShowStars(bool shown) {
    _starsShown = shown;
    if (!shown)
        _lit = 0;
    for (std::size_t i = 0; i < _stars.size(); ++i) {
        if (_stars[i] == nullptr)
            continue;
        _stars[i]->enabled = shown;
        // With `_lit` at 2, stars 0 and 1 take the heading colour and star 2 the locked one.
        _stars[i]->color = static_cast<int>(i) < _lit ? Theme.Heading : Theme.LockedMark;
    }
}

}  // namespace nt
