/*
 * Holds at most one voice, 0 meaning none, together with the clip it was started for, which lets
 * Play tell a resume from a fresh start. Play makes the first frame request, and Update renews it
 * while the voice plays.
 */
#include "engine/audio/AudioSource.h"

#include "engine/scene/Scene.h"

namespace nt {

namespace {

// How often a playing source wakes the frame loop to notice the end of its clip.
constexpr double kPollSeconds = 0.25;

}  // namespace

void AudioSource::Play() {
    IAudio& audio = GetScene().Audio();
    if (_voice != 0 && _voiceClip == clip.id && audio.IsPaused(_voice)) {
        audio.Resume(_voice);
        // Update makes no requests during a pause, so resuming has to start them again.
        GetScene().RequestFrameIn(kPollSeconds);
        return;
    }
    if (_voice != 0)
        audio.Stop(_voice);
    _voice = audio.Play(clip.id);
    _voiceClip = clip.id;
    GetScene().RequestFrameIn(kPollSeconds);
}

void AudioSource::Pause() {
    if (_voice != 0)
        GetScene().Audio().Pause(_voice);
}

void AudioSource::Stop() {
    if (_voice == 0)
        return;
    GetScene().Audio().Stop(_voice);
    // Cleared so that a second Stop does nothing and the next Play starts a new voice.
    _voice = 0;
}

bool AudioSource::IsPlaying() const {
    return _voice != 0 && GetScene().Audio().IsPlaying(_voice);
}

bool AudioSource::IsPaused() const {
    return _voice != 0 && GetScene().Audio().IsPaused(_voice);
}

void AudioSource::Awake() {
    if (playOnAwake)
        Play();
}

void AudioSource::Update() {
    if (IsPlaying())
        GetScene().RequestFrameIn(kPollSeconds);
}

void AudioSource::OnDestroy() {
    Stop();
}

}  // namespace nt
