// Desktop: the code of DeviceAudio.h.
#include "platform/sdl/DeviceAudio.h"

#include <SDL.h>
#include <vorbis/vorbisfile.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <utility>

#include "platform/sdl/SdlUserEvents.h"

namespace nt {

namespace {

constexpr int DeviceRate = 44100;
constexpr int BytesPerFrame = 4;  // 16-bit stereo
// Silence this long closes the device; effects that follow each other keep it open.
constexpr auto SilenceBeforeClosing = std::chrono::milliseconds(1500);

// Converts PCM in any format SDL knows into the mixer's: 16-bit stereo at the device rate.
// The samples in the device's format with `channels` channels.
std::shared_ptr<StereoFrames> Converted(const SDL_AudioSpec& spec, const Uint8* data,
                                        std::size_t length, int channels) {
    SDL_AudioStream* convert =
        SDL_NewAudioStream(spec.format, spec.channels, spec.freq, AUDIO_S16SYS,
                           static_cast<Uint8>(channels), DeviceRate);
    if (convert == nullptr)
        return nullptr;
    auto frames = std::make_shared<StereoFrames>();
    if (SDL_AudioStreamPut(convert, data, static_cast<int>(length)) == 0 &&
        SDL_AudioStreamFlush(convert) == 0) {
        frames->resize(static_cast<std::size_t>(SDL_AudioStreamAvailable(convert)) / 2);
        const int got =
            SDL_AudioStreamGet(convert, frames->data(), static_cast<int>(frames->size() * 2));
        const auto whole = static_cast<std::size_t>(2 * channels);
        frames->resize(got > 0 ? static_cast<std::size_t>(got) / whole * (whole / 2) : 0);
    } else {
        frames = nullptr;
    }
    SDL_FreeAudioStream(convert);
    return frames;
}

// A WAV file's samples in the device's format: a mono file stays mono when `keepMono`, so an
// effect takes half the memory; anything else becomes stereo. `channels` says which.
std::shared_ptr<StereoFrames> DecodeWav(const std::vector<std::uint8_t>& bytes, bool keepMono,
                                        int& channels) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_AudioSpec spec{};
    Uint8* data = nullptr;
    Uint32 length = 0;
    if (rw == nullptr || SDL_LoadWAV_RW(rw, 1, &spec, &data, &length) == nullptr)
        return nullptr;
    channels = keepMono && spec.channels == 1 ? 1 : 2;
    auto frames = Converted(spec, data, length, channels);
    SDL_FreeWAV(data);
    return frames;
}

bool StartsWith(const std::vector<std::uint8_t>& bytes, const char* magic) {
    const std::size_t size = std::strlen(magic);
    return bytes.size() >= size && std::memcmp(bytes.data(), magic, size) == 0;
}

// Decoded frames played as music (a WAV handed over as a streamed clip).
class FramesStream : public IMusicStream {
  public:
    explicit FramesStream(std::shared_ptr<const StereoFrames> frames)
        : _frames(std::move(frames)) {}

    std::size_t Read(std::int16_t* out, std::size_t frames) override {
        const std::size_t samples = std::min(frames * 2, _frames->size() - _position);
        std::memcpy(out, _frames->data() + _position, samples * sizeof(std::int16_t));
        _position += samples;
        return samples / 2;
    }

  private:
    std::shared_ptr<const StereoFrames> _frames;
    std::size_t _position = 0;
};

// Ogg Vorbis decoded from memory as it plays. The headers are checked on the game's thread;
// the decoder's set-up and the decoding happen on the device's.
class OggStream : public IMusicStream {
  public:
    explicit OggStream(std::shared_ptr<const std::vector<std::uint8_t>> bytes)
        : _bytes(std::move(bytes)) {}
    ~OggStream() override {
        if (_tested)
            ov_clear(&_file);
        if (_convert != nullptr)
            SDL_FreeAudioStream(_convert);
    }
    OggStream(const OggStream&) = delete;
    OggStream& operator=(const OggStream&) = delete;

    // False when the bytes are not Ogg Vorbis.
    bool Test() {
        const ov_callbacks callbacks{&OggStream::ReadBytes, &OggStream::Seek, nullptr,
                                     &OggStream::Tell};
        _tested = ov_test_callbacks(this, &_file, nullptr, 0, callbacks) == 0;
        return _tested;
    }

    std::size_t Read(std::int16_t* out, std::size_t frames) override {
        if (!_opened && !Open())
            return 0;
        const int wanted = static_cast<int>(frames) * BytesPerFrame;
        while (!_drained && SDL_AudioStreamAvailable(_convert) < wanted) {
            char buffer[4096];
            int section = 0;
            const long got = ov_read(&_file, buffer, sizeof buffer,
                                     SDL_BYTEORDER == SDL_BIG_ENDIAN ? 1 : 0, 2, 1, &section);
            if (got > 0) {
                SDL_AudioStreamPut(_convert, buffer, static_cast<int>(got));
            } else if (got != OV_HOLE) {
                SDL_AudioStreamFlush(_convert);
                _drained = true;
            }
        }
        const int got = SDL_AudioStreamGet(_convert, out, wanted);
        return got > 0 ? static_cast<std::size_t>(got) / BytesPerFrame : 0;
    }

  private:
    bool Open() {
        _opened = true;
        if (!_tested || ov_test_open(&_file) != 0)
            return false;
        const vorbis_info* info = ov_info(&_file, -1);
        _convert = info != nullptr ? SDL_NewAudioStream(AUDIO_S16SYS, info->channels,
                                                        static_cast<int>(info->rate), AUDIO_S16SYS,
                                                        2, DeviceRate)
                                   : nullptr;
        _drained = _convert == nullptr;
        return _convert != nullptr;
    }

    static std::size_t ReadBytes(void* into, std::size_t size, std::size_t count, void* self) {
        auto& stream = *static_cast<OggStream*>(self);
        const std::size_t bytes = std::min(size * count, stream._bytes->size() - stream._offset);
        std::memcpy(into, stream._bytes->data() + stream._offset, bytes);
        stream._offset += bytes;
        return size == 0 ? 0 : bytes / size;
    }
    static int Seek(void* self, ogg_int64_t offset, int whence) {
        auto& stream = *static_cast<OggStream*>(self);
        const auto size = static_cast<ogg_int64_t>(stream._bytes->size());
        ogg_int64_t to = offset;
        if (whence == SEEK_CUR)
            to += static_cast<ogg_int64_t>(stream._offset);
        else if (whence == SEEK_END)
            to += size;
        if (to < 0 || to > size)
            return -1;
        stream._offset = static_cast<std::size_t>(to);
        return 0;
    }
    static long Tell(void* self) {
        return static_cast<long>(static_cast<OggStream*>(self)->_offset);
    }

    std::shared_ptr<const std::vector<std::uint8_t>> _bytes;
    std::size_t _offset = 0;
    OggVorbis_File _file{};
    SDL_AudioStream* _convert = nullptr;
    bool _tested = false;
    bool _opened = false;
    bool _drained = false;
};

}  // namespace

DeviceAudio::DeviceAudio(IResources& resources, ILog& log, bool startNow)
    : _resources(resources), _log(log), _allowed(startNow) {
    SDL_AddEventWatch(&DeviceAudio::OnEvent, this);
}

DeviceAudio::~DeviceAudio() {
    SDL_DelEventWatch(&DeviceAudio::OnEvent, this);
    {
        const std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _stop.notify_all();
    _silence.release();
    if (_keeper.joinable())
        _keeper.join();
    CloseDevice();
    if (_subsystem)
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void DeviceAudio::StartDevice() {
    const std::lock_guard lock(_mutex);
    _allowed = true;
    if (_mixer.Sounding() && EnsureOpen())
        SDL_PauseAudioDevice(_device, 0);
    if (_failed) {
        // The voices that waited for a device that is not there end now.
        for (int channel = 0; channel < Mixer::Channels; ++channel)
            _mixer.Stop(channel);
        _mixer.StopMusic();
        PushUserEvent(VoiceFinishedEventType());
    }
}

bool DeviceAudio::DeviceOpen() const {
    const std::lock_guard lock(_mutex);
    return _device != 0;
}

bool DeviceAudio::EnsureOpen() {
    if (_device != 0)
        return true;
    if (!_allowed || _failed)
        return false;
    if (!_subsystem) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            _log.Error(std::string("no sound, the game plays silently (") + SDL_GetError() + ")");
            _failed = true;
            return false;
        }
        _subsystem = true;
        VoiceFinishedEventType();  // reserve the event number on this thread, before any callback
    }
    SDL_AudioSpec wanted{};
    wanted.freq = DeviceRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 2;
    wanted.samples = 1024;
    wanted.callback = &DeviceAudio::Fill;
    _feed = std::make_unique<Feed>();
    _feed->audio = this;
    wanted.userdata = _feed.get();
    // No changes allowed: SDL converts to whatever the hardware takes. The device opens paused.
    _device = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (_device == 0 && _closing) {
        // Some drivers have one device only: the one still closing must be gone first.
        const std::lock_guard closed(_closeMutex);
        _device = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    }
    if (_device == 0) {
        _log.Error(std::string("no sound device, the game plays silently (") + SDL_GetError() +
                   ")");
        _failed = true;
        return false;
    }
    if (!_keeper.joinable())
        _keeper = std::thread(&DeviceAudio::Keep, this);
    return true;
}

void DeviceAudio::CloseDevice() {
    if (_device == 0)
        return;
    SDL_CloseAudioDevice(_device);
    _device = 0;
    _feed.reset();
}

void DeviceAudio::Fill(void* feed, std::uint8_t* stream, int length) {
    auto& source = *static_cast<Feed*>(feed);
    if (source.retired) {
        std::memset(stream, 0, static_cast<std::size_t>(length));
        return;
    }
    DeviceAudio& audio = *source.audio;
    int ended = 0;
    bool sounding = false;
    {
        const std::lock_guard mix(audio._mixerMutex);
        ended = audio._mixer.Mix(reinterpret_cast<std::int16_t*>(stream),
                                 static_cast<std::size_t>(length) / BytesPerFrame);
        sounding = audio._mixer.Sounding();
    }
    if (ended > 0)
        PushUserEvent(VoiceFinishedEventType());  // thread-safe
    if (source.sounding && !sounding)
        audio._silence.release();
    source.sounding = sounding;
}

void DeviceAudio::Keep() {
    for (;;) {
        _silence.acquire();
        std::uint32_t closing = 0;
        std::unique_ptr<Feed> feed;
        std::unique_lock<std::mutex> closeLock(_closeMutex, std::defer_lock);
        {
            std::unique_lock lock(_mutex);
            if (_stop.wait_for(lock, SilenceBeforeClosing, [this] { return _stopping; }))
                return;
            bool sounding = false;
            {
                const std::lock_guard mix(_mixerMutex);
                sounding = _mixer.Sounding();
            }
            if (!sounding && _device != 0) {
                closing = std::exchange(_device, 0);
                feed = std::move(_feed);
                closeLock.lock();
                _closing = true;
            }
        }
        // Closed outside the lock: closing waits for the device's thread to finish a buffer,
        // and a sound that starts meanwhile opens a device of its own at once.
        if (closing != 0) {
            feed->retired = true;
            SDL_CloseAudioDevice(closing);
            _closing = false;
        }
    }
}

ClipId DeviceAudio::LoadClip(const std::string& resourcePath, bool streamed) {
    const std::string key = (streamed ? "music:" : "effect:") + resourcePath;
    const auto found = _byKey.find(key);
    if (found != _byKey.end())
        return found->second;

    Clip clip;
    if (streamed) {
        // Music is read when it first plays: a playlist of several minutes would otherwise
        // be read from disk before the first frame, though only its first clip plays then.
        clip.musicPath = resourcePath;
    } else {
        std::vector<std::uint8_t> bytes;
        try {
            bytes = _resources.Load(resourcePath);
        } catch (const ResourceNotFound&) {
            _log.Error("sound missing, playing silence: " + resourcePath);
            _byKey.emplace(key, 0);
            return 0;
        }
        clip.effect = DecodeWav(bytes, true, clip.effectChannels);
        if (clip.effect == nullptr) {
            _log.Error("sound damaged, playing silence: " + resourcePath + " (" + SDL_GetError() +
                       ")");
            _byKey.emplace(key, 0);
            return 0;
        }
    }
    _clips.push_back(std::move(clip));
    const auto id = static_cast<ClipId>(_clips.size());
    _byKey.emplace(key, id);
    return id;
}

std::unique_ptr<IMusicStream> DeviceAudio::MusicStream(const Clip& clip) {
    if (StartsWith(*clip.musicBytes, "OggS")) {
        auto ogg = std::make_unique<OggStream>(clip.musicBytes);
        if (ogg->Test())
            return ogg;
    } else if (int channels = 2; auto frames = DecodeWav(*clip.musicBytes, false, channels)) {
        return std::make_unique<FramesStream>(std::move(frames));
    }
    _log.Error("sound damaged, playing silence: " + clip.musicPath);
    return nullptr;
}

bool DeviceAudio::OpenMusic(Clip& clip) {
    if (clip.musicBytes != nullptr)
        return true;
    try {
        clip.musicBytes =
            std::make_shared<const std::vector<std::uint8_t>>(_resources.Load(clip.musicPath));
    } catch (const ResourceNotFound&) {
        _log.Error("sound missing, playing silence: " + clip.musicPath);
        clip.musicPath.clear();
        return false;
    }
    return true;
}

VoiceId DeviceAudio::Play(ClipId clip) {
    if (clip == 0 || clip > _clips.size())
        return 0;
    Clip& source = _clips[clip - 1];
    const std::lock_guard lock(_mutex);
    if (_failed)
        return 0;
    if (source.effect == nullptr) {
        if (source.musicPath.empty() || !OpenMusic(source))
            return 0;
        std::unique_ptr<IMusicStream> stream = MusicStream(source);
        if (stream == nullptr || (_allowed && !EnsureOpen()))
            return 0;
        {
            const std::lock_guard mix(_mixerMutex);
            _mixer.PlayMusic(std::move(stream));
        }
        if (_device != 0)
            SDL_PauseAudioDevice(_device, 0);
        _musicVoice = ++_lastVoice;
        return _musicVoice;
    }
    if (_allowed && !EnsureOpen())
        return 0;
    int channel = -1;
    {
        const std::lock_guard mix(_mixerMutex);
        channel = _mixer.Play(source.effect, source.effectChannels);
    }
    if (channel < 0)
        return 0;  // every channel busy: skip the effect
    if (_device != 0)
        SDL_PauseAudioDevice(_device, 0);
    _channelVoice[static_cast<std::size_t>(channel)] = ++_lastVoice;
    return _lastVoice;
}

int DeviceAudio::ChannelOf(VoiceId voice) const {
    if (voice == 0)
        return -1;
    for (int channel = 0; channel < Mixer::Channels; ++channel) {
        if (_channelVoice[static_cast<std::size_t>(channel)] == voice)
            return channel;
    }
    return -1;
}

void DeviceAudio::Pause(VoiceId voice) {
    const std::lock_guard lock(_mutex);
    const std::lock_guard mix(_mixerMutex);
    if (voice != 0 && voice == _musicVoice) {
        _mixer.SetMusicPaused(true);
    } else {
        _mixer.SetPaused(ChannelOf(voice), true);
    }
}

void DeviceAudio::Resume(VoiceId voice) {
    const std::lock_guard lock(_mutex);
    const int channel = ChannelOf(voice);
    const bool music = voice != 0 && voice == _musicVoice;
    if (!music && channel < 0)
        return;
    // A closed device (it closes while everything is paused) opens again first.
    if (_allowed && !EnsureOpen())
        return;
    {
        const std::lock_guard mix(_mixerMutex);
        if (music) {
            _mixer.SetMusicPaused(false);
        } else {
            _mixer.SetPaused(channel, false);
        }
    }
    if (_device != 0)
        SDL_PauseAudioDevice(_device, 0);
}

void DeviceAudio::Stop(VoiceId voice) {
    const std::lock_guard lock(_mutex);
    const std::lock_guard mix(_mixerMutex);
    if (voice != 0 && voice == _musicVoice) {
        _mixer.StopMusic();
        _musicVoice = 0;
    } else if (const int channel = ChannelOf(voice); channel >= 0) {
        _mixer.Stop(channel);
        _channelVoice[static_cast<std::size_t>(channel)] = 0;
    }
}

bool DeviceAudio::IsPlaying(VoiceId voice) const {
    const std::lock_guard lock(_mutex);
    const std::lock_guard mix(_mixerMutex);
    if (voice != 0 && voice == _musicVoice)
        return _mixer.MusicActive() && !_mixer.MusicPaused();
    const int channel = ChannelOf(voice);
    return _mixer.IsActive(channel) && !_mixer.IsPaused(channel);
}

bool DeviceAudio::IsPaused(VoiceId voice) const {
    const std::lock_guard lock(_mutex);
    const std::lock_guard mix(_mixerMutex);
    if (voice != 0 && voice == _musicVoice)
        return _mixer.MusicActive() && _mixer.MusicPaused();
    return _mixer.IsPaused(ChannelOf(voice));
}

int DeviceAudio::OnEvent(void* self, SDL_Event* event) {
    if (event->type != SDL_WINDOWEVENT)
        return 1;
    bool hidden = false;
    switch (event->window.event) {
        case SDL_WINDOWEVENT_HIDDEN:
        case SDL_WINDOWEVENT_MINIMIZED:
            hidden = true;
            break;
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
            break;
        default:
            return 1;
    }
    auto& audio = *static_cast<DeviceAudio*>(self);
    const std::lock_guard lock(audio._mutex);
    if (!hidden && audio._mixer.MusicActive() && !audio._mixer.MusicPaused() && audio._allowed &&
        !audio.EnsureOpen()) {
        return 1;
    }
    {
        const std::lock_guard mix(audio._mixerMutex);
        audio._mixer.SetMusicHeld(hidden);
    }
    if (!hidden && audio._device != 0)
        SDL_PauseAudioDevice(audio._device, 0);
    return 1;
}

}  // namespace nt
