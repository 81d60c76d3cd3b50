#include "game/LevelNumber.h"

#include <string>

#include "game/GameManager.h"
#include "levels/LevelColors.h"

namespace nt {

void LevelNumber::Start() {
    _textMesh = GetComponent<TextLabel>();
    OnLevelChange(GameManager->GetCurrentLevel());
    _levelChangeToken = GameManager->OnLevelChange.Add([this](int level) { OnLevelChange(level); });
}

void LevelNumber::OnDestroy() {
    if (GameManager != nullptr)
        GameManager->OnLevelChange.Remove(_levelChangeToken);
    _levelChangeToken = 0;
}

void LevelNumber::OnLevelChange(int level) {
    if (_textMesh == nullptr)
        return;
    _textMesh->text = std::to_string(level + 1);
    _textMesh->color = LevelColorProvider::GetLevelColor(level);
}

}  // namespace nt
