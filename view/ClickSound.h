#pragma once
// A click sound for any button, obeying the sound switch.

#include "engine/Components.h"

namespace nt {

// Gives the button on its object a click sound that plays only while the sound switch is on.
class ClickSound : public Component {
  public:
    // The click sound; set in the scene.
    AudioClip sound;

  protected:
    // Adds its own audio source with `sound` and listens to the button.
    void Start() override;

  private:
    // The source this component added to its object.
    AudioSource* _audioSource = nullptr;
};

}  // namespace nt
