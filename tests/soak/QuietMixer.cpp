#include "tests/soak/QuietMixer.h"

namespace nt::test {

ClipId QuietMixer::LoadClip(const std::string& resourcePath, bool) {
    const auto [entry, added] =
        clips_.emplace(resourcePath, static_cast<ClipId>(clips_.size() + 1));
    return entry->second;
}

VoiceId QuietMixer::Play(ClipId) {
    voices_[++lastVoice_] = false;
    return lastVoice_;
}

void QuietMixer::Pause(VoiceId voice) {
    if (const auto found = voices_.find(voice); found != voices_.end())
        found->second = true;
}

void QuietMixer::Resume(VoiceId voice) {
    if (const auto found = voices_.find(voice); found != voices_.end())
        found->second = false;
}

bool QuietMixer::IsPlaying(VoiceId voice) const {
    const auto found = voices_.find(voice);
    return found != voices_.end() && !found->second;
}

bool QuietMixer::IsPaused(VoiceId voice) const {
    const auto found = voices_.find(voice);
    return found != voices_.end() && found->second;
}

}  // namespace nt::test
