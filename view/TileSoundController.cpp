/*
 * Plays the drag, drop and rotate sounds through PlayIfSoundOn, which skips null sources and a
 * switched-off sound.
 */
#include "view/TileSoundController.h"

#include "view/SoundSwitch.h"

namespace nt {

void TileSoundController::PlayDragSound() {
    PlayIfSoundOn(DragSound);
}

void TileSoundController::PlayDropSound() {
    PlayIfSoundOn(DropSound);
}

void TileSoundController::PlayRotateSound() {
    PlayIfSoundOn(RotateSound);
}

}  // namespace nt
