// Browser (and the desktop's tests of the browser's sound): the code of SdlAudio.h.
#include "platform/sdl/SdlAudio.h"

#include <utility>

#include <SDL.h>
#include <SDL_mixer.h>

#include "platform/sdl/SdlUserEvents.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace nt {

namespace {

#ifdef __EMSCRIPTEN__
// The page's AudioContext: held (suspended) when the game wants no sound, so that the page
// does not mix silence all the time, and running when it does. Browsers also keep it
// suspended until the player's first gesture; SDL resumes it once, on the first touchstart,
// keydown or mousedown, but a touchstart is no gesture to Chrome (the lifted finger is), and
// SDL's touch handling suppresses the mouse events a tap would make. So every gesture that
// counts resumes it while the game wants sound.
// clang-format off
EM_JS(void, nt_web_audio_wanted, (int wanted), {
    Module.ntAudioWanted = !!wanted;
    const context = Module.SDL2 && Module.SDL2.audioContext;
    if (!context)
        return;
    if (wanted && context.state === 'suspended')
        context.resume();
    if (!wanted && context.state === 'running')
        context.suspend();
});

// The listeners run in the capture phase, so a handler nearer the target that stops the event
// cannot hide the gesture from them. The context is looked up at each gesture rather than kept.
EM_JS(void, nt_web_resume_audio_on_gesture, (), {
    ['touchend', 'pointerup', 'mousedown', 'keydown'].forEach(function(name) {
        document.addEventListener(name, function() {
            const context = Module.SDL2 && Module.SDL2.audioContext;
            if (context && context.state === 'suspended' && Module.ntAudioWanted)
                context.resume();
        }, true);
    });
});
// clang-format on

// How long the game must want no sound before the context is held: a burst of taps keeps it
// running instead of holding and resuming it between every two effects.
constexpr int QuietMs = 2000;
#endif

// SDL_mixer calls these on its audio thread; pushing an event is thread-safe.
void OnChannelFinished(int /*channel*/) {
    PushUserEvent(VoiceFinishedEventType());
}
void OnMusicFinished() {
    PushUserEvent(VoiceFinishedEventType());
}

}  // namespace

SdlAudio::SdlAudio(IResources& resources, ILog& log, AudioDevice device)
    : _resources(resources), _log(log) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        _log.Error(std::string("no sound, the game plays silently (") + SDL_GetError() + ")");
        return;
    }
    Mix_Init(MIX_INIT_OGG);
    _device = Device::Waiting;
    // Watching starts before the device is open, so _hidden is already right when remembered music
    // starts later.
    SDL_AddEventWatch(&SdlAudio::OnEvent, this);
    if (device == AudioDevice::OpenAtStart)
        OpenDevice();
}

void SdlAudio::OpenDevice() {
    // Leaving Waiting happens once, so calling this again does nothing.
    if (_device != Device::Waiting)
        return;
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        _log.Error(std::string("no sound device, the game plays silently (") + Mix_GetError() +
                   ")");
        // This undoes what the constructor set up, and Silent makes the destructor return early so
        // that nothing is shut down twice. With _waitingMusic cleared, a music voice handed out
        // while waiting no longer counts as playing.
        _device = Device::Silent;
        _waitingMusic = 0;
        SDL_DelEventWatch(&SdlAudio::OnEvent, this);
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    _device = Device::Open;
    Mix_AllocateChannels(Channels);
    VoiceFinishedEventType();  // reserve the event number on this thread, before any callback
    Mix_ChannelFinished(&OnChannelFinished);
    Mix_HookMusicFinished(&OnMusicFinished);
#ifdef __EMSCRIPTEN__
    nt_web_resume_audio_on_gesture();
#endif
    Want(true);
    // Effects loaded while waiting kept their raw bytes, because the mixer converts a chunk to the
    // format of the open device. One that fails here keeps its id but has no chunk, so Play
    // returns 0 for it.
    for (Clip& clip : _clips) {
        if (!clip.streamed && !clip.bytes.empty())
            Decode(clip);
    }
    // The remembered music keeps the voice Play already gave out, so the game's Pause and Stop
    // still reach it. If it cannot start, that voice stops naming anything.
    if (const ClipId waiting = std::exchange(_waitingMusic, 0); waiting != 0) {
        if (!StartMusic(_clips[waiting - 1]))
            _musicVoice = 0;
    }
    HoldWhenQuiet();
}

SdlAudio::~SdlAudio() {
    if (_device == Device::Silent)
        return;
    SDL_DelEventWatch(&SdlAudio::OnEvent, this);
    if (_device == Device::Open) {
        // The callbacks are removed first, since halting a voice would call them. Sounds are
        // halted before their data is freed, and freed before the mixer closes.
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
    }
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

ClipId SdlAudio::LoadClip(const std::string& resourcePath, bool streamed) {
    // The same path can be loaded both ways, as "music:a.ogg" and "effect:a.ogg", giving two
    // separate clips. Failures are stored under the key as 0, so a missing effect is looked for
    // and logged only once.
    const std::string key = (streamed ? "music:" : "effect:") + resourcePath;
    const auto found = _byKey.find(key);
    if (found != _byKey.end())
        return found->second;

    Clip clip;
    clip.path = resourcePath;
    clip.streamed = streamed;
    // Streamed clips are normally read on first play, in Decode. Without a device they never get
    // there, so they are loaded here just to learn whether they exist.
    if (!streamed || _device == Device::Silent) {
        try {
            clip.bytes = _resources.Load(resourcePath);
        } catch (const ResourceNotFound&) {
            _log.Error("sound missing, playing silence: " + resourcePath);
            _byKey.emplace(key, 0);
            return 0;
        }
        if (_device == Device::Silent)
            clip.bytes = {};  // the id is all the game needs
    }
    if (!streamed && _device == Device::Open && !Decode(clip)) {
        _byKey.emplace(key, 0);
        return 0;
    }
    _clips.push_back(std::move(clip));
    // Ids are the position plus one, leaving 0 for "no sound": the third clip has id 3 and sits at
    // _clips[2].
    const auto id = static_cast<ClipId>(_clips.size());
    _byKey.emplace(key, id);
    return id;
}

bool SdlAudio::Decode(Clip& clip) {
    if (clip.streamed) {
        try {
            clip.bytes = _resources.Load(clip.path);
        } catch (const ResourceNotFound&) {
            _log.Error("sound missing, playing silence: " + clip.path);
            clip.broken = true;
            return false;
        }
    }
    // SDL_RWFromConstMem does not copy, and music is read from this memory as it plays, so a
    // streamed clip must keep its bytes for as long as its music exists.
    SDL_RWops* rw = SDL_RWFromConstMem(clip.bytes.data(), static_cast<int>(clip.bytes.size()));
    if (clip.streamed) {
        clip.music = rw != nullptr ? Mix_LoadMUS_RW(rw, 1) : nullptr;
    } else {
        clip.chunk = rw != nullptr ? Mix_LoadWAV_RW(rw, 1) : nullptr;
        clip.bytes = {};  // a chunk is decoded up front
    }
    if (clip.music == nullptr && clip.chunk == nullptr) {
        _log.Error("sound damaged, playing silence: " + clip.path + " (" + Mix_GetError() + ")");
        clip.bytes = {};
        // Stops StartMusic from loading and logging the same bad file at every attempt.
        clip.broken = true;
        return false;
    }
    return true;
}

bool SdlAudio::StartMusic(Clip& clip) {
    if (clip.broken || (clip.music == nullptr && !Decode(clip)))
        return false;
    if (Mix_PlayMusic(clip.music, 0) != 0) {
        _log.Error(std::string("cannot play music: ") + Mix_GetError());
        return false;
    }
    // Mix_PlayMusic starts unpaused, so a pause asked for while the device was waiting, or a
    // window already hidden, has to be applied after it.
    if (_musicPaused || _hidden)
        Mix_PauseMusic();
    return true;
}

VoiceId SdlAudio::Play(ClipId clip) {
    if (clip == 0 || clip > _clips.size() || _device == Device::Silent)
        return 0;
    Clip& source = _clips[clip - 1];
    if (source.streamed) {
        // A pause belonged to the music before this one; left set, StartMusic would pause the new
        // piece at once.
        _musicPaused = false;
        if (_device == Device::Waiting) {
            // Only the latest request is kept, and it gets a voice now although nothing sounds
            // yet. Effects are not remembered: further down they return 0 while the device waits.
            _waitingMusic = clip;
        } else if (!StartMusic(source)) {
            _musicVoice = 0;
            return 0;
        }
        _musicVoice = ++_lastVoice;
        Want(true);
        return _musicVoice;
    }
    if (_device == Device::Waiting || source.chunk == nullptr)
        return 0;
    const int channel = Mix_PlayChannel(-1, source.chunk, 0);
    if (channel < 0 || channel >= Channels)
        return 0;  // every channel busy: skip the effect
    // Overwriting the channel's former voice retires it: if voice 5 ended and voice 9 now uses
    // channel 2, ChannelOf(5) gives -1 and a late Stop(5) cannot cut off voice 9.
    _channelVoice[static_cast<std::size_t>(channel)] = ++_lastVoice;
    Want(true);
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
        if (_device == Device::Open)
            Mix_PauseMusic();
        _musicPaused = true;
    } else if (const int channel = ChannelOf(voice); channel >= 0) {
        Mix_Pause(channel);
    }
    HoldWhenQuiet();
}

void SdlAudio::Resume(VoiceId voice) {
    if (IsMusic(voice)) {
        _musicPaused = false;
        // In a hidden window only the flag is cleared; SetHidden starts the music again when the
        // window returns.
        if (!_hidden && _device == Device::Open)
            Mix_ResumeMusic();
    } else if (const int channel = ChannelOf(voice); channel >= 0) {
        Mix_Resume(channel);
    }
    Want(true);
}

void SdlAudio::Stop(VoiceId voice) {
    if (IsMusic(voice)) {
        if (_device == Device::Open)
            Mix_HaltMusic();
        _musicVoice = 0;
        _waitingMusic = 0;
        _musicPaused = false;
    } else if (const int channel = ChannelOf(voice); channel >= 0) {
        Mix_HaltChannel(channel);
        _channelVoice[static_cast<std::size_t>(channel)] = 0;
    }
    HoldWhenQuiet();
}

bool SdlAudio::IsPlaying(VoiceId voice) const {
    // Music paused only because the window is hidden still counts as playing, since _hidden is
    // kept apart from _musicPaused. Once the music has ended, both this and IsPaused are false.
    if (IsMusic(voice))
        return MusicSounds() && !_musicPaused;
    const int channel = ChannelOf(voice);
    return channel >= 0 && Mix_Playing(channel) != 0 && Mix_Paused(channel) == 0;
}

bool SdlAudio::IsPaused(VoiceId voice) const {
    if (IsMusic(voice))
        return MusicSounds() && _musicPaused;
    const int channel = ChannelOf(voice);
    return channel >= 0 && Mix_Playing(channel) != 0 && Mix_Paused(channel) != 0;
}

int SdlAudio::OnEvent(void* self, SDL_Event* event) {
    // SDL runs a watch on the thread that pushes the event, here possibly the mixer's audio
    // thread, so a finished voice only leads to a delayed check.
    if (event->type == VoiceFinishedEventType()) {
        static_cast<SdlAudio*>(self)->HoldWhenQuiet();
        return 1;
    }
    if (event->type != SDL_WINDOWEVENT)
        return 1;
    switch (event->window.event) {
        case SDL_WINDOWEVENT_HIDDEN:
        case SDL_WINDOWEVENT_MINIMIZED:
            static_cast<SdlAudio*>(self)->SetHidden(true);
            break;
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
            static_cast<SdlAudio*>(self)->SetHidden(false);
            break;
        default:
            break;
    }
    return 1;
}

bool SdlAudio::MusicSounds() const {
    return _device == Device::Open ? Mix_PlayingMusic() != 0 : _waitingMusic != 0;
}

void SdlAudio::SetHidden(bool hidden) {
    if (hidden == _hidden)
        return;
    // Recorded before the next test returns, so music started or resumed later still finds the
    // right state. A window reported as both minimised and hidden changes it once.
    _hidden = hidden;
    if (_musicVoice == 0 || _musicPaused || _device != Device::Open)
        return;
    if (hidden) {
        Mix_PauseMusic();
        HoldWhenQuiet();
    } else {
        Mix_ResumeMusic();
        Want(true);
    }
}

void SdlAudio::Want([[maybe_unused]] bool sound) {
#ifdef __EMSCRIPTEN__
    if (_device == Device::Open)
        nt_web_audio_wanted(sound ? 1 : 0);
#endif
}

void SdlAudio::HoldWhenQuiet() {
#ifdef __EMSCRIPTEN__
    // Asked from inside the mixer too (a voice finished), so looked at from a task of its own.
    if (_device == Device::Open)
        emscripten_async_call(&SdlAudio::HoldIfStillQuiet, this, QuietMs);
#endif
}

// Runs QuietMs after each request and looks afresh, so sound begun meanwhile is left alone. If an
// effect ends at 0 ms and another plays from 1500 to 2500, the check at 2000 finds it playing, and
// its own end leads to another at 4500. Mix_Playing also counts paused channels, so a paused
// effect keeps the context running.
void SdlAudio::HoldIfStillQuiet(void* self) {
    auto& audio = *static_cast<SdlAudio*>(self);
    const bool music =
        audio._musicVoice != 0 && audio.MusicSounds() && !audio._musicPaused && !audio._hidden;
    if (!music && Mix_Playing(-1) == 0)
        audio.Want(false);
}

}  // namespace nt
