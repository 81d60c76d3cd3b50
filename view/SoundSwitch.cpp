#include "view/SoundSwitch.h"

#include "engine/audio/AudioSource.h"
#include "game/GamePreferences.h"

namespace nt {

void PlayIfSoundOn(AudioSource* source) {
    // The switch is read now, not cached: the sound button may have flipped it a moment ago.
    if (source != nullptr && GamePreferences::SoundOn())
        source->Play();
}

}  // namespace nt
