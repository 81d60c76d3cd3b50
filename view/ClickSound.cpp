/*
 * Sets up the audio source first, then gives the button a callback that plays through it.
 */
#include "view/ClickSound.h"

#include "view/SoundSwitch.h"
#include "view/SwitchButton.h"

namespace nt {

void ClickSound::Start() {
    _audioSource = &AddComponent<AudioSource>();
    _audioSource->clip = sound;
    _audioSource->playOnAwake = false;
    ListenToOwnButton(*this, [this] { PlayIfSoundOn(_audioSource); });
}

}  // namespace nt
