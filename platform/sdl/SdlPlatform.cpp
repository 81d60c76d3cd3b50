// Desktop and browser: the code of SdlPlatform.h.
#include "platform/sdl/SdlPlatform.h"

#include <SDL.h>

#include "platform/sdl/DesktopWindow.h"

#include "base/ReadableText.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#ifndef NT_BUILTIN_RESOURCE_DIR
#define NT_BUILTIN_RESOURCE_DIR ""
#endif

namespace nt {

namespace {

#ifdef __EMSCRIPTEN__
// The page shows the failure in place of the game (its loading cover) rather than in a dialog.
// clang-format off
EM_JS(void, nt_web_report_failure, (const char* message), {
    if (Module.onGameFailed)
        Module.onGameFailed(UTF8ToString(message));
});
// clang-format on
#endif

}  // namespace

std::filesystem::path DataFolderFor(const std::optional<std::filesystem::path>& requested) {
    if (requested) {
        std::error_code error;
        std::filesystem::create_directories(*requested, error);
        if (!std::filesystem::is_directory(*requested)) {
            throw std::runtime_error("cannot create the data folder " +
                                     QuotedText(requested->string(), 200) +
                                     (error ? ": " + error.message() : ""));
        }
        return *requested;
    }
    // The XDG base directory rules ignore an XDG_DATA_HOME that is empty or relative;
    // SDL takes it as it is and would put the progress in /NineTiles or under the current
    // folder.
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome != nullptr && !std::filesystem::path(dataHome).is_absolute()) {
        ::unsetenv("XDG_DATA_HOME");
        dataHome = nullptr;
    }
    // Without it SDL goes by HOME, and an empty or relative one would put the progress in
    // /.local or under whatever folder the game was started from.
    const char* home = std::getenv("HOME");
    if (dataHome == nullptr && (home == nullptr || !std::filesystem::path(home).is_absolute())) {
        const std::string problem =
            home == nullptr || *home == '\0'
                ? std::string("HOME is not set")
                : "HOME is not an absolute folder (" + QuotedText(home) + ")";
        throw std::runtime_error(problem +
                                 "; pass --data-dir DIR or set XDG_DATA_HOME to keep the progress");
    }
    char* pref = SDL_GetPrefPath("NineTiles", "ninetiles");
    if (pref == nullptr) {
        throw std::runtime_error(std::string("no folder for the saved progress: ") +
                                 SDL_GetError() + " (pass --data-dir DIR)");
    }
    std::filesystem::path folder(pref);
    SDL_free(pref);
    return folder;
}

std::filesystem::path ExecutableFolder() {
    char* base = SDL_GetBasePath();
    if (base == nullptr)
        return {};
    std::filesystem::path folder(base);
    SDL_free(base);
    return folder;
}

SdlPlatform::SdlPlatform(const SdlPlatformOptions& options)
    : _log(options.logFile.empty() ? StreamLog(options.verbose)
                                   : StreamLog(options.verbose, options.logFile)),
      _resources(
          FindResourceFolder(options.resourceDir, ExecutableFolder(), NT_BUILTIN_RESOURCE_DIR)),
      _dataFolder(DataFolderFor(options.dataDir)),
      _library(),
      _window(WindowOptions{options.windowSize, "Nine Tiles", options.fullscreen}, _log),
      _workers(WorkerPool::SpareCores(4)),
      _pictures(_resources, _workers, PicturesIn(_resources.Root().string(), "art")),
      _app(_log, &_window),
      _events(_window, _app),
      _renderer(_window, _resources, _log, &_pictures, &_workers),
      // The sound device waits for the first frame: opening it is the longest single step
      // before it (in the browser, the page's AudioContext, which cannot sound before the
      // player's first gesture anyway).
      _audio(_resources, _log, false) {}

void SdlPlatform::TickAudio() {
    const Uint32 flags = SDL_GetWindowFlags(_window.Handle());
    _audio.Tick((flags & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) != 0);
}

void SdlPlatform::FirstFramePresented() {
#ifndef __EMSCRIPTEN__
    // The controllers start before the audio device: SDL keeps its hints in a list without a
    // lock, which starting the controllers adds to and every new audio thread reads as it
    // starts. Later reopenings of the device meet no such writer.
    _events.StartControllers();
    _audio.StartDevice();
    // A page has no window of its own to decorate: the page's icons and the browser's own
    // frame stand for it. The icon is a picture to decode, so it waits for the first frame.
    DecorateWindow(_window, _resources, _log);
#endif
}

SdlPlatform::~SdlPlatform() = default;

Platform SdlPlatform::Bundle(IKeyValueStore& prefs) {
    return Platform{_clock, _events, _renderer, _audio, _resources, prefs, _log, _app};
}

void ReportFatalError(const std::string& message, bool allowDialog) {
    std::fprintf(stderr, "error: %s\n", message.c_str());
#ifdef __EMSCRIPTEN__
    if (allowDialog)
        nt_web_report_failure(message.c_str());
#else
    const char* driver = SDL_getenv("SDL_VIDEODRIVER");
    const bool headless = driver != nullptr && std::strcmp(driver, "dummy") == 0;
    if (allowDialog && !headless) {
        // Fails quietly when there is no display at all; stderr already has the message.
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Nine Tiles", message.c_str(), nullptr);
    }
#endif
}

}  // namespace nt
