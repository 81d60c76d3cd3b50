#include "app/App.h"

#include <chrono>
#include <exception>
#include <iostream>
#include <optional>

#include "engine/prefs/FileStore.h"
#include "platform/sdl/DesktopLoop.h"
#include "platform/sdl/Script.h"
#include "platform/sdl/SdlPlatform.h"

namespace nt {

namespace {

constexpr int ExitUsage = 2;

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

    SdlPlatform platform(SdlPlatformOptions{options.size, options.dataDir, options.resources, {}});
    FileStore prefs(platform.DataFolder(), platform.Log());
    Platform bundle = platform.Bundle(prefs);
    // The scene keeps its own files (analytics) beside the preferences.
    options.dataDir = platform.DataFolder();
    const std::unique_ptr<IFrameStep> game = buildScene(bundle, options);

    std::optional<ScriptPlayer> player;
    if (options.script)
        player.emplace(script, platform.Window(), platform.Renderer(), platform.Log());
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
