#include "view/MusicController.h"

#include <cstddef>

#include "game/GamePreferences.h"

namespace nt {

void MusicController::Start() {
    Wired(audioClips.empty() ? nullptr : audioClips.data(), "audioClips", "no music plays");
    _audioSource = GetComponent<AudioSource>();
    // The scene should give the object its source; without one the music still plays.
    if (_audioSource == nullptr)
        _audioSource = &AddComponent<AudioSource>();
    if (!audioClips.empty())
        _audioSource->clip = audioClips.front();
    _musicToken =
        GamePreferences::MusicOnEvent().Add([this](bool musicOn) { OnMusicToggled(musicOn); });
    if (GamePreferences::MusicOn() && !audioClips.empty())
        _audioSource->Play();
}

void MusicController::OnDestroy() {
    // The notification lives for the whole process; a callback into a destroyed controller
    // would be called by the next switch.
    if (_musicToken != 0)
        GamePreferences::MusicOnEvent().Remove(_musicToken);
    _musicToken = 0;
}

void MusicController::Update() {
    // A paused clip is not "playing" either, but music is off then, so it is never skipped.
    if (_audioSource == nullptr || audioClips.empty() || !GamePreferences::MusicOn() ||
        _audioSource->IsPlaying())
        return;
    ++_clipIndex;
    const std::size_t next = static_cast<std::size_t>(_clipIndex) % audioClips.size();
    _audioSource->clip = audioClips[next];
    _audioSource->Play();
}

void MusicController::OnMusicToggled(bool musicOn) {
    if (_audioSource == nullptr || audioClips.empty())
        return;
    if (musicOn) {
        _audioSource->Play();
    } else {
        _audioSource->Pause();
    }
}

}  // namespace nt
