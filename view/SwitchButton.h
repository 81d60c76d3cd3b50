#pragma once
// The music and sound buttons: each flips one of the player's switches and shows its state.

#include <functional>
#include <utility>

#include "engine/Components.h"

namespace nt {

// Adds `onClick` to the button on `owner`'s object and returns that button (null if none).
Button* ListenToOwnButton(Component& owner, std::function<void()> onClick);

// Flips one switch of the player's preferences at every click of the button on its object,
// which stores it, and shows the on or the off picture on the button's image. The music and the
// sound button differ only in the switch and in the names the scene gives their pictures. A
// switch may have two buttons (in the button bar and on the settings card): each shows the
// stored state again every frame, so neither keeps a stale picture.
class SwitchButton : public Component {
  public:
    // Shows the picture of the switch's current state.
    void UpdateButtonSprite();

  protected:
    // One switch of the player's, read and stored: in GamePreferences, or in the platform for
    // fullscreen.
    struct Switch {
        std::function<bool()> isOn;
        std::function<void(bool)> store;
    };

    // The pictures are fields of the derived button, which the scene sets after construction.
    SwitchButton(Switch which, const Sprite* onSprite, const Sprite* offSprite)
        : _switch(std::move(which)), _onSprite(onSprite), _offSprite(offSprite) {}

    // Click handler: flips and stores the switch, then shows its new state.
    void Toggle();
    // Listens to the button and shows the stored state.
    void Start() override;
    void Update() override { UpdateButtonSprite(); }

  private:
    Switch _switch;
    const Sprite* _onSprite;
    const Sprite* _offSprite;
    Button* _button = nullptr;
    // The first image on its own object or, failing that, on its descendants.
    Image* _buttonImage = nullptr;
};

// The music switch. Storing it raises MusicOnEvent, which pauses or resumes the music.
class MusicToggleController : public SwitchButton {
  public:
    // Set in the scene.
    Sprite MusicOnSprite;
    Sprite MusicOffSprite;

    MusicToggleController();
    void ToggleMusic() { Toggle(); }
};

// The sound switch. Storing it tells nobody: every sound reads the switch when it is about to
// play.
class SoundToggleController : public SwitchButton {
  public:
    // Set in the scene.
    Sprite SoundOnSprite;
    Sprite SoundOffSprite;

    SoundToggleController();
    void ToggleSound() { Toggle(); }
};

// The fullscreen switch, on while the window fills the screen. The platform keeps the state,
// which the desktop's shortcut may change as well; the scene offers the switch only where
// IAppServices::SupportsFullscreen.
class FullscreenToggleController : public SwitchButton {
  public:
    // Set in the scene.
    Sprite FullscreenOnSprite;
    Sprite FullscreenOffSprite;

    FullscreenToggleController();
};

// The colour switch: on draws the board, the rules and the level number in the colour-blind-
// safe palette, off in the standard one. Storing it raises PalettePreference::PaletteEvent,
// on which they redraw.
class PaletteToggleController : public SwitchButton {
  public:
    // Set in the scene.
    Sprite ColorBlindSafeSprite;
    Sprite StandardSprite;

    PaletteToggleController();
};

// The reduce-motion switch: on makes turns and the win's closing of the board's gaps happen at
// once. Until the player flips it, it shows the system's choice (IAppServices::
// PrefersReducedMotion); the first flip stores the player's own.
class ReduceMotionToggleController : public SwitchButton {
  public:
    // Set in the scene.
    Sprite ReducedSprite;
    Sprite FullMotionSprite;

    ReduceMotionToggleController();
};

}  // namespace nt
