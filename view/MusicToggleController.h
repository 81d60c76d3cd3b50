#pragma once
// The button that flips the music switch and shows its state.

#include "engine/Components.h"

namespace nt {

// Flips GamePreferences' MusicOn at every click of the button on its object and shows
// MusicOnSprite or MusicOffSprite on the button's image.
class MusicToggleController : public Component {
  public:
    // Shown while the switch is on; set in the scene.
    Sprite MusicOnSprite;
    // Shown while the switch is off; set in the scene.
    Sprite MusicOffSprite;

    // Click handler: flips and stores the switch, then shows its new state.
    void ToggleMusic();
    // Shows the picture of the switch's current state.
    void UpdateButtonSprite();

  protected:
    // Listens to the button and shows the stored state.
    void Start() override;

  private:
    // The button on its own object.
    Button* _button = nullptr;
    // The first image on its own object or, failing that, on its descendants.
    Image* _buttonImage = nullptr;
};

}  // namespace nt
