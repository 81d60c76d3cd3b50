#include "platform/null/NullAudio.h"

#include <algorithm>

namespace nt {

ClipId NullAudio::LoadClip(const std::string& resourcePath, bool streamed) {
    const auto found = clips_.find(resourcePath);
    if (found != clips_.end())
        return found->second;
    const auto id = static_cast<ClipId>(clips_.size() + 1);
    clips_.emplace(resourcePath, id);
    streamed_[id] = streamed;
    return id;
}

VoiceId NullAudio::Play(ClipId clip) {
    const VoiceId voice = ++lastVoice_;
    voices_[voice] = Voice{clip, false, false};
    history_.push_back({Op::Play, clip, voice});
    return voice;
}

void NullAudio::Pause(VoiceId voice) {
    const auto found = voices_.find(voice);
    if (found == voices_.end() || found->second.ended)
        return;
    found->second.paused = true;
    history_.push_back({Op::Pause, found->second.clip, voice});
}

void NullAudio::Resume(VoiceId voice) {
    const auto found = voices_.find(voice);
    if (found == voices_.end() || found->second.ended)
        return;
    found->second.paused = false;
    history_.push_back({Op::Resume, found->second.clip, voice});
}

void NullAudio::Stop(VoiceId voice) {
    const auto found = voices_.find(voice);
    if (found == voices_.end())
        return;
    found->second.ended = true;
    history_.push_back({Op::Stop, found->second.clip, voice});
}

const NullAudio::Voice* NullAudio::Find(VoiceId voice) const {
    const auto found = voices_.find(voice);
    return found == voices_.end() ? nullptr : &found->second;
}

bool NullAudio::IsPlaying(VoiceId voice) const {
    const Voice* found = Find(voice);
    return found != nullptr && !found->paused && !found->ended;
}

bool NullAudio::IsPaused(VoiceId voice) const {
    const Voice* found = Find(voice);
    return found != nullptr && found->paused && !found->ended;
}

void NullAudio::Finish(VoiceId voice) {
    const auto found = voices_.find(voice);
    if (found != voices_.end())
        found->second.ended = true;
}

std::size_t NullAudio::PlayCount(ClipId clip) const {
    return static_cast<std::size_t>(std::count_if(
        history_.begin(), history_.end(),
        [clip](const Record& record) { return record.op == Op::Play && record.clip == clip; }));
}

ClipId NullAudio::ClipOf(const std::string& path) const {
    const auto found = clips_.find(path);
    return found == clips_.end() ? 0 : found->second;
}

bool NullAudio::IsStreamed(ClipId clip) const {
    const auto found = streamed_.find(clip);
    return found != streamed_.end() && found->second;
}

ClipId NullAudio::LastPlayed() const {
    const Voice* found = Find(lastVoice_);
    return found == nullptr ? 0 : found->clip;
}

}  // namespace nt
