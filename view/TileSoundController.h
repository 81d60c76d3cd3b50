#pragma once
// The three sounds of a tile object: picked up, dropped on, turned.

#include "engine/Components.h"

namespace nt {

// Holds a tile object's sounds and plays each only while the sound switch is on.
class TileSoundController : public Component {
  public:
    // Played when a drag of the tile begins and when it jumps back; set in the scene.
    AudioSource* DragSound = nullptr;
    // Played by the tile another tile was dropped on; set in the scene.
    AudioSource* DropSound = nullptr;
    // Played when a tap starts turning the tile; set in the scene.
    AudioSource* RotateSound = nullptr;

    // Plays DragSound if the sound switch is on.
    void PlayDragSound();
    // Plays DropSound if the sound switch is on.
    void PlayDropSound();
    // Plays RotateSound if the sound switch is on.
    void PlayRotateSound();
};

}  // namespace nt
