#pragma once
// A component that plays one clip at a time.

#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"

namespace nt {

// Plays `clip` on the scene's mixer. While it plays it asks the frame loop for a frame every
// few tenths of a second, so that components polling IsPlaying (the music playlist) notice the
// end of a clip even when no input arrives.
class AudioSource : public Component {
  public:
    AudioClip clip;
    // Play in the creation phase.
    bool playOnAwake = false;

    // Resumes the voice if it is paused on the same clip; otherwise starts `clip` from the
    // beginning, stopping the previous voice.
    void Play();
    void Pause();
    void Stop();
    // False while paused and once the clip played to its end.
    bool IsPlaying() const;
    bool IsPaused() const;

  protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    VoiceId _voice = 0;
    ClipId _voiceClip = 0;
};

}  // namespace nt
