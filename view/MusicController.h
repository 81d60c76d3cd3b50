#pragma once
// Background music: a playlist played round and round while the music switch is on.

#include <vector>

#include "engine/Components.h"

namespace nt {

// Plays `audioClips` one after the other on its object's audio source, from the first again
// after the last, while the music switch is on; the switch pauses and resumes the same clip.
class MusicController : public Component {
  public:
    // The playlist, in playing order; set in the scene.
    std::vector<AudioClip> audioClips;

    // Handler of the music switch: resumes the music when on, pauses it when off.
    void OnMusicToggled(bool musicOn);
    // How many times the playlist has advanced (the clip playing is this modulo its length).
    int ClipIndex() const { return _clipIndex; }

  protected:
    // Loads the first clip, listens to the switch and plays if the switch is on.
    void Start() override;
    // Moves on to the next clip once the current one has ended.
    void Update() override;
    // Stops listening to the switch, whose notification outlives every scene.
    void OnDestroy() override;

  private:
    // The object's own audio source.
    AudioSource* _audioSource = nullptr;
    // How many times the playlist has advanced; only its remainder picks the clip.
    int _clipIndex = 0;
    // Subscription to the music switch.
    EventToken _musicToken = 0;
};

}  // namespace nt
