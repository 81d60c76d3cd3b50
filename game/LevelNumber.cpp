/*
 * Keeps a text label in step with the level being played and the chosen palette, both
 * subscriptions ending in OnLevelChange, and lets parts of the number refit themselves when its
 * size changes.
 */
#include "game/LevelNumber.h"

#include <string>

#include "game/GameManager.h"
#include "game/PalettePreference.h"

namespace nt {

void LevelNumber::Start() {
    _textMesh = GetComponent<TextLabel>();
    OnLevelChange(GameManager->GetCurrentLevel());
    _levelChangeToken = GameManager->OnLevelChange.Add([this](int level) { OnLevelChange(level); });
    _paletteToken = PalettePreference::PaletteEvent().Add(
        [this](Palette) { OnLevelChange(GameManager->GetCurrentLevel()); });
}

void LevelNumber::OnDestroy() {
    PalettePreference::PaletteEvent().Remove(_paletteToken);
    _paletteToken = 0;
    if (GameManager != nullptr)
        GameManager->OnLevelChange.Remove(_levelChangeToken);
    _levelChangeToken = 0;
}

void LevelNumber::OnLevelChange(int level) {
    if (_textMesh == nullptr)
        return;
    // Without a game manager the level passed in is shown as a plain number.
    const bool generated = GameManager != nullptr && GameManager->Mode() != PlayMode::Levels;
    _textMesh->text = generated ? GameManager->LevelLabel() : std::to_string(level + 1);
    _textMesh->color = PaletteMethods::LevelColor(PalettePreference::Current(),
                                                  generated ? GameManager->ColorLevel() : level);
}

void NumberPart::Update() {
    const SceneObject* number = GetObject().Parent();
    if (number == nullptr || number->RectSize() == _numberSize)
        return;
    // Stored before Fit, so later updates return early until the parent's size differs again.
    _numberSize = number->RectSize();
    Fit(_numberSize);
}

}  // namespace nt
