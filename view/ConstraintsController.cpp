#include "view/ConstraintsController.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "game/GameManager.h"
#include "game/PalettePreference.h"
#include "levels/Level.h"
#include "solve/BoardConstraint.h"
#include "view/ConstraintImage.h"
#include "view/ConstraintsPanel.h"

namespace nt {

namespace {

// The panel of a shown copy, or null when the template gave it none.
ConstraintsPanel* PanelOf(const SceneObject* shown) {
    return shown != nullptr ? shown->GetComponent<ConstraintsPanel>() : nullptr;
}

// True when the panel shows every constraint of the level with a picture of its own.
bool PanelComplete(const ConstraintsPanel* panel, std::size_t constraintCount) {
    if (panel == nullptr)
        return false;
    const auto& images = panel->ConstraintImages;
    return images.size() >= constraintCount &&
           std::none_of(images.begin(), images.end(),
                        [](const ConstraintImage* image) { return image == nullptr; });
}

}  // namespace

Board& ConstraintsController::GetBoard() const {
    return GameManager->GetBoard();
}

void ConstraintsController::Start() {
    if (GetScene().App().IsDevelopmentBuild())
        CheckConstraints();
    // A level without a template shows nothing here, silently; a level change reports it.
    _currentConstraintsObject = ShowLevel(GameManager->GetCurrentLevel());
    OnBoardChange();
    _boardToken = GetBoard().OnBoardChange.Add([this] { OnBoardChange(); });
    _levelToken = GameManager->OnLevelChange.Add([this](int level) { OnLevelChange(level); });
    _paletteToken = PalettePreference::PaletteEvent().Add([this](Palette) { OnBoardChange(); });
}

void ConstraintsController::OnDestroy() {
    PalettePreference::PaletteEvent().Remove(_paletteToken);
    _paletteToken = 0;
    if (GameManager == nullptr)
        return;
    if (_boardToken != 0)
        GetBoard().OnBoardChange.Remove(_boardToken);
    if (_levelToken != 0)
        GameManager->OnLevelChange.Remove(_levelToken);
    _boardToken = _levelToken = 0;
}

bool ConstraintsController::PlayingGenerated() const {
    return GameManager->Mode() != PlayMode::Levels;
}

SceneObject* ConstraintsController::ShowLevel(int level) {
    if (PlayingGenerated()) {
        if (!GeneratedConstraints)
            return nullptr;
        return &GetScene().Instantiate(GeneratedConstraints(GameManager->GetCurrentConstraints()),
                                       GetObject());
    }
    if (level < 0 || static_cast<std::size_t>(level) >= LevelConstraints.size())
        return nullptr;
    const Template& levelTemplate = LevelConstraints[static_cast<std::size_t>(level)];
    if (!levelTemplate)
        return nullptr;
    return &GetScene().Instantiate(levelTemplate, GetObject());
}

void ConstraintsController::CheckConstraints() {
    for (std::size_t i = 0; i < LevelConstraints.size(); ++i) {
        // An absent template or panel fails the check like a missing picture, rather than
        // ending the check; so does a panel with fewer pictures than the level has
        // constraints, whose last constraints would otherwise never be shown.
        const int level = static_cast<int>(i);
        const std::size_t constraintCount =
            level < Level::Count() ? Level::Get(level).size() : std::size_t{0};
        bool complete = false;
        if (LevelConstraints[i]) {
            const auto inspected = GetScene().BuildUnattached(LevelConstraints[i]);
            complete = PanelComplete(PanelOf(inspected.get()), constraintCount);
        }
        if (!complete)
            GetScene().Log().Error("Level " + std::to_string(i + 1) + " constraints are missing");
    }
}

void ConstraintsController::OnBoardChange() {
    const ConstraintsPanel* panel = PanelOf(_currentConstraintsObject);
    if (panel == nullptr)
        return;
    const int level = GameManager->ColorLevel();
    const ConstraintList& constraints = GameManager->GetCurrentConstraints();
    const Board& board = GetBoard();
    // Pictures and constraints pair by position; a picture beyond the level's constraints
    // is left as it is, and a constraint without a picture has nothing to mark.
    const std::size_t paired = std::min(constraints.size(), panel->ConstraintImages.size());
    for (std::size_t k = 0; k < paired; ++k) {
        ConstraintImage* const image = panel->ConstraintImages[k];
        if (image == nullptr)
            continue;
        IsValid(board, *constraints[k]) ? image->SetMet(level) : image->SetNotMet(level);
    }
}

void ConstraintsController::OnLevelChange(int level) {
    if (_currentConstraintsObject != nullptr)
        GetScene().Destroy(*_currentConstraintsObject);
    // Marked by the board change of the reshuffle that follows every level change.
    _currentConstraintsObject = ShowLevel(level);
    if (_currentConstraintsObject == nullptr && !PlayingGenerated())
        GetScene().Log().Error("No constraints object for level " + std::to_string(level + 1));
}

}  // namespace nt
