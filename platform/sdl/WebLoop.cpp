#include "platform/sdl/WebLoop.h"

#include <SDL.h>
#include <emscripten.h>
#include <sys/stat.h>

#include <array>
#include <cstdint>
#include <string>

namespace nt {

namespace {

// The browser paces animation callbacks to the display; a wait shorter than about one of them
// is not worth pausing for.
constexpr double FramePeriodSeconds = 1.0 / 60.0;

// Starts a copy of the data folder into IndexedDB. One copy runs at a time; a request during
// one runs once more when it ends, so the last state always lands. IndexedDB applies each copy
// in one transaction: a page closed halfway keeps the previous copy whole.
EM_JS(void, nt_web_sync_storage, (), {
    if (!Module.ntSyncStorage) {
        let running = false;
        let again = false;
        const run = function() {
            running = true;
            FS.syncfs(
                false, function(error) {
                    running = false;
                    if (error)
                        console.warn('progress not saved to the browser storage: ' + error);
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
        document.addEventListener(
            'visibilitychange', function() {
                if (document.visibilityState == = 'hidden')
                    Module.ntSyncStorage();
            });
        window.addEventListener(
            'pagehide', function() { Module.ntSyncStorage(); });
    }
    Module.ntSyncStorage();
});

EM_JS(void, nt_web_first_frame, (), {
    if (Module.onGameFirstFrame)
        Module.onGameFirstFrame();
});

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

class WebLoop {
  public:
    explicit WebLoop(std::unique_ptr<IWebRun> run) : _run(std::move(run)) {
        const std::string folder = _run->Platform().DataFolder().string() + "/";
        _files = {folder + "preferences.json", folder + "analytics.jsonl"};
        _stamps = Stamps();
        SDL_AddEventWatch(&WebLoop::OnEvent, this);
    }

    static void Frame(void* self) { static_cast<WebLoop*>(self)->RunFrame(); }

  private:
    void RunFrame() {
        // There is nothing to quit to in a page: a finished game simply stops drawing.
        if (!_ended && !_run->Game().RunFrame())
            _ended = true;
        if (!_shown && _run->Platform().Renderer().FramesPresented() > 0) {
            _shown = true;
            nt_web_first_frame();
        }
        const auto stamps = Stamps();
        if (stamps != _stamps) {
            _stamps = stamps;
            nt_web_sync_storage();
        }
        const double due = _ended ? -1.0 : _run->Game().SecondsUntilDue();
        if (due >= 0.0 && due <= FramePeriodSeconds)
            return;
        Pause();
        if (due > 0.0)
            emscripten_async_call(&WebLoop::OnTimer, this, static_cast<int>(due * 1000.0));
    }

    void Pause() {
        emscripten_pause_main_loop();
        _paused = true;
    }

    void Resume() {
        if (!_paused)
            return;
        _paused = false;
        emscripten_resume_main_loop();
    }

    // Any event pushed into SDL's queue (input, resize, a finished sound) wakes the loop.
    static int OnEvent(void* self, SDL_Event*) {
        static_cast<WebLoop*>(self)->Resume();
        return 1;
    }

    // A timer of an earlier pause may fire after the loop was woken and paused again: that
    // costs one frame that finds nothing due and pauses once more.
    static void OnTimer(void* self) { static_cast<WebLoop*>(self)->Resume(); }

    std::array<FileStamp, 2> Stamps() const { return {StampOf(_files[0]), StampOf(_files[1])}; }

    std::unique_ptr<IWebRun> _run;
    std::array<std::string, 2> _files;
    std::array<FileStamp, 2> _stamps;
    bool _paused = false;
    bool _ended = false;
    bool _shown = false;
};

}  // namespace

void StartWebLoop(std::unique_ptr<IWebRun> run) {
    // The loop lives as long as the page; nothing ever tears it down.
    auto* loop = new WebLoop(std::move(run));
    emscripten_set_main_loop_arg(&WebLoop::Frame, loop, 0, 0);
}

}  // namespace nt
