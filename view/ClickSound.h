#pragma once
// A click sound for any button, obeying the sound switch.

#include "engine/Components.h"

namespace nt {

// Gives the button on its object a click sound that plays only while the sound switch is on.
// It adds an audio source of its own in its start phase, so the scene sets only the clip.
class ClickSound : public Component {
  public:
    AudioClip sound;

  protected:
    void Start() override;

  private:
    AudioSource* _audioSource = nullptr;
};

}  // namespace nt
