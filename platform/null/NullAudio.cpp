/*
 * Imitates a mixer with ids and flags alone. LoadClip hands out clip ids, Play opens a voice for
 * one, and later calls change that voice's flags through its id. Neither clips nor voices are ever
 * erased, so queries still answer for a voice that has ended. Play, Pause, Resume and Stop also
 * write the history that PlayCount counts from.
 */
#include "platform/null/NullAudio.h"

#include <algorithm>

namespace nt {

ClipId NullAudio::LoadClip(const std::string& resourcePath, bool streamed) {
    const auto found = _clips.find(resourcePath);
    if (found != _clips.end())
        return found->second;
    // The map only grows, so its size plus one is always a new id, and 0 stays free to mean no
    // clip. A repeated path returned earlier, so the streamed flag of its first load stands.
    const auto id = static_cast<ClipId>(_clips.size() + 1);
    _clips.emplace(resourcePath, id);
    _streamed[id] = streamed;
    return id;
}

VoiceId NullAudio::Play(ClipId clip) {
    const VoiceId voice = ++_lastVoice;
    _voices[voice] = Voice{clip, false, false};
    _history.push_back({Op::Play, clip, voice});
    return voice;
}

void NullAudio::Pause(VoiceId voice) {
    const auto found = _voices.find(voice);
    // An unknown or ended voice is left alone and adds nothing to the history; Resume does the
    // same.
    if (found == _voices.end() || found->second.ended)
        return;
    found->second.paused = true;
    _history.push_back({Op::Pause, found->second.clip, voice});
}

void NullAudio::Resume(VoiceId voice) {
    const auto found = _voices.find(voice);
    if (found == _voices.end() || found->second.ended)
        return;
    found->second.paused = false;
    _history.push_back({Op::Resume, found->second.clip, voice});
}

void NullAudio::Stop(VoiceId voice) {
    const auto found = _voices.find(voice);
    if (found == _voices.end())
        return;
    // Unlike Pause, this accepts a voice that has already ended and records the Stop again.
    found->second.ended = true;
    _history.push_back({Op::Stop, found->second.clip, voice});
}

const NullAudio::Voice* NullAudio::Find(VoiceId voice) const {
    const auto found = _voices.find(voice);
    return found == _voices.end() ? nullptr : &found->second;
}

bool NullAudio::IsPlaying(VoiceId voice) const {
    const Voice* found = Find(voice);
    return found != nullptr && !found->paused && !found->ended;
}

bool NullAudio::IsPaused(VoiceId voice) const {
    const Voice* found = Find(voice);
    return found != nullptr && found->paused && !found->ended;
}

// Sets the same flag as Stop but writes no record, so the history tells a clip that played out
// from one that was stopped.
void NullAudio::Finish(VoiceId voice) {
    const auto found = _voices.find(voice);
    if (found != _voices.end())
        found->second.ended = true;
}

std::size_t NullAudio::PlayCount(ClipId clip) const {
    return static_cast<std::size_t>(std::count_if(
        _history.begin(), _history.end(),
        [clip](const Record& record) { return record.op == Op::Play && record.clip == clip; }));
}

ClipId NullAudio::ClipOf(const std::string& path) const {
    const auto found = _clips.find(path);
    return found == _clips.end() ? 0 : found->second;
}

bool NullAudio::IsStreamed(ClipId clip) const {
    const auto found = _streamed.find(clip);
    return found != _streamed.end() && found->second;
}

ClipId NullAudio::LastPlayed() const {
    // Before the first Play the id is 0, which no voice has, so the result is 0.
    const Voice* found = Find(_lastVoice);
    return found == nullptr ? 0 : found->clip;
}

}  // namespace nt
