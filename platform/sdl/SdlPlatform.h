// Desktop and browser: the whole SDL platform in one object: window, renderer, input, audio, clock,
// log, resources and the data folder, in the order they must start and stop.

#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "base/FolderResources.h"
#include "engine/platform/Platform.h"
#include "platform/sdl/DeviceAudio.h"
#include "platform/sdl/PictureLoader.h"
#include "platform/sdl/ResourceFolder.h"
#include "platform/sdl/SdlAppServices.h"
#include "platform/sdl/SdlClock.h"
#include "platform/sdl/SdlEventSource.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/sdl/StreamLog.h"
#include "platform/sdl/WorkerPool.h"

namespace nt {

struct SdlPlatformOptions {
    // Logical window size; the display-fitted default when absent.
    std::optional<Vector2> windowSize;
    // Folder of the saved progress; SDL's per-user folder for the game when absent.
    std::optional<std::filesystem::path> dataDir;
    // Folder of the resources; looked up (installed, then built) when absent.
    std::optional<std::filesystem::path> resourceDir;
    // Also append the log to this file when not empty.
    std::string logFile;
    // Informational log lines on stderr too, not only errors.
    bool verbose = false;
    // The window opens fullscreen.
    bool fullscreen = false;
};

// Owns every SDL-backed service of one run. Construction throws std::runtime_error with a
// clear message when the resource folder is missing or no window can be opened.
class SdlPlatform {
  public:
    // Finds the folders, starts SDL, opens the window and the audio device (the
    // device waits for FirstFramePresented(); in the browser for Audio().StartDevice()).
    explicit SdlPlatform(const SdlPlatformOptions& options);
    ~SdlPlatform();
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    // The bundle the engine is built from; `prefs` is the store of the saved progress (kept
    // outside so the platform does not depend on its file format).
    Platform Bundle(IKeyValueStore& prefs);

    StreamLog& Log() { return _log; }
    SdlClock& Clock() { return _clock; }
    SdlWindow& Window() { return _window; }
    SdlRenderer& Renderer() { return _renderer; }
    SdlEventSource& Events() { return _events; }
    DeviceAudio& Audio() { return _audio; }
    // The resource folder; a page has some of its files arrive while the game runs.
    FolderResources& Resources() { return _resources; }
    // On the loop after each frame: the sound device's decisions, the window's state included.
    void TickAudio();
    SdlAppServices& App() { return _app; }
    // Called once the first frame is on the screen: what the first frame does not need
    // (the sound device, the window's icon, the game controllers) starts now.
    void FirstFramePresented();
    // The folder of the saved progress; it exists.
    const std::filesystem::path& DataFolder() const { return _dataFolder; }

  private:
    StreamLog _log;
    FolderResources _resources;
    std::filesystem::path _dataFolder;
    SdlLibrary _library;
    SdlWindow _window;
    // The pictures decode on the workers while the scene is built. The workers start after
    // SDL and the window: a second thread makes the process pay for locks from then on (SDL's
    // start, reading the input method's files a character at a time, takes 4-5 ms longer).
    WorkerPool _workers;
    PictureLoader _pictures;
    SdlClock _clock;
    SdlAppServices _app;
    SdlEventSource _events;
    SdlRenderer _renderer;
    DeviceAudio _audio;
};

// `requested`, created when missing, or else the per-user data folder of the game
// ($XDG_DATA_HOME/NineTiles/ninetiles, by default ~/.local/share/NineTiles/ninetiles). Throws
// std::runtime_error when there is none. Needs no running SDL.
std::filesystem::path DataFolderFor(const std::optional<std::filesystem::path>& requested);

// The folder of the executable as SDL reports it; empty when unknown.
std::filesystem::path ExecutableFolder();

// Writes `message` to stderr as an error and, when `allowDialog` and a real display is in
// use, shows it in a message box (ignored when no box can be shown).
void ReportFatalError(const std::string& message, bool allowDialog);

}  // namespace nt
