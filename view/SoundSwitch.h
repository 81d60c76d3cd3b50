#pragma once
// Every sound effect of the board view obeys the player's sound switch at the moment it plays.

namespace nt {

class AudioSource;

// Plays `source` when the sound switch is on and a source is given; does nothing otherwise.
void PlayIfSoundOn(AudioSource* source);

}  // namespace nt
