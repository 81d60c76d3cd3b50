#pragma once
// The three sounds of a tile object: picked up, dropped on, turned.

#include "engine/Components.h"

namespace nt {

// Holds a tile object's sounds and plays each only while the sound switch is on. The drag
// sound plays when a drag begins and again when the tile jumps back; the drop sound is played
// by the tile another one was dropped on; the rotate sound when a tap starts turning the tile.
class TileSoundController : public Component {
  public:
    // Set in the scene.
    AudioSource* DragSound = nullptr;
    AudioSource* DropSound = nullptr;
    AudioSource* RotateSound = nullptr;

    void PlayDragSound();
    void PlayDropSound();
    void PlayRotateSound();
};

}  // namespace nt
