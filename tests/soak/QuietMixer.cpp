/*
 * Stands in for a mixer by bookkeeping alone: clips and voices are just numbers, and each voice
 * carries a flag that is true while it is paused. Pausing or resuming an unknown voice does
 * nothing, and it counts as neither playing nor paused.
 */
#include "tests/soak/QuietMixer.h"

namespace nt::test {

ClipId QuietMixer::LoadClip(const std::string& resourcePath, bool) {
    // emplace leaves an existing entry alone, so loading a path again returns its first id. Ids
    // start at 1.
    const auto [entry, added] =
        _clips.emplace(resourcePath, static_cast<ClipId>(_clips.size() + 1));
    return entry->second;
}

VoiceId QuietMixer::Play(ClipId) {
    _voices[++_lastVoice] = false;
    return _lastVoice;
}

void QuietMixer::Pause(VoiceId voice) {
    if (const auto found = _voices.find(voice); found != _voices.end())
        found->second = true;
}

void QuietMixer::Resume(VoiceId voice) {
    if (const auto found = _voices.find(voice); found != _voices.end())
        found->second = false;
}

bool QuietMixer::IsPlaying(VoiceId voice) const {
    const auto found = _voices.find(voice);
    return found != _voices.end() && !found->second;
}

bool QuietMixer::IsPaused(VoiceId voice) const {
    const auto found = _voices.find(voice);
    return found != _voices.end() && found->second;
}

}  // namespace nt::test
