#pragma once
// Background music: a playlist played round and round while the music switch is on.

#include <vector>

#include "engine/Components.h"

namespace nt {

// Plays `audioClips` one after the other on its object's audio source, from the first again
// after the last, while the music switch is on; the switch pauses and resumes the same clip.
class MusicController : public Component {
  public:
    // In playing order; set in the scene.
    std::vector<AudioClip> audioClips;

    // Handler of GamePreferences' MusicOnEvent.
    void OnMusicToggled(bool musicOn);
    // How many times the playlist has advanced; only its remainder picks the clip, so it is
    // never wrapped.
    int ClipIndex() const { return _clipIndex; }

  protected:
    void Start() override;
    // Moves on to the next clip once the current one has ended.
    void Update() override;
    // The switch's notification outlives every scene, so the controller leaves it.
    void OnDestroy() override;

  private:
    AudioSource* _audioSource = nullptr;
    int _clipIndex = 0;
    EventToken _musicToken = 0;
};

}  // namespace nt
