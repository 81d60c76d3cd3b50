/*
 * Gives every preference button the same click-and-show behaviour, with each derived constructor
 * supplying only a pair of read and store functions and two pictures. A click negates the value
 * just read, stores it and redraws. No button keeps a copy of the state, so each redraw reads the
 * switch again.
 */
#include "view/SwitchButton.h"

#include <utility>

#include "game/GamePreferences.h"
#include "game/PalettePreference.h"

namespace nt {

namespace {

// The palette switch is on for the colour-blind-safe palette.
bool ColorBlindSafeOn() {
    return PalettePreference::Current() == Palette::ColorBlindSafe;
}

void SetColorBlindSafe(bool on) {
    PalettePreference::SetCurrent(on ? Palette::ColorBlindSafe : Palette::Standard);
}

}  // namespace

Button* ListenToOwnButton(Component& owner, std::function<void()> onClick) {
    Button* const button = owner.GetComponent<Button>();
    // The button lives on the owner's object, so the listener never outlives the owner.
    if (button != nullptr)
        button->AddListener(std::move(onClick));
    return button;
}

void SwitchButton::Start() {
    _button = ListenToOwnButton(*this, [this] { Toggle(); });
    _buttonImage = GetComponentInChildren<Image>();
    UpdateButtonSprite();
}

void SwitchButton::Toggle() {
    // Reads the switch at the click, so a change made elsewhere counts: if another button has just
    // turned it on, this click stores false.
    _switch.store(!_switch.isOn());
    UpdateButtonSprite();
}

void SwitchButton::UpdateButtonSprite() {
    // Without an image the button still flips its switch and just shows nothing.
    if (_buttonImage != nullptr)
        _buttonImage->sprite = _switch.isOn() ? *_onSprite : *_offSprite;
}

// The base is constructed before the sprite fields, so only their addresses are passed here; their
// contents are first read in Start.
MusicToggleController::MusicToggleController()
    : SwitchButton({&GamePreferences::MusicOn, &GamePreferences::SetMusicOn}, &MusicOnSprite,
                   &MusicOffSprite) {}

// The lambdas run only once the button is in a scene, long after construction.
FullscreenToggleController::FullscreenToggleController()
    : SwitchButton({[this] { return GetScene().App().IsFullscreen(); },
                    [this](bool on) { GetScene().App().SetFullscreen(on); }},
                   &FullscreenOnSprite, &FullscreenOffSprite) {}

PaletteToggleController::PaletteToggleController()
    : SwitchButton({&ColorBlindSafeOn, &SetColorBlindSafe}, &ColorBlindSafeSprite,
                   &StandardSprite) {}

ReduceMotionToggleController::ReduceMotionToggleController()
    : SwitchButton(
          {[this] {
               // The system's choice is passed in at each read, so with reduced motion preferred
               // and nothing stored, the first click stores false.
               return GamePreferences::ReduceMotion(GetScene().App().PrefersReducedMotion());
           },
           &GamePreferences::SetReduceMotion},
          &ReducedSprite, &FullMotionSprite) {}

SoundToggleController::SoundToggleController()
    : SwitchButton({&GamePreferences::SoundOn, &GamePreferences::SetSoundOn}, &SoundOnSprite,
                   &SoundOffSprite) {}

}  // namespace nt
