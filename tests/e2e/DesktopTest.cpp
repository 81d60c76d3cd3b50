// The game as a program on a Linux desktop: its command line, a quiet terminal, where it keeps
// the progress, one copy per data folder, and a plain failure where there is no display.

#include <signal.h>

#include <chrono>
#include <cstdlib>

#include "platform/sdl/Script.h"
#include "tests/e2e/GameFixture.h"

namespace nt::test {
namespace {

// The lines of a text, without the empty one after the last newline.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

class Desktop : public GameFixture {
  protected:
    // `environment` ("NAME=value" sets, "-NAME" unsets) then the game with `arguments`, in
    // the test's folder.
    RunResult RunWith(const std::vector<std::string>& environment,
                      const std::vector<std::string>& arguments,
                      double timeoutSeconds = 30.0) const {
        std::vector<std::string> command = {"/usr/bin/env", "-C", _folder.Path().string()};
        for (const std::string& variable : environment) {
            if (variable.starts_with("-"))
                command.insert(command.begin() + 1, {"-u", variable.substr(1)});
            else
                command.push_back(variable);
        }
        command.push_back(NT_NINETILES_EXE);
        command.push_back("--no-help");  // the first start's card would catch the gestures
        command.insert(command.end(), arguments.begin(), arguments.end());
        return RunProcess(command, _folder.Path(), timeoutSeconds);
    }

    std::string WriteScript(const Script& script, const std::string& name = "script.txt") const {
        const auto file = _folder.Path() / name;
        WriteText(file, script.Text());
        return file.string();
    }
};

TEST_F(Desktop, OptionsTakeTheirValuesAfterAnEqualsSign) {
    const std::string script = WriteScript(Script().Wait(0.2).Screenshot(Shot("shot.png")).Quit());
    const RunResult run =
        RunWith({}, {"--size=360x640", "--data-dir=" + Data().string(),
                     "--resources=" + ResourceDir(), "--script=" + script, "--no-ads"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(LoadImageFile(Shot("shot.png").string()).width, 360);
    EXPECT_TRUE(std::filesystem::is_directory(Data()));
}

// A player's terminal shows what went wrong and nothing else; --verbose shows the rest.
TEST_F(Desktop, TheTerminalStaysQuietUnlessAskedToBeVerbose) {
    Script script;
    script.Wait(0.5).Tap(Cell(4)).Wait(0.3).Quit();
    const RunResult quiet = RunGame(script, true);
    ASSERT_EQ(quiet.status, 0) << quiet.err;
    EXPECT_EQ(quiet.err, "");
    const RunResult verbose = RunGame(script, true, {"--verbose"});
    ASSERT_EQ(verbose.status, 0) << verbose.err;
    EXPECT_NE(verbose.err.find("Initializing mobile ads"), std::string::npos) << verbose.err;
}

// A sound device that cannot be opened costs one line, not the sound library's screenful.
TEST_F(Desktop, NoSoundDeviceIsOneLineSayingTheGamePlaysSilently) {
    const std::string script = WriteScript(Script().Wait(0.2).Quit());
    const RunResult run = RunWith({"SDL_AUDIODRIVER=alsa", "AUDIODEV=nt-no-such-device"},
                                  {"--size", "360x640", "--data-dir", Data().string(),
                                   "--resources", ResourceDir(), "--no-ads", "--script", script});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> lines = Lines(run.err);
    ASSERT_EQ(lines.size(), 1U) << run.err;
    EXPECT_NE(lines[0].find("plays silently"), std::string::npos) << run.err;
}

// The XDG base directory rules treat an empty XDG_DATA_HOME as unset; taken literally it
// would put the progress in /NineTiles.
TEST_F(Desktop, AnEmptyDataHomeMeansTheDefaultUnderHome) {
    const auto home = _folder.Path() / "home";
    std::filesystem::create_directories(home);
    const std::string script =
        WriteScript(Script().Wait(0.3).Drag(Cell(0), Cell(8), 0.2).Wait(0.3).Quit());
    const RunResult run = RunWith(
        {"HOME=" + home.string(), "XDG_DATA_HOME="},
        {"--size", "720x1280", "--resources", ResourceDir(), "--no-ads", "--script", script});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(std::filesystem::exists(home / ".local/share/NineTiles/ninetiles/preferences.json"))
        << run.err;
}

// Without a display SDL would fall back to drawing nowhere, and the game would run unseen until
// killed. Choosing that driver on purpose still works.
TEST_F(Desktop, NoDisplayIsOneClearLineAndStatusOne) {
    // In the sanitizer build Xlib, EGL and D-Bus keep allocations to the end of the process,
    // which the leak checker would blame on the game; leaks are checked on the dummy drivers.
    const char* sanitizer = std::getenv("ASAN_OPTIONS");
    const std::string noLeakCheck = std::string("ASAN_OPTIONS=") +
                                    (sanitizer != nullptr ? sanitizer + std::string(":") : "") +
                                    "detect_leaks=0";
    const std::vector<std::vector<std::string>> environments = {
        {"-DISPLAY", "-WAYLAND_DISPLAY", "-SDL_VIDEODRIVER"},
        {"DISPLAY=:65000", "-WAYLAND_DISPLAY", "-SDL_VIDEODRIVER", noLeakCheck},
    };
    for (const auto& environment : environments) {
        SCOPED_TRACE(environment[0]);
        const RunResult run = RunWith(
            environment, {"--data-dir", Data().string(), "--resources", ResourceDir(), "--no-ads"},
            10.0);
        ASSERT_FALSE(run.timedOut) << "the game ran without a display";
        EXPECT_EQ(run.status, 1);
        const std::vector<std::string> lines = Lines(run.err);
        ASSERT_EQ(lines.size(), 1U) << run.err;
        EXPECT_NE(lines[0].find("display"), std::string::npos) << run.err;
    }
    const std::string script = WriteScript(Script().Wait(0.1).Quit());
    const RunResult chosen =
        RunWith({"-DISPLAY", "-WAYLAND_DISPLAY", "SDL_VIDEODRIVER=offscreen", noLeakCheck},
                {"--data-dir", Data().string(), "--resources", ResourceDir(), "--no-ads",
                 "--script", script});
    EXPECT_EQ(chosen.status, 0) << chosen.err;
}

// Two copies on one folder would each write their own stale progress over the other's. The
// second one stops before it opens a window, and leaves the first one's files alone.
TEST_F(Desktop, ASecondCopyOnTheSameDataFolderStopsAndTouchesNothing) {
    const auto ready = Shot("ready.png");
    std::filesystem::create_directories(_folder.Path() / "first");
    const std::string first =
        WriteScript(Script().Screenshot(ready).Wait(30.0).Quit(), "first.txt");
    const pid_t owner =
        StartProcess({NT_NINETILES_EXE, "--no-help", "--size", "360x640", "--data-dir",
                      Data().string(), "--resources", ResourceDir(), "--no-ads", "--script", first},
                     _folder.Path() / "first");
    ASSERT_TRUE(WaitForFile(ready, owner, 120.0)) << "the first copy did not start";
    // What the first copy could be writing at this very moment.
    const auto writing = Data() / "preferences.json.tmp-1";
    WriteText(writing, "{\"lastUnlockedLevel\": 9");

    const std::string second = WriteScript(Script().Wait(0.2).Quit(), "second.txt");
    const RunResult run = RunWith({},
                                  {"--size", "360x640", "--data-dir", Data().string(),
                                   "--resources", ResourceDir(), "--no-ads", "--script", second},
                                  20.0);
    ::kill(owner, SIGTERM);
    FinishProcess(owner, _folder.Path() / "first", 20.0);
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_NE(run.err.find("another copy"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find(Data().string()), std::string::npos) << run.err;
    EXPECT_TRUE(std::filesystem::exists(writing));
}

// A script the game could never finish, or that is no script at all, stops the run before it
// starts, with an error a terminal can show.
TEST_F(Desktop, ImpossibleScriptsAreRefusedAtOnce) {
    const auto folder = _folder.Path() / "a-folder";
    std::filesystem::create_directories(folder);
    const auto script = [&](const std::string& name, const std::string& text) {
        WriteText(_folder.Path() / name, text);
        return (_folder.Path() / name).string();
    };
    const struct {
        std::string path;
        std::string error;
    } cases[] = {
        {script("drag.txt", "drag 10 10 20 20 4294967.296\nquit\n"),
         "drag.txt:1: '4294967.296' is longer than a drag may last (60 s)"},
        {script("huge.txt", std::string(MaxScriptBytes + 1, '\n')),
         "huge.txt:0: is larger than a script may be (4 MiB)"},
        {folder.string(), "a-folder:0: is a folder, not a script"},
        {script("escape.txt", "wait 0.1\n\x1b[2J\x1b]0;owned\x07\n"),
         "escape.txt:2: unknown command '\\x1b[2J\\x1b]0;owned\\x07'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        const RunResult run = RunWith({},
                                      {"--data-dir", Data().string(), "--resources", ResourceDir(),
                                       "--no-ads", "--script", c.path},
                                      20.0);
        ASSERT_FALSE(run.timedOut);
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err.find(c.error), std::string::npos) << run.err;
        EXPECT_EQ(run.err.find('\x1b'), std::string::npos) << "a raw escape reached the terminal";
    }
}

// SIGTERM (a logout, a service manager, kill) ends the game at once, whatever the script is
// doing, and the progress is saved as on any quit.
TEST_F(Desktop, SigtermStopsTheGameAtOnceEvenWithinAScript) {
    // A drag of a minute, a wait of an hour, and a script as large as allowed of minute-long
    // drags, which nothing may expand in advance.
    for (const int ending : {0, 1, 2}) {
        SCOPED_TRACE(ending);
        // The screenshot after the first swap says the game is running its script with a
        // move made and saved; the signal comes after it, however slow the start.
        const auto playing = Shot("playing-" + std::to_string(ending) + ".png");
        Script script;
        script.Wait(0.3).Drag(Cell(0), Cell(8), 0.2).Wait(0.1).Screenshot(playing).Wait(0.3);
        if (ending == 0)
            script.Drag(Cell(1), Cell(7), 60.0);
        if (ending == 1)
            script.Wait(3600.0);
        std::string text = script.Text();
        const std::string drag = "drag 100 100 600 600 60\n";
        while (ending == 2 && text.size() + drag.size() <= MaxScriptBytes)
            text += drag;
        std::filesystem::remove_all(Data());
        const std::string file = (_folder.Path() / "script.txt").string();
        WriteText(file, text);
        const pid_t pid = StartProcess(
            {NT_NINETILES_EXE, "--no-help", "--size", "720x1280", "--data-dir", Data().string(),
             "--resources", ResourceDir(), "--no-ads", "--script", file},
            _folder.Path());
        ASSERT_TRUE(WaitForFile(playing, pid, 120.0))
            << "no first move: " << FinishProcess(pid, _folder.Path(), 10.0).err;
        const auto sent = std::chrono::steady_clock::now();
        ::kill(pid, SIGTERM);
        const RunResult run = FinishProcess(pid, _folder.Path(), 10.0);
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - sent).count();
        ASSERT_FALSE(run.timedOut) << "still running 10 s after SIGTERM";
        EXPECT_EQ(run.signal, 0) << "killed by the signal instead of quitting";
        EXPECT_LT(seconds, 5.0);
        EXPECT_TRUE(std::filesystem::exists(Prefs())) << run.err;
    }
}

// Occurrences of `part` in `text`.
std::size_t CountOf(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// A window larger than anything could show is made smaller, with one line that says so and
// why: without a screen a window is only memory, and 16383 x 16383 took 1.3 GB for a frame.
TEST_F(Desktop, AWindowTooLargeToShowIsMadeSmallerWithOneLine) {
    const RunResult run = RunGame(Script().Wait(0.2).Screenshot(Shot("shot.png")).Quit(), false,
                                  {"--size", "16000x2000"});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> lines = Lines(run.err);
    ASSERT_EQ(lines.size(), 1U) << run.err;
    EXPECT_NE(lines[0].find("--size 16000x2000 is larger than a window without a screen may be "
                            "(4096x4096); the window opens at 4096x512"),
              std::string::npos)
        << run.err;
    const RgbaImage shot = LoadImageFile(Shot("shot.png").string());
    EXPECT_EQ(shot.width, 4096);
    EXPECT_EQ(shot.height, 512);
}

// A controller's step with none plugged in is a mistake of the script: said once, before any
// window, and the run ends there rather than playing out the hour that follows.
TEST_F(Desktop, AControllerStepBeforeTheControllerIsPluggedInEndsTheRunAtOnce) {
    for (const std::string step : {"pad a", "stick 1 0 0.5"}) {
        SCOPED_TRACE(step);
        const std::string script = WriteScript(Script().Wait(0.2));
        WriteText(script, ReadText(script) + step + "\nwait 3600\nquit\n");
        const RunResult run = RunWith({},
                                      {"--data-dir", Data().string(), "--resources", ResourceDir(),
                                       "--no-ads", "--script", script},
                                      30.0);
        ASSERT_FALSE(run.timedOut);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(CountOf(run.err, "needs a controller: put 'pad connect' before it"), 1U)
            << run.err;
        EXPECT_NE(run.err.find("script.txt:2:"), std::string::npos) << run.err;
        EXPECT_FALSE(std::filesystem::exists(Data())) << "the game started";
    }
}

// A share code on the command line that opens nothing is said in one line a terminal can show
// whatever the code holds: escaped, and a long one cut with its length.
TEST_F(Desktop, ALevelCodeThatOpensNothingIsSaidEscapedAndCut) {
    const struct {
        std::string code;
        std::string said;
    } cases[] = {
        {"E\x1b]0;owned\x07", "\"E\\x1b]0;owned\\x07\" opens no level"},
        {std::string(100000, 'E'), "\u2026\" (100000 bytes) opens no level"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.said);
        const RunResult run = RunGame(Script().Wait(0.3).Quit(), false, {"--level", c.code});
        ASSERT_EQ(run.status, 0) << run.err;
        const std::vector<std::string> lines = Lines(run.err);
        ASSERT_EQ(lines.size(), 1U) << run.err.substr(0, 400);
        EXPECT_NE(lines[0].find(c.said), std::string::npos) << lines[0].substr(0, 400);
        EXPECT_LT(lines[0].size(), 200U);
        EXPECT_EQ(run.err.find('\x1b'), std::string::npos) << "a raw escape reached the terminal";
    }
}

// With nowhere to keep the progress the game says what to do instead, in one line, before it
// makes any folder: an empty HOME would have put it in /.local, a relative one under the
// folder the game was started from.
TEST_F(Desktop, NoFolderForTheProgressSaysWhatToDo) {
    const struct {
        std::vector<std::string> environment;
        std::vector<std::string> arguments;
        int status;
        std::string said;
    } cases[] = {
        {{"HOME=", "-XDG_DATA_HOME"},
         {},
         1,
         "HOME is not set; pass --data-dir DIR or set XDG_DATA_HOME"},
        {{"-HOME", "-XDG_DATA_HOME"},
         {},
         1,
         "HOME is not set; pass --data-dir DIR or set XDG_DATA_HOME"},
        {{"HOME=home", "XDG_DATA_HOME=data"},
         {},
         1,
         "HOME is not an absolute folder (\"home\"); pass --data-dir DIR or set XDG_DATA_HOME"},
        {{}, {"--data-dir", ""}, 2, "--data-dir needs a folder"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.said);
        std::vector<std::string> arguments = {"--resources", ResourceDir(), "--no-ads",
                                              "--quit-after-first-frame"};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        const RunResult run = RunWith(c.environment, arguments);
        ASSERT_FALSE(run.timedOut);
        EXPECT_EQ(run.status, c.status);
        EXPECT_NE(Lines(run.err).at(0).find(c.said), std::string::npos) << run.err;
        if (c.status == 1) {
            EXPECT_EQ(Lines(run.err).size(), 1U) << run.err;
        }
        for (const char* made : {"home", "data", ".local", "NineTiles"})
            EXPECT_FALSE(std::filesystem::exists(_folder.Path() / made)) << made;
    }
}

// A preferences file edited by hand: each value the game could not have written is said in a
// line of its own when it is dropped, and the next start has nothing more to say.
TEST_F(Desktop, EachStoredValueTheGameDropsIsSaidOnce) {
    WriteText(Prefs(), R"({"endless": 5.5, "dailyBoardChanges": -4, "boardChanges": [1]})");
    Script script;
    script.Wait(0.2).Quit();
    const RunResult run = RunGame(script);
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> lines = Lines(run.err);
    EXPECT_EQ(lines.size(), 3U) << run.err;
    for (const char* said : {"endless level number (a value of another kind)",
                             "\"dailyBoardChanges\" (the number -4)", "\"boardChanges\" (a value"})
        EXPECT_NE(run.err.find(said), std::string::npos) << said << " in " << run.err;
    const nlohmann::json prefs = ReadJsonFile(Prefs());
    EXPECT_EQ(prefs.value("endless", 0), 1) << prefs.dump();
    EXPECT_EQ(prefs.value("dailyBoardChanges", -1), 0) << prefs.dump();
    const RunResult next = RunGame(script);
    ASSERT_EQ(next.status, 0) << next.err;
    EXPECT_EQ(next.err, "");
}

}  // namespace
}  // namespace nt::test
