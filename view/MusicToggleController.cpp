#include "view/MusicToggleController.h"

#include "game/GamePreferences.h"
#include "view/SwitchButton.h"

namespace nt {

void MusicToggleController::Start() {
    _button = ListenToOwnButton(*this, [this] { ToggleMusic(); });
    _buttonImage = GetComponentInChildren<Image>();
    UpdateButtonSprite();
}

void MusicToggleController::ToggleMusic() {
    // Storing raises the music switch notification, which pauses or resumes the music.
    GamePreferences::SetMusicOn(!GamePreferences::MusicOn());
    UpdateButtonSprite();
}

void MusicToggleController::UpdateButtonSprite() {
    ShowSwitchSprite(_buttonImage, GamePreferences::MusicOn(), MusicOnSprite, MusicOffSprite);
}

}  // namespace nt
