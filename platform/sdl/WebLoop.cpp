// Browser: the code of WebLoop.h.
#include "platform/sdl/WebLoop.h"

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/eventloop.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>

#include "platform/sdl/SdlUserEvents.h"

namespace nt {

namespace {

// The browser paces animation callbacks to the display; a wait shorter than about one of them
// is not worth pausing for.
constexpr double FramePeriodSeconds = 1.0 / 60.0;
// What a frame after the first may spend on text and pictures it draws for the first time; the
// rest waits for the frames after it.
constexpr double FirstDrawsSeconds = 0.004;

// Starts a copy of the data folder into IndexedDB. One copy runs at a time; a request during
// one runs once more when it ends, so the last state always lands. IndexedDB applies each copy
// in one transaction: a page closed halfway keeps the previous copy whole.
// The JavaScript inside EM_JS is kept out of clang-format, which would split its operators.
// clang-format off
// A copy the browser refuses (its storage for the site full, say) sets Module.ntStorageState to
// 3 (full) or 4 (refused), and the next one that lands sets it back to 0; either way the game
// hears of it at once. Progress kept in memory (states 1 and 2) is never copied.
EM_JS(void, nt_web_sync_storage, (), {
    if (Module.ntStorageState === 1 || Module.ntStorageState === 2)
        return;
    if (!Module.ntSyncStorage) {
        let running = false;
        let again = false;
        const run = function() {
            running = true;
            FS.syncfs(false, function(error) {
                running = false;
                const state = !error ? 0 : error.name === 'QuotaExceededError' ? 3 : 4;
                if (error)
                    console.warn('progress not saved to the browser storage: ' + error);
                if (state !== (Module.ntStorageState || 0)) {
                    Module.ntStorageState = state;
                    Module['_nt_web_storage_changed']();
                }
                if (again) {
                    again = false;
                    run();
                }
            });
        };
        Module.ntSyncStorage = function() {
            if (running)
                again = true;
            else
                run();
        };
        // A hidden page may be discarded without another frame.
        document.addEventListener('visibilitychange', function() {
            if (document.visibilityState === 'hidden')
                Module.ntSyncStorage();
        });
        window.addEventListener('pagehide', function() { Module.ntSyncStorage(); });
    }
    Module.ntSyncStorage();
});

// Whether the loop runs frame after frame, and how often it has come to rest: a page (and the
// browser tests) can tell that nothing moves any more without waiting a fixed time.
EM_JS(void, nt_web_loop_running, (int running), {
    Module.ntRunning = running !== 0;
    if (!running)
        Module.ntRests = (Module.ntRests || 0) + 1;
});

EM_JS(int, nt_web_storage_state, (), { return Module.ntStorageState || 0; });

EM_JS(void, nt_web_first_frame, (), {
    if (Module.onGameFirstFrame)
        Module.onGameFirstFrame();
});

// Fetches what the first frame did not need (web/pre.js), in the order it is wanted: the
// pictures (nt_web_pictures_ready), the levels' solutions (nt_web_solutions_ready), the sounds;
// nt_web_later_ready runs once all of it is in the resources or could not be had.
EM_JS(void, nt_web_fetch_later, (), {
    const pictures = function() { Module['_nt_web_pictures_ready'](); };
    const solutions = function() { Module['_nt_web_solutions_ready'](); };
    const ready = function() { Module['_nt_web_later_ready'](); };
    if (Module.ntFetchLater)
        Module.ntFetchLater(pictures, solutions, ready);
    else
        setTimeout(function() { pictures(); solutions(); ready(); }, 0);
});

// The page's first gesture runs nt_web_gestured, in a task of its own just after it. A gesture
// is what lets a page sound at all.
EM_JS(void, nt_web_await_gesture, (), {
    const names = ['pointerdown', 'mousedown', 'touchstart', 'keydown'];
    const once = function() {
        names.forEach(function(name) { window.removeEventListener(name, once, true); });
        setTimeout(function() { Module['_nt_web_gestured'](); }, 0);
    };
    names.forEach(function(name) { window.addEventListener(name, once, true); });
});
// clang-format on

// What the saved files look like now; a save writes a new file and renames it, an append
// grows a file, so any write changes the inode, the size or the time.
struct FileStamp {
    ino_t inode = 0;
    off_t size = -1;
    std::int64_t modified = 0;
    bool operator==(const FileStamp&) const = default;
};

FileStamp StampOf(const std::string& path) {
    struct stat info {};
    if (stat(path.c_str(), &info) != 0)
        return {};
    return {info.st_ino, info.st_size,
            static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec};
}

// What the page's storage state means to the player; empty while progress is kept.
std::string StorageProblem(int state) {
    switch (state) {
        case 1:
            return "this browser keeps no storage for the game";
        case 2:
            return "the browser blocks the game's storage (a private window or strict privacy "
                   "settings)";
        case 3:
            return "the browser's storage for the game is full";
        case 4:
            return "the browser refused to store it";
        default:
            return {};
    }
}

class WebLoop {
  public:
    explicit WebLoop(std::unique_ptr<IWebRun> run) : _run(std::move(run)) {
        const std::string folder = _run->Platform().DataFolder().string() + "/";
        _files = {folder + "preferences.json", folder + "analytics.jsonl"};
        _stamps = Stamps();
        SDL_AddEventWatch(&WebLoop::OnEvent, this);
        // The sounds and the levels' solutions come after the first frame.
        _run->Platform().Audio().AwaitFiles(true);
        _run->Platform().Resources().AwaitFolder("Solutions", true);
        OnStorageChanged();
    }

    static void Frame(void* self) { static_cast<WebLoop*>(self)->RunFrame(); }

    // The page's storage went missing, blocked, full or back: the game tells the player in its
    // next frame, which runs now.
    void OnStorageChanged() {
        _run->Platform().App().SetStorageProblem(StorageProblem(nt_web_storage_state()));
        Resume();
    }

    // The audio device opens once the page has had a gesture, without which it could not
    // sound, and what the first frame did not need (the sounds) is in: creating the audio
    // context and starting the music is the longest single step of a start (85 ms with the
    // CPU four times slower), which a page that is only looked at never pays.
    void OnLaterReady() {
        _laterReady = true;
        _run->Platform().Audio().AwaitFiles(false);
        OpenAudioWhenReady();
    }
    // Pictures drawn before their files arrived (the how-to-play card's) draw now.
    void OnPicturesReady() {
        _run->Platform().Renderer().LaterPicturesArrived();
        PushUserEvent(RedrawEventType());
    }
    // The hint and the par, which look for the solutions every tenth of a second while they
    // are awaited, find them at their next look (a frame already due; asking for one more
    // now would only draw the same picture once more).
    void OnSolutionsReady() { _run->Platform().Resources().AwaitFolder("Solutions", false); }
    void OnGesture() {
        _gestured = true;
        OpenAudioWhenReady();
    }

  private:
    void RunFrame() {
        SdlRenderer& renderer = _run->Platform().Renderer();
        // There is nothing to quit to in a page: a finished game simply stops drawing.
        if (!_ended && !_run->Game().RunFrame())
            _ended = true;
        // A frame not drawn for want of time is drawn again in the next animation frame (the
        // redraw is taken up there, so the next frame draws and tells anew).
        _drawAgain = renderer.LeftOutFirstDraws();
        if (_drawAgain)
            PushUserEvent(RedrawEventType());
        if (!_shown && renderer.FramesPresented() > 0) {
            _shown = true;
            // The first frame is drawn whole; after it, no frame spends more than a few
            // milliseconds on text and pictures it draws for the first time, so that a card
            // opening or the late pictures arriving never hold the page for long.
            renderer.LimitFirstDraws(FirstDrawsSeconds);
            nt_web_first_frame();
            // What the first frame did not need comes now: pictures, solutions, sounds.
            nt_web_fetch_later();
            nt_web_await_gesture();
        }
        _run->Platform().TickAudio();
        const auto stamps = Stamps();
        if (stamps != _stamps) {
            _stamps = stamps;
            nt_web_sync_storage();
        }
        Schedule();
    }

    // Frames back to back run from the browser's animation frames; otherwise the loop pauses
    // until an event or, when something is due at a moment (a routine's wait, the poll of a
    // playing sound), until a timer that runs that frame itself: most such frames draw
    // nothing, and when one starts an animation the animation frames take over again.
    void Schedule() {
        if (_timer != 0) {
            emscripten_clear_timeout(_timer);
            _timer = 0;
        }
        double due = _ended ? -1.0 : _run->Game().SecondsUntilDue();
        const double audioDue = _run->Platform().Audio().SecondsUntilDue();
        if (audioDue >= 0.0)
            due = due < 0.0 ? audioDue : std::min(due, audioDue);
        if (_drawAgain && !_ended)
            due = 0.0;
        if (due >= 0.0 && due <= FramePeriodSeconds) {
            Resume();
            return;
        }
        Pause();
        if (due > 0.0)
            _timer = emscripten_set_timeout(&WebLoop::OnTimer, std::ceil(due * 1000.0), this);
    }

    void Pause() {
        if (_paused)
            return;
        emscripten_pause_main_loop();
        _paused = true;
        nt_web_loop_running(0);
    }

    void Resume() {
        if (!_paused)
            return;
        _paused = false;
        nt_web_loop_running(1);
        emscripten_resume_main_loop();
    }

    // Any event pushed into SDL's queue (input, resize, a finished sound) wakes the loop; the
    // frame it runs replaces a pending timer. SDL also pushes a marker of its own each time a
    // frame polls the queue, which must not start the next frame.
    // A hidden tab runs no animation frames, so the sound learns of hiding and showing from a
    // task of its own (outside this watch, where the audio takes no decision).
    static int OnEvent(void* self, SDL_Event* event) {
        if (event->type != SDL_POLLSENTINEL)
            static_cast<WebLoop*>(self)->Resume();
        if (event->type == SDL_WINDOWEVENT)
            emscripten_async_call(&WebLoop::TickAudio, self, 0);
        return 1;
    }

    static void TickAudio(void* self) { static_cast<WebLoop*>(self)->_run->Platform().TickAudio(); }

    static void OnTimer(void* self) {
        auto& loop = *static_cast<WebLoop*>(self);
        loop._timer = 0;
        if (loop._paused)
            loop.RunFrame();
    }

    void OpenAudioWhenReady() {
        if (_laterReady && _gestured && !_audioOpened) {
            _audioOpened = true;
            _run->Platform().Audio().StartDevice();
        }
    }

    std::array<FileStamp, 2> Stamps() const { return {StampOf(_files[0]), StampOf(_files[1])}; }

    std::unique_ptr<IWebRun> _run;
    std::array<std::string, 2> _files;
    std::array<FileStamp, 2> _stamps;
    long _timer = 0;
    bool _paused = false;
    bool _ended = false;
    bool _shown = false;
    bool _drawAgain = false;
    bool _laterReady = false;
    bool _gestured = false;
    bool _audioOpened = false;
};

// The page's one loop, for the storage's calls from JavaScript.
WebLoop* TheLoop = nullptr;

}  // namespace

void StartWebLoop(std::unique_ptr<IWebRun> run) {
    // The loop lives as long as the page; nothing ever tears it down.
    auto* loop = new WebLoop(std::move(run));
    TheLoop = loop;
    emscripten_set_main_loop_arg(&WebLoop::Frame, loop, 0, 0);
}

}  // namespace nt

// Called by the storage copy when the browser refuses it, or takes one again.
extern "C" EMSCRIPTEN_KEEPALIVE void nt_web_storage_changed() {
    if (nt::TheLoop != nullptr)
        nt::TheLoop->OnStorageChanged();
}

// Called by the page when its back gesture went back over the entry it keeps while a card is
// open: the back key, as Escape or a phone's back button gives it, closes the card.
extern "C" EMSCRIPTEN_KEEPALIVE void nt_web_back() {
    for (const Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
        SDL_Event e{};
        e.type = type;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = SDLK_ESCAPE;
        e.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
        SDL_PushEvent(&e);
    }
}

// Called once the resources sent after the first frame are in, or could not be had.
extern "C" EMSCRIPTEN_KEEPALIVE void nt_web_later_ready() {
    if (nt::TheLoop != nullptr)
        nt::TheLoop->OnLaterReady();
}

// Called once the pictures sent after the first frame are in, or could not be had.
extern "C" EMSCRIPTEN_KEEPALIVE void nt_web_pictures_ready() {
    if (nt::TheLoop != nullptr)
        nt::TheLoop->OnPicturesReady();
}

// Called once the levels' solutions are in the resources, or could not be had.
extern "C" EMSCRIPTEN_KEEPALIVE void nt_web_solutions_ready() {
    if (nt::TheLoop != nullptr)
        nt::TheLoop->OnSolutionsReady();
}

// Called just after the page's first gesture.
extern "C" EMSCRIPTEN_KEEPALIVE void nt_web_gestured() {
    if (nt::TheLoop != nullptr)
        nt::TheLoop->OnGesture();
}
