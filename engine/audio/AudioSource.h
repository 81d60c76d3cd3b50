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
    // The clip Play starts.
    AudioClip clip;
    // When true, Play runs in the creation phase.
    bool playOnAwake = false;

    // Resumes the voice if it is paused on the same clip; otherwise starts `clip` from the
    // beginning, stopping the previous voice.
    void Play();
    // Holds the voice where it is.
    void Pause();
    // Stops the voice for good.
    void Stop();
    // True while the voice sounds (started, not paused, not finished).
    bool IsPlaying() const;
    // True while the voice is held by Pause.
    bool IsPaused() const;

  protected:
    // Plays when playOnAwake is set.
    void Awake() override;
    // Keeps frames coming while playing.
    void Update() override;
    // Stops the voice.
    void OnDestroy() override;

  private:
    VoiceId _voice = 0;
    ClipId _voiceClip = 0;
};

}  // namespace nt
