#include "platform/sdl/SdlAudio.h"

#include <utility>

#include <SDL.h>
#include <SDL_mixer.h>

#include "platform/sdl/SdlUserEvents.h"

namespace nt {

namespace {

// SDL_mixer calls these on its audio thread; pushing an event is thread-safe.
void OnChannelFinished(int /*channel*/) {
    PushUserEvent(VoiceFinishedEventType());
}
void OnMusicFinished() {
    PushUserEvent(VoiceFinishedEventType());
}

}  // namespace

SdlAudio::SdlAudio(IResources& resources, ILog& log) : _resources(resources), _log(log) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        _log.Error(std::string("no sound, the game plays silently (") + SDL_GetError() + ")");
        return;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        _log.Error(std::string("no sound device, the game plays silently (") + Mix_GetError() +
                   ")");
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    _open = true;
    Mix_AllocateChannels(Channels);
    VoiceFinishedEventType();  // reserve the event number on this thread, before any callback
    Mix_ChannelFinished(&OnChannelFinished);
    Mix_HookMusicFinished(&OnMusicFinished);
}

SdlAudio::~SdlAudio() {
    if (!_open)
        return;
    Mix_ChannelFinished(nullptr);
    Mix_HookMusicFinished(nullptr);
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (Clip& clip : _clips) {
        if (clip.chunk != nullptr)
            Mix_FreeChunk(clip.chunk);
        if (clip.music != nullptr)
            Mix_FreeMusic(clip.music);
    }
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

ClipId SdlAudio::LoadClip(const std::string& resourcePath, bool streamed) {
    const std::string key = (streamed ? "music:" : "effect:") + resourcePath;
    const auto found = _byKey.find(key);
    if (found != _byKey.end())
        return found->second;

    Clip clip;
    if (streamed && _open) {
        // Music is read when it first plays: a playlist of several minutes would otherwise
        // be read from disk before the first frame, though only its first clip plays then.
        clip.deferredPath = resourcePath;
        _clips.push_back(std::move(clip));
        const auto id = static_cast<ClipId>(_clips.size());
        _byKey.emplace(key, id);
        return id;
    }
    try {
        clip.streamBytes = _resources.Load(resourcePath);
    } catch (const ResourceNotFound&) {
        _log.Error("sound missing, playing silence: " + resourcePath);
        _byKey.emplace(key, 0);
        return 0;
    }
    if (_open) {
        SDL_RWops* rw =
            SDL_RWFromConstMem(clip.streamBytes.data(), static_cast<int>(clip.streamBytes.size()));
        if (streamed) {
            clip.music = rw != nullptr ? Mix_LoadMUS_RW(rw, 1) : nullptr;
        } else {
            clip.chunk = rw != nullptr ? Mix_LoadWAV_RW(rw, 1) : nullptr;
            clip.streamBytes = {};  // a chunk is decoded up front
        }
        if (clip.music == nullptr && clip.chunk == nullptr) {
            _log.Error("sound damaged, playing silence: " + resourcePath + " (" + Mix_GetError() +
                       ")");
            _byKey.emplace(key, 0);
            return 0;
        }
    } else {
        clip.streamBytes = {};  // silent: the id is all the game needs
    }
    _clips.push_back(std::move(clip));
    const auto id = static_cast<ClipId>(_clips.size());
    _byKey.emplace(key, id);
    return id;
}

bool SdlAudio::OpenDeferredMusic(Clip& clip) {
    const std::string path = std::exchange(clip.deferredPath, {});
    try {
        clip.streamBytes = _resources.Load(path);
    } catch (const ResourceNotFound&) {
        _log.Error("sound missing, playing silence: " + path);
        return false;
    }
    SDL_RWops* rw =
        SDL_RWFromConstMem(clip.streamBytes.data(), static_cast<int>(clip.streamBytes.size()));
    clip.music = rw != nullptr ? Mix_LoadMUS_RW(rw, 1) : nullptr;
    if (clip.music == nullptr) {
        _log.Error("sound damaged, playing silence: " + path + " (" + Mix_GetError() + ")");
        clip.streamBytes = {};
        return false;
    }
    return true;
}

VoiceId SdlAudio::Play(ClipId clip) {
    if (clip == 0 || clip > _clips.size() || !_open)
        return 0;
    Clip& source = _clips[clip - 1];
    if (!source.deferredPath.empty() && !OpenDeferredMusic(source))
        return 0;
    if (source.music != nullptr) {
        if (Mix_PlayMusic(source.music, 0) != 0) {
            _log.Error(std::string("cannot play music: ") + Mix_GetError());
            _musicVoice = 0;
            return 0;
        }
        _musicVoice = ++_lastVoice;
        return _musicVoice;
    }
    const int channel = Mix_PlayChannel(-1, source.chunk, 0);
    if (channel < 0 || channel >= Channels)
        return 0;  // every channel busy: skip the effect
    _channelVoice[static_cast<std::size_t>(channel)] = ++_lastVoice;
    return _lastVoice;
}

int SdlAudio::ChannelOf(VoiceId voice) const {
    if (voice == 0)
        return -1;
    for (int channel = 0; channel < Channels; ++channel) {
        if (_channelVoice[static_cast<std::size_t>(channel)] == voice)
            return channel;
    }
    return -1;
}

bool SdlAudio::IsMusic(VoiceId voice) const {
    return voice != 0 && voice == _musicVoice;
}

void SdlAudio::Pause(VoiceId voice) {
    if (IsMusic(voice)) {
        Mix_PauseMusic();
    } else if (const int channel = ChannelOf(voice); channel >= 0) {
        Mix_Pause(channel);
    }
}

void SdlAudio::Resume(VoiceId voice) {
    if (IsMusic(voice)) {
        Mix_ResumeMusic();
    } else if (const int channel = ChannelOf(voice); channel >= 0) {
        Mix_Resume(channel);
    }
}

void SdlAudio::Stop(VoiceId voice) {
    if (IsMusic(voice)) {
        Mix_HaltMusic();
        _musicVoice = 0;
    } else if (const int channel = ChannelOf(voice); channel >= 0) {
        Mix_HaltChannel(channel);
        _channelVoice[static_cast<std::size_t>(channel)] = 0;
    }
}

bool SdlAudio::IsPlaying(VoiceId voice) const {
    if (IsMusic(voice))
        return Mix_PlayingMusic() != 0 && Mix_PausedMusic() == 0;
    const int channel = ChannelOf(voice);
    return channel >= 0 && Mix_Playing(channel) != 0 && Mix_Paused(channel) == 0;
}

bool SdlAudio::IsPaused(VoiceId voice) const {
    if (IsMusic(voice))
        return Mix_PlayingMusic() != 0 && Mix_PausedMusic() != 0;
    const int channel = ChannelOf(voice);
    return channel >= 0 && Mix_Playing(channel) != 0 && Mix_Paused(channel) != 0;
}

}  // namespace nt
