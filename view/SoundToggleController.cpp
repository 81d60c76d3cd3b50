#include "view/SoundToggleController.h"

#include "game/GamePreferences.h"
#include "view/SwitchButton.h"

namespace nt {

void SoundToggleController::Start() {
    _button = ListenToOwnButton(*this, [this] { ToggleSound(); });
    _buttonImage = GetComponentInChildren<Image>();
    UpdateButtonSprite();
}

void SoundToggleController::ToggleSound() {
    // Nothing is told: every sound reads the switch when it is about to play.
    GamePreferences::SetSoundOn(!GamePreferences::SoundOn());
    UpdateButtonSprite();
}

void SoundToggleController::UpdateButtonSprite() {
    ShowSwitchSprite(_buttonImage, GamePreferences::SoundOn(), SoundOnSprite, SoundOffSprite);
}

}  // namespace nt
