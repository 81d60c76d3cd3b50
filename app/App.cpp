#include "app/App.h"

#include <chrono>
#include <exception>
#include <iostream>
#include <optional>

#include "engine/prefs/FileStore.h"
#include "engine/prefs/FolderLock.h"
#include "platform/sdl/DesktopLoop.h"
#include "platform/sdl/Script.h"
#include "platform/sdl/SdlPlatform.h"
#include "platform/sdl/SoundLibrary.h"
#include "platform/sdl/StreamLog.h"

namespace nt {

namespace {

constexpr int ExitUsage = 2;
constexpr int ExitFailure = 1;
// The window's fullscreen state as the player last left it: 1 or 0.
constexpr const char* FullscreenKey = "fullscreen";

}  // namespace

int RunApp(int argc, char** argv, const SceneBuilder& buildScene, bool& interactive) {
    AppOptions options;
    try {
        options = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const UsageError& bad) {
        std::cerr << "ninetiles: " << bad.what() << "\n" << UsageText();
        return ExitUsage;
    }
    if (options.help) {
        std::cout << UsageText();
        return 0;
    }
    if (options.version) {
        std::cout << VersionText() << "\n";
        return 0;
    }
    if (options.script || options.quitAfterFirstFrame)
        interactive = false;

    // A broken script fails before the game starts, not halfway through a test run.
    std::vector<ScriptCommand> script;
    if (options.script) {
        try {
            script = LoadScript(options.script->string());
        } catch (const ScriptError& bad) {
            std::cerr << "ninetiles: " << bad.what() << "\n";
            return ExitUsage;
        }
    }

    // The progress is opened before any window: a second copy on the same folder stops here.
    const std::filesystem::path dataFolder = DataFolderFor(options.dataDir);
    StreamLog storeLog(options.verbose);
    FileStore prefs(dataFolder, storeLog);
    if (prefs.FolderState() == FolderLock::State::HeldByAnother) {
        // Also in a dialog: started from a menu, a player would otherwise see nothing at all.
        ReportFatalError("another copy of Nine Tiles is already running on the data folder " +
                             dataFolder.string() + "; close it first, or pass --data-dir DIR",
                         interactive);
        return ExitFailure;
    }

    SdlPlatformOptions platformOptions{options.size, dataFolder, options.resources, {}};
    platformOptions.verbose = options.verbose;
    platformOptions.fullscreen = options.fullscreen || prefs.GetInt(FullscreenKey, 0) == 1;
    if (!options.verbose)
        SilenceSoundLibrary();
    SdlPlatform platform(platformOptions);
    // Whichever way it is switched (the keys, a settings card), the next run starts the same.
    platform.App().OnFullscreenChanged.Add(
        [&prefs](bool fullscreen) { prefs.SetInt(FullscreenKey, fullscreen ? 1 : 0); });
    Platform bundle = platform.Bundle(prefs);
    // The scene keeps its own files (analytics) beside the preferences.
    options.dataDir = dataFolder;
    const std::unique_ptr<IFrameStep> game = buildScene(bundle, options);

    std::optional<ScriptPlayer> player;
    if (options.script)
        player.emplace(std::move(script), platform.Window(), platform.Renderer(), platform.Log());
    DesktopLoopOptions loop;
    loop.script = player ? &*player : nullptr;
    loop.quitAfterFirstFrame = options.quitAfterFirstFrame;
    const int status = RunDesktopLoop(*game, platform, loop);
    if (options.quitAfterFirstFrame) {
        // Wall-clock time of the first presented frame, for start-up measurements that must
        // not count the shutdown (closing the audio device alone can take tens of ms).
        const auto now = std::chrono::system_clock::now().time_since_epoch();
        std::cout << "first-frame-unix-ns "
                  << std::chrono::duration_cast<std::chrono::nanoseconds>(now).count() << std::endl;
    }
    prefs.Flush();
    return status;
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
