// The game as a program on a Linux desktop: its command line, a quiet terminal, where it keeps
// the progress, one copy per data folder, and a plain failure where there is no display.

#include <signal.h>

#include <chrono>
#include <thread>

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
    // `environment` ("NAME=value" sets, "-NAME" unsets) then the game with `arguments`.
    RunResult RunWith(const std::vector<std::string>& environment,
                      const std::vector<std::string>& arguments,
                      double timeoutSeconds = 30.0) const {
        std::vector<std::string> command = {"/usr/bin/env"};
        for (const std::string& variable : environment) {
            if (variable.starts_with("-"))
                command.insert(command.begin() + 1, {"-u", variable.substr(1)});
            else
                command.push_back(variable);
        }
        command.push_back(NT_NINETILES_EXE);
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

// The base directory specification treats an empty XDG_DATA_HOME as unset; taken literally it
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
    const std::vector<std::vector<std::string>> environments = {
        {"-DISPLAY", "-WAYLAND_DISPLAY", "-SDL_VIDEODRIVER"},
        {"DISPLAY=:65000", "-WAYLAND_DISPLAY", "-SDL_VIDEODRIVER"},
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
    const RunResult chosen = RunWith({"-DISPLAY", "-WAYLAND_DISPLAY", "SDL_VIDEODRIVER=offscreen"},
                                     {"--data-dir", Data().string(), "--resources", ResourceDir(),
                                      "--no-ads", "--script", script});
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
        StartProcess({NT_NINETILES_EXE, "--size", "360x640", "--data-dir", Data().string(),
                      "--resources", ResourceDir(), "--no-ads", "--script", first},
                     _folder.Path() / "first");
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!std::filesystem::exists(ready) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_TRUE(std::filesystem::exists(ready)) << "the first copy did not start";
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

}  // namespace
}  // namespace nt::test
