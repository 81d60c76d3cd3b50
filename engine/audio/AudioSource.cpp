#include "engine/audio/AudioSource.h"

#include "engine/scene/Scene.h"

namespace nt {

namespace {

// How often a playing source wakes the frame loop to notice the end of its clip.
constexpr double kPollSeconds = 0.25;

}  // namespace

void AudioSource::Play() {
    IAudio& audio = GetScene().Audio();
    if (voice_ != 0 && voiceClip_ == clip.id && audio.IsPaused(voice_)) {
        audio.Resume(voice_);
        GetScene().RequestFrameIn(kPollSeconds);
        return;
    }
    if (voice_ != 0)
        audio.Stop(voice_);
    voice_ = audio.Play(clip.id);
    voiceClip_ = clip.id;
    GetScene().RequestFrameIn(kPollSeconds);
}

void AudioSource::Pause() {
    if (voice_ != 0)
        GetScene().Audio().Pause(voice_);
}

void AudioSource::Stop() {
    if (voice_ == 0)
        return;
    GetScene().Audio().Stop(voice_);
    voice_ = 0;
}

bool AudioSource::IsPlaying() const {
    return voice_ != 0 && GetScene().Audio().IsPlaying(voice_);
}

bool AudioSource::IsPaused() const {
    return voice_ != 0 && GetScene().Audio().IsPaused(voice_);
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
