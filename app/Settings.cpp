/*
 * Prepares the list of settings rows once and gives it to a listener that opens the card on a
 * press. Each row pairs a caption with a function that puts the matching toggle and its two
 * pictures on a button it is handed.
 */
#include "app/Settings.h"

#include <string>

#include "game/PalettePreference.h"
#include "view/SettingsCard.h"
#include "view/SwitchButton.h"

namespace nt {

namespace {

std::vector<SettingsRow> Rows(IAppServices& app) {
    // Captures nothing and is copied into each row's function, so the rows stay usable after this
    // function has returned.
    const auto sprite = [](SceneObject& button, const char* path) {
        return button.GetScene().Textures().Load(path);
    };
    // The order here is the order of the list. No toggle is added and no picture loaded until a
    // row's function is called.
    std::vector<SettingsRow> rows{
        {"Music",
         [sprite](SceneObject& button) {
             auto& toggle = button.AddComponent<MusicToggleController>();
             toggle.MusicOnSprite = sprite(button, "art/music_on.png");
             toggle.MusicOffSprite = sprite(button, "art/music_off.png");
         }},
        {"Sound",
         [sprite](SceneObject& button) {
             auto& toggle = button.AddComponent<SoundToggleController>();
             toggle.SoundOnSprite = sprite(button, "art/sound_on.png");
             toggle.SoundOffSprite = sprite(button, "art/sound_off.png");
         }},
        {"Colour-blind palette",
         [sprite](SceneObject& button) {
             auto& toggle = button.AddComponent<PaletteToggleController>();
             toggle.ColorBlindSafeSprite = sprite(button, "art/palette_on.png");
             toggle.StandardSprite = sprite(button, "art/palette_off.png");
         }},
        {"Reduce motion",
         [sprite](SceneObject& button) {
             auto& toggle = button.AddComponent<ReduceMotionToggleController>();
             toggle.ReducedSprite = sprite(button, "art/reduce_motion_on.png");
             toggle.FullMotionSprite = sprite(button, "art/reduce_motion_off.png");
         }},
    };
    // Only where there is a window to switch: the desktop, not a phone or a browser tab.
    if (app.SupportsFullscreen()) {
        // Position 2 is just after Sound, giving Music, Sound, Fullscreen, Colour-blind palette,
        // Reduce motion. Adding or moving rows above it means adjusting this offset.
        rows.insert(rows.begin() + 2,
                    {"Fullscreen", [sprite](SceneObject& button) {
                         auto& toggle = button.AddComponent<FullscreenToggleController>();
                         toggle.FullscreenOnSprite = sprite(button, "art/fullscreen_on.png");
                         toggle.FullscreenOffSprite = sprite(button, "art/fullscreen_off.png");
                     }});
    }
    return rows;
}

}  // namespace

void AddSettings(SceneObject& button, const AudioClip& click) {
    Scene& scene = button.GetScene();
    PalettePreference::DropDamaged(scene.Log());
    // The listener takes its own copy of this local, which is gone by the time the button is
    // pressed.
    SettingsArt art;
    art.click = click;
    // Fullscreen support is asked about once, here, so every opening of the card gets the same
    // rows.
    art.rows = Rows(scene.App());
    Button* const settings = button.GetComponent<Button>();
    if (settings == nullptr)
        return;
    // The button lives in the scene it opens the card of, so the listener never outlives it.
    settings->AddListener([&scene, art] {
        // While any card is open a press is ignored, so repeated presses do not pile up settings
        // cards.
        if (ModalCard::FindOpen(scene) == nullptr)
            SettingsCard::Open(scene, art);
    });
}

}  // namespace nt
