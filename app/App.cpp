#include "app/App.h"

#include <chrono>
#include <cstdio>
#include <exception>
#include <optional>

#include "engine/prefs/FileStore.h"
#include "engine/prefs/FolderLock.h"
#include "game/StoredKeys.h"
#include "platform/sdl/SdlPlatform.h"
#include "platform/sdl/SoundLibrary.h"
#include "platform/sdl/StreamLog.h"
#ifdef __EMSCRIPTEN__
#include "platform/sdl/WebLoop.h"
#else
#include "platform/sdl/DesktopLoop.h"
#include "platform/sdl/Script.h"
#endif

namespace nt {

namespace {

constexpr int ExitUsage = 2;
constexpr int ExitFailure = 1;

// What one run of the game owns, in the order it starts and the reverse of how it stops: the
// progress first, opened before any window, so that a second copy on the same folder stops
// before it shows anything; then the platform and the scene, by Start.
struct GameParts {
    GameParts(const std::filesystem::path& folder, bool verbose)
        : dataFolder(folder), storeLog(verbose), prefs(folder, storeLog) {}

    void Start(AppOptions options, const SceneBuilder& buildScene) {
        SdlPlatformOptions platformOptions{options.size, dataFolder, options.resources, {}};
        platformOptions.verbose = options.verbose;
        platformOptions.fullscreen =
            options.fullscreen || ReadStored(prefs, StoredKeys::Fullscreen);
        if (!options.verbose)
            SilenceSoundLibrary();
        platform.emplace(platformOptions);
        // The scene tells the player when progress stops being saved.
        platform->App().WatchStore(&prefs);
        // Whichever way it is switched (the keys, a settings card), the next run starts the
        // same.
        platform->App().OnFullscreenChanged.Add(
            [this](bool fullscreen) { WriteStored(prefs, StoredKeys::Fullscreen, fullscreen); });
        bundle.emplace(platform->Bundle(prefs));
        // The scene keeps its own files (analytics) beside the preferences.
        options.dataDir = dataFolder;
        game = buildScene(*bundle, options);
    }

    std::filesystem::path dataFolder;
    StreamLog storeLog;
    FileStore prefs;
    std::optional<SdlPlatform> platform;
    std::optional<Platform> bundle;
    std::unique_ptr<IFrameStep> game;
};

#ifdef __EMSCRIPTEN__
// The page calls the run's frames long after main() has returned, so the run lives on the
// heap, handed over to the browser's loop.
class WebRun : public IWebRun {
  public:
    explicit WebRun(std::unique_ptr<GameParts> parts) : _parts(std::move(parts)) {}

    IFrameStep& Game() override { return *_parts->game; }
    SdlPlatform& Platform() override { return *_parts->platform; }

  private:
    std::unique_ptr<GameParts> _parts;
};
#endif

}  // namespace

int RunApp(int argc, char** argv, const SceneBuilder& buildScene, bool& interactive) {
    AppOptions options;
    try {
        options = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const UsageError& bad) {
        std::fprintf(stderr, "ninetiles: %s\n%s", bad.what(), UsageText().c_str());
        return ExitUsage;
    }
    if (options.help) {
        std::fputs(UsageText().c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("%s\n", VersionText().c_str());
        return 0;
    }
    if (options.script || options.quitAfterFirstFrame)
        interactive = false;

#ifndef __EMSCRIPTEN__
    // A broken script fails before the game starts, not halfway through a test run.
    std::vector<ScriptCommand> script;
    if (options.script) {
        try {
            script = LoadScript(options.script->string());
        } catch (const ScriptError& bad) {
            std::fprintf(stderr, "ninetiles: %s\n", bad.what());
            return ExitUsage;
        }
    }
#endif

    auto run = std::make_unique<GameParts>(DataFolderFor(options.dataDir), options.verbose);
    if (run->prefs.FolderState() == FolderLock::State::HeldByAnother) {
        // Also in a dialog: started from a menu, a player would otherwise see nothing at all.
        ReportFatalError("another copy of Nine Tiles is already running on the data folder " +
                             run->dataFolder.string() + "; close it first, or pass --data-dir DIR",
                         interactive);
        return ExitFailure;
    }
    if (!run->prefs.ReadFailure().empty()) {
        // Not damage: the file may be another user's, or a disk's failing sector. Starting from
        // scratch would save over it, so the game leaves it as it is and stops.
        ReportFatalError(run->prefs.ReadFailure() +
                             "; Nine Tiles keeps its progress there and leaves it as it is: put a "
                             "readable regular file (or nothing) in its place, or pass --data-dir "
                             "DIR",
                         interactive);
        return ExitFailure;
    }
    run->Start(options, buildScene);

#ifdef __EMSCRIPTEN__
    // Scripts and start-up timing are desktop tools; the page plays the game and returns to
    // the browser, which then runs the frames.
    StartWebLoop(std::make_unique<WebRun>(std::move(run)));
    return 0;
#else
    SdlPlatform& platform = *run->platform;
    std::optional<ScriptPlayer> player;
    if (options.script)
        player.emplace(std::move(script), platform.Window(), platform.Renderer(), platform.Log());
    DesktopLoopOptions loop;
    loop.script = player ? &*player : nullptr;
    loop.quitAfterFirstFrame = options.quitAfterFirstFrame;
    const int status = RunDesktopLoop(*run->game, platform, loop);
    if (options.quitAfterFirstFrame) {
        // Wall-clock time of the first presented frame, for start-up measurements that must
        // not count the shutdown (closing the audio device alone can take tens of ms).
        const auto now = std::chrono::system_clock::now().time_since_epoch();
        std::printf("first-frame-unix-ns %lld\n",
                    static_cast<long long>(
                        std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
        std::fflush(stdout);
    }
    run->prefs.Flush();
    return status;
#endif
}

int RunMain(int argc, char** argv, const SceneBuilder& buildScene) {
    bool interactive = true;
    try {
        return RunApp(argc, argv, buildScene, interactive);
    } catch (const std::exception& failure) {
        ReportFatalError(failure.what(), interactive);
    } catch (...) {
        ReportFatalError("unknown failure", interactive);
    }
    return 1;
}

}  // namespace nt
