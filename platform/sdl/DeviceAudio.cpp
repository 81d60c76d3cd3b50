// Desktop and browser: the code of DeviceAudio.h.
#include "platform/sdl/DeviceAudio.h"

#include <SDL.h>

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include <algorithm>
#include <cstring>
#include <utility>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace nt {

namespace {

constexpr int DeviceRate = 44100;
constexpr int BytesPerFrame = 4;  // 16-bit stereo
// The callback mixes ahead of what is heard by about its buffer and the server's; the device
// closes that much later than the silence in the mix.
constexpr auto PlayedOut = std::chrono::milliseconds(100);
// Waits between tries of a device that is not there: from the first to the longest.
constexpr auto FirstRetry = std::chrono::milliseconds(250);
constexpr auto LongestRetry = std::chrono::seconds(4);
// At quitting, the fade-out plays out in these many buffers (or this long at most): the fade's
// own and, after them, silent ones that push it out of what the sound server still queues
// (closing drops that queue, and with it the fade, leaving a click).
constexpr std::uint64_t FadeBuffers = 8;
constexpr auto LongestFade = std::chrono::milliseconds(500);
#ifdef __EMSCRIPTEN__
// The most frames the worklet output takes at once (it asks for 512 at a time).
constexpr int WorkletFrames = 2048;
// The id `_device` holds while the worklet output plays instead of an SDL device.
constexpr std::uint32_t WorkletDevice = ~std::uint32_t{0};
#endif

std::int64_t Nanoseconds(std::chrono::steady_clock::time_point at) {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(at.time_since_epoch()).count();
}

#ifdef __EMSCRIPTEN__
// The page's AudioContext: suspended while the device holds, so that the page does not mix
// silence all the time, and running when it plays. Browsers also keep it suspended until the
// player's first gesture; SDL resumes it once, on the first touchstart, keydown or mousedown,
// but a touchstart is no gesture to Chrome (the lifted finger is), and SDL's touch handling
// suppresses the mouse events a tap would make. So every gesture that counts resumes it while
// the game wants sound.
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

// The sound's own output where the page offers an AudioWorklet, instead of SDL's
// ScriptProcessorNode, whose buffers the browser asks the page's thread for at the moment each
// must play. The mix is still made on the page's thread (the program has no threads), but ahead
// of need: the browser's audio thread plays a queue of mixed frames, which the page keeps at
// 1536 – 2048 frames (35 – 46 ms, about what SDL's output keeps queued), 512 frames a message.
// The page tops it up whenever the worklet says how much it holds (every 512 frames it plays)
// and after each frame of the game, reckoning what played since by the context's clock: a page
// handling touches may hold the worklet's messages back for a while, but not its own frames.
// The frames are turned into the browser's samples on the audio thread. The worklet's script is
// made from the source of the processor below, so it comes with the program (and is kept
// offline with it). Where the page has no AudioWorklet (or its script cannot load), SDL's output
// plays as before.
//
// Opens the worklet output on the page's AudioContext (made here at the mixer's rate when
// there is none yet); false where the page offers no AudioWorklet. `fill(self, buffer, bytes)`
// mixes the frames for it into `buffer` (room for `capacity` frames). Module.ntAudioOutput
// names the output in use: 'worklet' or SDL's 'script-processor'.
EM_JS(int, nt_web_worklet_open, (void* self, int fill, std::int16_t* buffer, int capacity, int rate), {
    Module.ntAudioOutput = 'script-processor';
    if (typeof AudioWorkletNode === 'undefined' || typeof AudioContext === 'undefined' ||
        !('audioWorklet' in AudioContext.prototype) || (Module.ntWorklet && Module.ntWorklet.failed))
        return 0;
    Module.SDL2 = Module.SDL2 || {};
    let context = Module.SDL2.audioContext;
    if (!context) {
        try {
            context = new AudioContext({sampleRate : rate});
        } catch (error) {
            context = new AudioContext();
        }
        Module.SDL2.audioContext = context;
    }
    if (!context.audioWorklet || context.sampleRate !== rate)
        return 0;
    const w = Module.ntWorklet = Module.ntWorklet || {played : 0, loud : 0, lacked : 0};
    const ahead = 2048;
    const chunk = 512;
    w.open = true;
    w.running = false;
    w.sent = 0;
    w.gen = (w.gen || 0) + 1;
    // What the worklet last said it held, and when (the context's frame): with what was sent
    // since and what played since, how much it holds now.
    w.now = function() { return Math.round(context.currentTime * rate); };
    w.said = {held : 0, received : 0, at : 0};
    w.held = function() {
        const now = w.now();
        return Math.max(0, w.said.held + (w.sent - w.said.received) - Math.max(0, now - w.said.at));
    };
    // Tops the worklet's queue up to `ahead`, `chunk` frames a message: from the worklet's own
    // messages and after each frame of the game, since a page handling touches may hold the
    // worklet's messages back for a while.
    w.top = function() {
        if (!w.running || !w.node)
            return;
        let held = w.held();
        while (held + chunk <= ahead) {
            dynCall('viii', fill, [ self, buffer, chunk * 4 ]);
            const from = buffer >> 1;
            const copy = HEAP16.slice(from, from + chunk * 2);
            // Copied rather than handed over: a message that moves its buffer costs the page more.
            w.node.port.postMessage({frames : copy});
            w.sent += chunk;
            held += chunk;
        }
    };
    if (!w.ready) {
        // The processor: a queue of 16-bit stereo buffers from the page. Every `chunk` frames it
        // tells the page how much it holds (after this quantum), how much it received in all, how
        // many frames it has played, how many of them were not silent, and how many it lacked
        // while playing (not counted before the first buffer or after a hold).
        const processor = function() {
        class NtOutput extends AudioWorkletProcessor {
                constructor(options) {
                    super();
                    this.chunk = options.processorOptions.chunk;
                    this.gen = options.processorOptions.gen;
                    this.received = 0;
                    this.told = 0;
                    this.queue = [];
                    this.offset = 0;
                    this.queued = 0;
                    this.played = 0;
                    this.loud = 0;
                    this.lacked = 0;
                    this.counting = false;
                    this.port.onmessage = (e) => {
                        if (e.data.flush) {
                            this.gen = e.data.flush;
                            this.queue = [];
                            this.offset = 0;
                            this.queued = 0;
                            this.counting = false;
                        }
                        if (e.data.frames) {
                            this.queue.push(e.data.frames);
                            this.queued += e.data.frames.length / 2;
                            this.received += e.data.frames.length / 2;
                            this.counting = true;
                        }
                    };
                }
                process(inputs, outputs) {
                    const left = outputs[0][0];
                    const right = outputs[0][1] || left;
                    const wanted = left.length;
                    let at = 0;
                    let loud = false;
                    while (at < wanted && this.queue.length > 0) {
                        const frames = this.queue[0];
                        const take = Math.min(wanted - at, frames.length / 2 - this.offset);
                        for (let i = 0; i < take; i++) {
                            const l = frames[2 * (this.offset + i)];
                            const r = frames[2 * (this.offset + i) + 1];
                            loud = loud || l !== 0 || r !== 0;
                            left[at + i] = l / 32768;
                            right[at + i] = r / 32768;
                        }
                        at += take;
                        this.offset += take;
                        this.queued -= take;
                        if (this.offset * 2 >= frames.length) {
                            this.queue.shift();
                            this.offset = 0;
                        }
                    }
                    this.played += at;
                    if (loud)
                        this.loud += at;
                    if (this.counting)
                        this.lacked += wanted - at;
                    if (currentFrame - this.told >= this.chunk) {
                        this.told = currentFrame;
                        this.port.postMessage({
                            gen : this.gen,
                            held : this.queued,
                            received : this.received,
                            at : currentFrame + wanted,
                            played : this.played,
                            loud : this.loud,
                            lacked : this.lacked
                        });
                    }
                    return true;
                }
            }
            registerProcessor('nt-output', NtOutput);
        };
        const source = '(' + processor.toString() + ')();';
        const url = URL.createObjectURL(new Blob([source], {type : 'text/javascript'}));
        w.ready = context.audioWorklet.addModule(url);
        const revoke = function() { URL.revokeObjectURL(url); };
        w.ready.then(revoke, revoke);
    }
    w.ready.then(function() {
        if (!w.open || w.node)
            return;
        w.node = new AudioWorkletNode(context, 'nt-output', {
            numberOfInputs : 0,
            numberOfOutputs : 1,
            outputChannelCount : [2],
            processorOptions : {chunk : chunk, gen : w.gen}
        });
        w.node.port.onmessage = function(e) {
            w.played = e.data.played;
            w.loud = e.data.loud;
            w.lacked = e.data.lacked;
            if (e.data.gen === w.gen)
                w.said = e.data;
            w.top();
        };
        w.node.connect(context.destination);
    }, function(error) {
        console.warn('the sound plays through the page instead of an audio worklet: ' + error);
        Module.ntAudioOutput = 'script-processor';
        w.failed = true;
    });
    Module.ntAudioOutput = 'worklet';
    return 1;
});

// Lets the worklet output play (`running`) or holds it; a held output forgets what it queued, so
// that the first sound after a hold is not late.
EM_JS(void, nt_web_worklet_run, (int running), {
    const w = Module.ntWorklet;
    w.running = !!running;
    if (!w.node)
        return;
    if (!running) {
        // Whatever was sent is dropped: the worklet holds nothing from now on.
        w.gen += 1;
        w.node.port.postMessage({flush : w.gen});
        w.said = {held : 0, received : w.sent, at : w.now()};
    } else {
        // Once the game's call is over: the sound that lets the device run is mixed in by then.
        queueMicrotask(w.top);
    }
});

// After each frame of the game while the worklet output plays: its queue topped up.
EM_JS(void, nt_web_worklet_top, (), {
    if (Module.ntWorklet)
        Module.ntWorklet.top();
});

// True once the worklet's script failed to load: SDL's output takes over.
EM_JS(int, nt_web_worklet_failed, (), { return Module.ntWorklet && Module.ntWorklet.failed ? 1 : 0; });

EM_JS(void, nt_web_worklet_close, (), {
    const w = Module.ntWorklet;
    w.open = false;
    w.running = false;
    if (w.node) {
        w.node.port.onmessage = null;
        w.node.disconnect();
        w.node = null;
    }
});

EM_JS(void, nt_web_resume_audio_on_gesture, (), {
    if (Module.ntAudioGestures)
        return;
    Module.ntAudioGestures = true;
    ['touchend', 'pointerup', 'mousedown', 'keydown'].forEach(function(name) {
        document.addEventListener(name, function() {
            const context = Module.SDL2 && Module.SDL2.audioContext;
            if (context && context.state === 'suspended' && Module.ntAudioWanted)
                context.resume();
        }, true);
    });
});
// clang-format on
#endif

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
    // The flush matters: without it the converter may hold back the last samples while it waits
    // for more input.
    if (SDL_AudioStreamPut(convert, data, static_cast<int>(length)) == 0 &&
        SDL_AudioStreamFlush(convert) == 0) {
        // SDL counts bytes and the vector counts samples of 2 bytes each.
        frames->resize(static_cast<std::size_t>(SDL_AudioStreamAvailable(convert)) / 2);
        const int got =
            SDL_AudioStreamGet(convert, frames->data(), static_cast<int>(frames->size() * 2));
        const auto whole = static_cast<std::size_t>(2 * channels);
        // Cuts the result to whole frames: `whole` is the bytes in a frame and whole / 2 the
        // samples. In stereo, 4410 bytes give 1102 frames, so 2204 samples.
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
    // The 1 hands `rw` over to SDL, which closes it on failure too, so it is not freed here.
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
    // `frames` must be stereo and not null; MusicStream decodes with `keepMono` off and tests the
    // result before it gets here.
    explicit FramesStream(std::shared_ptr<const StereoFrames> frames)
        : _frames(std::move(frames)) {}

    std::size_t Read(std::int16_t* out, std::size_t frames) override {
        // `_position` counts samples while the caller counts frames: asked for 1024 frames with
        // 600 samples left, it copies 600 and returns 300, and after that 0.
        const std::size_t samples = std::min(frames * 2, _frames->size() - _position);
        std::memcpy(out, _frames->data() + _position, samples * sizeof(std::int16_t));
        _position += samples;
        return samples / 2;
    }

  private:
    std::shared_ptr<const StereoFrames> _frames;
    std::size_t _position = 0;
};

// Ogg Vorbis decoded from memory as it plays (stb_vorbis). The headers are checked on the
// game's thread; the decoding happens on the device's.
class OggStream : public IMusicStream {
  public:
    explicit OggStream(std::shared_ptr<const std::vector<std::uint8_t>> bytes)
        : _bytes(std::move(bytes)) {
        int error = 0;
        _file = stb_vorbis_open_memory(_bytes->data(), static_cast<int>(_bytes->size()), &error,
                                       nullptr);
        if (_file == nullptr)
            return;
        const stb_vorbis_info info = stb_vorbis_get_info(_file);
        _convert = SDL_NewAudioStream(AUDIO_S16SYS, 2, static_cast<int>(info.sample_rate),
                                      AUDIO_S16SYS, 2, DeviceRate);
        _drained = _convert == nullptr;
    }
    ~OggStream() override {
        if (_file != nullptr)
            stb_vorbis_close(_file);
        if (_convert != nullptr)
            SDL_FreeAudioStream(_convert);
    }
    OggStream(const OggStream&) = delete;
    OggStream& operator=(const OggStream&) = delete;

    // False when the bytes are not Ogg Vorbis.
    bool Valid() const { return _file != nullptr && _convert != nullptr; }

    std::size_t Read(std::int16_t* out, std::size_t frames) override {
        const int wanted = static_cast<int>(frames) * BytesPerFrame;
        while (!_drained && SDL_AudioStreamAvailable(_convert) < wanted) {
            std::array<short, 2048> buffer{};
            const int got = stb_vorbis_get_samples_short_interleaved(
                _file, 2, buffer.data(), static_cast<int>(buffer.size()));
            if (got > 0) {
                SDL_AudioStreamPut(_convert, buffer.data(), got * BytesPerFrame);
            } else {
                SDL_AudioStreamFlush(_convert);
                _drained = true;
            }
        }
        const int got = SDL_AudioStreamGet(_convert, out, wanted);
        return got > 0 ? static_cast<std::size_t>(got) / BytesPerFrame : 0;
    }

  private:
    std::shared_ptr<const std::vector<std::uint8_t>> _bytes;
    stb_vorbis* _file = nullptr;
    SDL_AudioStream* _convert = nullptr;
    bool _drained = true;
};

}  // namespace

DeviceAudio::DeviceAudio(IResources& resources, ILog& log, bool startNow)
    : _resources(resources), _log(log), _allowed(startNow), _retryDelay(FirstRetry) {}

DeviceAudio::~DeviceAudio() {
    if (_device != 0 && !_holding) {
        // Quitting over a sound: it fades out instead of stopping at once.
        bool sounding = false;
        {
            const std::lock_guard mix(_mixerMutex);
            sounding = _mixer.Sounding();
            _mixer.FadeOut();
        }
        const std::uint64_t from = _fills.load();
        const auto until = Clock::now() + LongestFade;
        while (sounding && !DeviceStopped() && _fills.load() < from + FadeBuffers &&
               Clock::now() < until) {
            SDL_Delay(2);
        }
    }
    CloseDevice();
    if (_subsystem)
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void DeviceAudio::AwaitFiles(bool awaiting) {
    _awaitingFiles = awaiting;
}

void DeviceAudio::StartDevice() {
    _allowed = true;
    if (const ClipId waiting = std::exchange(_waitingMusic, 0); waiting != 0) {
        const VoiceId voice = _musicVoice;
        if (StartMusic(waiting) && _waitingPaused) {
            const std::lock_guard mix(_mixerMutex);
            _mixer.SetMusicPaused(true);
        }
        _musicVoice = voice;
    }
    // The sound system starts now (its server's connection takes a while), so that the first
    // sound only opens a device.
    if (!_subsystem) {
        _subsystem = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
        if (!_subsystem)
            Failed(std::string("no sound, the game plays silently (") + SDL_GetError() + ")");
    }
    bool waiting = false;
    {
        const std::lock_guard mix(_mixerMutex);
        waiting = _mixer.Sounding();
    }
    if (waiting)
        EnsureRunning();
}

bool DeviceAudio::DeviceOpen() const {
    return _device != 0;
}

bool DeviceAudio::Open() {
    if (!_subsystem) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            Failed(std::string("no sound, the game plays silently (") + SDL_GetError() + ")");
            return false;
        }
        _subsystem = true;
    }
#ifdef __EMSCRIPTEN__
    if (_pageFrames.empty())
        _pageFrames.resize(static_cast<std::size_t>(WorkletFrames) * 2);
    const auto fill = static_cast<int>(reinterpret_cast<std::intptr_t>(&DeviceAudio::Fill));
    if (!_workletFailed &&
        nt_web_worklet_open(this, fill, _pageFrames.data(), WorkletFrames, DeviceRate) != 0)
        _device = WorkletDevice;
#endif
    if (_device == 0) {
        SDL_AudioSpec wanted{};
        wanted.freq = DeviceRate;
        wanted.format = AUDIO_S16SYS;
        wanted.channels = 2;
        wanted.samples = 1024;
        wanted.callback = &DeviceAudio::Fill;
        wanted.userdata = this;
        // No changes allowed: SDL converts to whatever the hardware takes. The device opens
        // paused.
        _device = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    }
    if (_device == 0) {
        Failed(std::string("no sound device, the game plays silently (") + SDL_GetError() + ")");
        return false;
    }
    if (_reported)
        _log.Info("sound is back");
    _reported = false;
    _retryDelay = FirstRetry;
#ifdef __EMSCRIPTEN__
    nt_web_resume_audio_on_gesture();
#endif
    return true;
}

void DeviceAudio::Failed(const std::string& message) {
    if (!_reported)
        _log.Error(message);
    _reported = true;
    _retryAt = Clock::now() + _retryDelay;
    _retryDelay = std::min<Clock::duration>(_retryDelay * 2, LongestRetry);
    // The next try starts the sound system afresh: a server that went away and came back is
    // a new connection.
    if (_subsystem)
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    _subsystem = false;
    // Effects that cannot be heard end now; the music waits, keeping its place.
    const std::lock_guard mix(_mixerMutex);
    for (int channel = 0; channel < Mixer::Channels; ++channel)
        _mixer.Stop(channel);
}

bool DeviceAudio::EnsureRunning() {
    if (!_allowed)
        return false;
    if (_device == 0 && (Clock::now() < _retryAt || !Open()))
        return false;
    {
        const std::lock_guard mix(_mixerMutex);
        if (_mixer.Sounding())
            _quietSince = 0;
    }
    if (_holding) {
        _holding = false;
#ifdef __EMSCRIPTEN__
        nt_web_audio_wanted(1);
#endif
    }
    RunDevice(true);
#ifdef __EMSCRIPTEN__
    nt_web_audio_wanted(1);
#endif
    return true;
}

void DeviceAudio::CloseDevice() {
    if (_device == 0)
        return;
#ifdef __EMSCRIPTEN__
    if (_device == WorkletDevice)
        nt_web_worklet_close();
    else
#endif
        SDL_CloseAudioDevice(_device);
    _device = 0;
    _holding = false;
}

void DeviceAudio::RunDevice(bool running) {
#ifdef __EMSCRIPTEN__
    if (_device == WorkletDevice) {
        nt_web_worklet_run(running ? 1 : 0);
        return;
    }
#endif
    SDL_PauseAudioDevice(_device, running ? 0 : 1);
}

bool DeviceAudio::DeviceStopped() const {
#ifdef __EMSCRIPTEN__
    if (_device == WorkletDevice)
        return false;
#endif
    return SDL_GetAudioDeviceStatus(_device) == SDL_AUDIO_STOPPED;
}

void DeviceAudio::Fill(void* self, std::uint8_t* stream, int length) {
    auto& audio = *static_cast<DeviceAudio*>(self);
    const std::size_t frames = static_cast<std::size_t>(length) / BytesPerFrame;
    {
        const std::lock_guard mix(audio._mixerMutex);
        audio._mixer.Mix(reinterpret_cast<std::int16_t*>(stream), frames);
        if (audio._mixer.Sounding())
            audio._quietSince = 0;
        else if (audio._quietSince == 0)
            audio._quietSince = Nanoseconds(Clock::now());
    }
    audio._framesTaken += frames;
    ++audio._fills;
}

bool DeviceAudio::MusicWaiting() const {
    return _mixer.MusicActive() && !_mixer.MusicPaused() && !_hidden;
}

void DeviceAudio::Tick(bool windowHidden) {
    bool musicWaiting = false;
    bool quiet = false;
    {
        const std::lock_guard mix(_mixerMutex);
        if (windowHidden != _hidden) {
            _hidden = windowHidden;
            _mixer.SetMusicHeld(windowHidden);
        }
        musicWaiting = MusicWaiting();
        const std::int64_t since = _quietSince;
        quiet = !_mixer.Sounding() && since != 0 &&
                Nanoseconds(Clock::now()) - since >=
                    std::chrono::nanoseconds(SilenceBeforeClosing + PlayedOut).count();
    }
#ifdef __EMSCRIPTEN__
    if (_device == WorkletDevice && nt_web_worklet_failed() != 0) {
        // The worklet's script did not load: SDL's output plays from now on, at once.
        _workletFailed = true;
        CloseDevice();
        const bool sounding = [this] {
            const std::lock_guard mix(_mixerMutex);
            return _mixer.Sounding();
        }();
        if (sounding)
            EnsureRunning();
    }
#endif
    if (_device != 0 && !_holding && DeviceStopped()) {
        // The device or its server went away (it was running: SDL stopped it).
        CloseDevice();
        Failed("sound device lost, the game plays on silently");
    } else if (_device != 0 && !_holding && quiet) {
#ifdef __EMSCRIPTEN__
        // The page keeps one audio context for good: it is suspended, not closed.
        RunDevice(false);
        nt_web_audio_wanted(0);
        _holding = true;
#else
        CloseDevice();
#endif
    }
    if (musicWaiting && (_device == 0 || _holding))
        EnsureRunning();
#ifdef __EMSCRIPTEN__
    if (_device == WorkletDevice && !_holding)
        nt_web_worklet_top();
#endif
}

double DeviceAudio::SecondsUntilDue() const {
    const auto now = Clock::now();
    const std::lock_guard mix(_mixerMutex);
    if (_device != 0 && !_holding) {
        const std::int64_t since = _quietSince;
        if (_mixer.Sounding() || since == 0)
            return -1.0;  // the game polls its playing voices; the quiet is noted then
        const auto closeAt = std::chrono::nanoseconds(since) + SilenceBeforeClosing + PlayedOut;
        const auto left = closeAt - std::chrono::nanoseconds(Nanoseconds(now));
        return std::max(0.0, std::chrono::duration<double>(left).count());
    }
    if (_allowed && _device == 0 && MusicWaiting())
        return std::max(0.0, std::chrono::duration<double>(_retryAt - now).count());
    return -1.0;
}

ClipId DeviceAudio::LoadClip(const std::string& resourcePath, bool streamed) {
    const std::string key = (streamed ? "music:" : "effect:") + resourcePath;
    const auto found = _byKey.find(key);
    if (found != _byKey.end())
        return found->second;

    // Music is read when it first plays: a playlist of several minutes would otherwise be read
    // before the first frame, though only its first clip plays then. In the browser effects
    // are too, as the sounds arrive after the first frame.
    Clip clip;
    clip.path = resourcePath;
    clip.streamed = streamed;
    _clips.push_back(std::move(clip));
    const auto id = static_cast<ClipId>(_clips.size());
    _byKey.emplace(key, id);
#ifndef __EMSCRIPTEN__
    // On the desktop every effect is on the disk from the start: a missing or damaged one is
    // named as the game starts, and no first play waits for the disk.
    if (!streamed && !_awaitingFiles && !OpenEffect(_clips.back()))
        return 0;
#endif
    return id;
}

std::unique_ptr<IMusicStream> DeviceAudio::MusicStream(const Clip& clip) {
    if (StartsWith(*clip.musicBytes, "OggS")) {
        auto ogg = std::make_unique<OggStream>(clip.musicBytes);
        if (ogg->Valid())
            return ogg;
    } else if (int channels = 2; auto frames = DecodeWav(*clip.musicBytes, false, channels)) {
        return std::make_unique<FramesStream>(std::move(frames));
    }
    _log.Error("sound damaged, playing silence: " + clip.path);
    return nullptr;
}

bool DeviceAudio::OpenMusic(Clip& clip) {
    if (clip.musicBytes != nullptr)
        return true;
    try {
        clip.musicBytes =
            std::make_shared<const std::vector<std::uint8_t>>(_resources.Load(clip.path));
    } catch (const ResourceNotFound&) {
        _log.Error("sound missing, playing silence: " + clip.path);
        clip.path.clear();
        return false;
    }
    return true;
}

bool DeviceAudio::OpenEffect(Clip& clip) {
    if (clip.effect != nullptr)
        return true;
    if (clip.path.empty())
        return false;
    std::vector<std::uint8_t> bytes;
    try {
        bytes = _resources.Load(clip.path);
    } catch (const ResourceNotFound&) {
        // While the files may still arrive (in the browser, before the bundle sent after the
        // first frame is in) the file is not missing yet, only looked for again at the next play.
        if (!_awaitingFiles) {
            _log.Error("sound missing, playing silence: " + clip.path);
            clip.path.clear();
        }
        return false;
    }
    clip.effect = DecodeWav(bytes, true, clip.effectChannels);
    if (clip.effect == nullptr) {
        _log.Error("sound damaged, playing silence: " + clip.path + " (" + SDL_GetError() + ")");
        clip.path.clear();
        return false;
    }
    return true;
}

bool DeviceAudio::StartMusic(ClipId clip) {
    Clip& source = _clips[clip - 1];
    if (!OpenMusic(source))
        return false;
    std::unique_ptr<IMusicStream> stream = MusicStream(source);
    if (stream == nullptr)
        return false;
    {
        const std::lock_guard mix(_mixerMutex);
        _mixer.PlayMusic(std::move(stream));
    }
    // Without a device the music waits for one, in its place.
    if (!_hidden)
        EnsureRunning();
    return true;
}

VoiceId DeviceAudio::Play(ClipId clip) {
    if (clip == 0 || clip > _clips.size())
        return 0;
    Clip& source = _clips[clip - 1];
    if (source.streamed) {
        if (source.path.empty())
            return 0;
        if (!_allowed) {
            {
                const std::lock_guard mix(_mixerMutex);
                _mixer.StopMusic();
            }
            _waitingMusic = clip;
            _waitingPaused = false;
        } else if (!StartMusic(clip)) {
            return 0;
        }
        _musicVoice = ++_lastVoice;
        return _musicVoice;
    }
    if (!OpenEffect(source))
        return 0;
    // Before the device may start, effects wait for it; without one they are not heard.
    if (_allowed && !EnsureRunning())
        return 0;
    int channel = -1;
    {
        const std::lock_guard mix(_mixerMutex);
        channel = _mixer.Play(source.effect, source.effectChannels);
        _quietSince = 0;
    }
    if (channel < 0)
        return 0;  // every channel busy: skip the effect
    _channelVoice[static_cast<std::size_t>(channel)] = ++_lastVoice;
    return _lastVoice;
}

// Needs `_mutex`. Voice 0 is refused first because a stopped channel also stores 0 and would
// match.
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
    const std::lock_guard mix(_mixerMutex);
    if (voice != 0 && voice == _musicVoice && _waitingMusic != 0) {
        _waitingPaused = true;
    } else if (voice != 0 && voice == _musicVoice) {
        _mixer.SetMusicPaused(true);
    } else {
        _mixer.SetPaused(ChannelOf(voice), true);
    }
}

void DeviceAudio::Resume(VoiceId voice) {
    const int channel = ChannelOf(voice);
    const bool music = voice != 0 && voice == _musicVoice;
    if (!music && channel < 0)
        return;
    if (music && _waitingMusic != 0) {
        _waitingPaused = false;
        return;
    }
    {
        const std::lock_guard mix(_mixerMutex);
        if (music) {
            _mixer.SetMusicPaused(false);
        } else {
            _mixer.SetPaused(channel, false);
        }
        _quietSince = 0;
    }
    // A closed device (it closes while everything is paused) opens again.
    if (!music || !_hidden)
        EnsureRunning();
}

void DeviceAudio::Stop(VoiceId voice) {
    const std::lock_guard mix(_mixerMutex);
    if (voice != 0 && voice == _musicVoice) {
        _mixer.StopMusic();
        _musicVoice = 0;
        _waitingMusic = 0;
    } else if (const int channel = ChannelOf(voice); channel >= 0) {
        _mixer.Stop(channel);
        _channelVoice[static_cast<std::size_t>(channel)] = 0;
    }
}

bool DeviceAudio::IsPlaying(VoiceId voice) const {
    const std::lock_guard mix(_mixerMutex);
    if (voice != 0 && voice == _musicVoice && _waitingMusic != 0)
        return !_waitingPaused;
    if (voice != 0 && voice == _musicVoice)
        return _mixer.MusicActive() && !_mixer.MusicPaused();
    const int channel = ChannelOf(voice);
    return _mixer.IsActive(channel) && !_mixer.IsPaused(channel);
}

bool DeviceAudio::IsPaused(VoiceId voice) const {
    const std::lock_guard mix(_mixerMutex);
    if (voice != 0 && voice == _musicVoice && _waitingMusic != 0)
        return _waitingPaused;
    if (voice != 0 && voice == _musicVoice)
        return _mixer.MusicActive() && _mixer.MusicPaused();
    return _mixer.IsPaused(ChannelOf(voice));
}

}  // namespace nt
