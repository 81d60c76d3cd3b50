// The ninetiles executable run as a player or a test script would run it, on the dummy drivers.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/sdl/RgbaImage.h"
#include "tests/sdl/SdlTestSupport.h"

namespace nt {
namespace {

// Runs the built programs as child processes through the shell and judges them by exit status,
// captured text and saved screenshots. Each test gets a fixture with its own scratch folder; Run
// starts a program there and waits for it, and RunScript puts a script in front of that call for
// the demo program. Tests of what is drawn let the script save pictures, then load them once the
// run has ended and compare pixels.
struct RunResult {
    int status = -1;
    std::string out;
    std::string err;
};

// Wraps a word in single quotes so the shell passes it on unchanged, control bytes and spaces
// included. A single quote cannot stand inside such quotes, so each one closes them, adds an
// escaped quote and opens them again: it's becomes 'it'\''s'.
std::string Quote(const std::string& word) {
    std::ostringstream quoted;
    quoted << '\'';
    for (const char c : word) {
        if (c == '\'') {
            quoted << "'\\''";
        } else {
            quoted << c;
        }
    }
    quoted << '\'';
    return quoted.str();
}

// A file that cannot be opened gives an empty string, the same as an empty file.
std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class Executable : public testing::Test {
  protected:
    Executable() : _folder("exe") { test::UseDummyDrivers(); }

    // Blocks until the program ends. Both output files are reused by the next Run of the same
    // test, so their text is copied into the result before returning.
    RunResult Run(const std::vector<std::string>& arguments,
                  const char* executable = NT_NINETILES_EXE) const {
        const auto out = _folder.Path() / "stdout.txt";
        const auto err = _folder.Path() / "stderr.txt";
        std::ostringstream command;
        command << Quote(executable);
        for (const auto& argument : arguments)
            command << ' ' << Quote(argument);
        command << " >" << Quote(out.string()) << " 2>" << Quote(err.string());
        const int raw = std::system(command.str().c_str());
        RunResult result;
        // The raw value packs more than the exit code, so it has to be unpacked. Exit codes run
        // from 0 to 255, so -1 cannot be mistaken for one.
        result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        result.out = ReadAll(out);
        result.err = ReadAll(err);
        return result;
    }

    // Runs the demo in a 360 x 640 window with `script` and returns its result.
    RunResult RunScript(const std::string& script) const {
        const auto file = _folder.Path() / "script.txt";
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the script before the program reads it.
        std::ofstream(file) << script;
        // The data folder has a fixed name, so several scripts run by one test share it.
        return Run({"--size", "360x640", "--data-dir", (_folder.Path() / "data").string(),
                    "--resources", NT_TEST_RESOURCE_DIR, "--script", file.string()},
                   NT_NINETILES_DEMO_EXE);
    }

    // Only builds a path and creates nothing, which is why it can also name folders that must not
    // exist.
    std::string Shot(const std::string& name) const { return (_folder.Path() / name).string(); }

    test::ScratchFolder _folder;
};

TEST_F(Executable, HelpVersionAndBadOptionsExitAsDocumented) {
    struct Case {
        std::vector<std::string> arguments;
        int status;
        std::string inOut;
        std::string inErr;
    };
    // An empty expected text is found at position 0 of any output, so it leaves that stream's
    // content open.
    const Case cases[] = {
        {{"--help"}, 0, "usage: ninetiles", ""},
        {{"--version"}, 0, std::string("ninetiles ") + NT_PROJECT_VERSION + "\n", ""},
        {{"--bogus"}, 2, "", "unknown option --bogus"},
        {{"--size", "12"}, 2, "", "--size wants WxH"},
        {{"--size", "0x10"}, 2, "", "--size wants WxH"},
        {{"--data-dir"}, 2, "", "option --data-dir needs a value"},
        {{"-h"}, 0, "usage: ninetiles", ""},
        {{"-V"}, 0, std::string("ninetiles ") + NT_PROJECT_VERSION + "\n", ""},
        {{"--size=12"}, 2, "", "--size wants WxH"},
        {{"--data-dir="}, 2, "", "option --data-dir needs a value"},
        {{"--no-ads=yes"}, 2, "", "option --no-ads takes no value"},
        {{"--help=me"}, 2, "", "option --help takes no value"},
        {{"-V=1"}, 2, "", "unknown option -V=1"},
        // What a command line holds comes back escaped and, when long, cut.
        {{"--\x1b]0;owned\x07"}, 2, "", "unknown option --\\x1b]0;owned\\x07"},
        {{"--size", "9x\x1b[2J"}, 2, "", "not 9x\\x1b[2J"},
        {{"--" + std::string(100000, 'x')}, 2, "", "unknown option --xxx"},
    };
    for (const Case& c : cases) {
        // Cut to 20 characters so that the argument of 100,002 characters does not flood a failure
        // message.
        SCOPED_TRACE(c.arguments.front().substr(0, 20));
        const RunResult run = Run(c.arguments);
        EXPECT_EQ(run.status, c.status) << run.err;
        EXPECT_NE(run.out.find(c.inOut), std::string::npos) << run.out;
        EXPECT_NE(run.err.find(c.inErr), std::string::npos) << run.err;
        if (c.status == 2) {
            EXPECT_NE(run.err.find("usage: ninetiles"), std::string::npos);
        }
        EXPECT_EQ(run.err.find('\x1b'), std::string::npos) << "a raw escape reached the terminal";
        // The limit covers the usage text as well, yet stays far below the longest argument.
        EXPECT_LT(run.err.size(), 2000u) << "the whole argument came back";
    }
}

TEST_F(Executable, MissingResourceFolderIsAClearFailure) {
    const std::string missing = Shot("no-such-folder");
    const RunResult run = Run({"--resources", missing, "--data-dir", Shot("data")});
    EXPECT_NE(run.status, 0);
    EXPECT_NE(run.err.find("resource folder not found"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find(missing), std::string::npos) << run.err;
    // A folder named with control bytes comes back escaped.
    const RunResult odd =
        Run({"--resources", Shot("no\x1b]0;owned\x07"), "--data-dir", Shot("data")});
    // The doubled backslashes look for the visible characters \x1b, while the next check looks for
    // the raw byte itself.
    EXPECT_NE(odd.err.find("no\\x1b]0;owned\\x07"), std::string::npos) << odd.err;
    EXPECT_EQ(odd.err.find('\x1b'), std::string::npos) << "a raw escape reached the terminal";
}

TEST_F(Executable, MalformedScriptStopsBeforeTheGameWithItsLineNumber) {
    // The first line is valid and the second gives tap one argument instead of two, so the
    // reported line number must be 2.
    const RunResult run = RunScript("wait 0.1\ntap 10\nquit\n");
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("script.txt:2: 'tap' takes 2 arguments"), std::string::npos) << run.err;
    EXPECT_FALSE(std::filesystem::exists(_folder.Path() / "data"));  // no window, no store
}

// A full disk: every write fails once the file is open. The script goes on to its end and the
// run reports the failure in its status.
TEST_F(Executable, AScreenshotThatCannotBeWrittenFailsTheRun) {
    const std::string full = Shot("full.png");
    // The link keeps a .png name while its target accepts the open and refuses every write.
    std::filesystem::create_symlink("/dev/full", full);
    const RunResult run = RunScript("screenshot " + full + "\nwait 0.1\nquit\n");
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_NE(run.err.find("cannot save the screenshot " + full), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("screenshot saved"), std::string::npos) << run.err;
}

TEST_F(Executable, ScriptedDragMovesTheSquareAndTapChangesTheLabel) {
    std::ostringstream script;
    script << "screenshot " << Shot("before.png") << "\n"
           << "drag 180 256 80 580 0.3\n"
           << "wait 0.1\n"
           << "tap 180 480\n"
           << "wait 0.1\n"
           << "screenshot " << Shot("after.png") << "\n"
           << "quit\n";
    const RunResult run = RunScript(script.str());
    ASSERT_EQ(run.status, 0) << run.err;
    const RgbaImage before = LoadImageFile(Shot("before.png"));
    const RgbaImage after = LoadImageFile(Shot("after.png"));
    // The window is 360 x 640 and so is the picture, so script coordinates can be used directly as
    // pixel positions below.
    ASSERT_EQ(before.width, 360);
    ASSERT_EQ(after.height, 640);
    // An exact match of the square's colour, with no tolerance for blending, so the probed points
    // have to lie well inside it.
    const auto isGreen = [](const RgbaImage& image, int x, int y) {
        const std::uint8_t* p = image.At(x, y);
        return p[0] == 90 && p[1] == 200 && p[2] == 120;
    };
    EXPECT_TRUE(isGreen(before, 180, 256));
    EXPECT_FALSE(isGreen(before, 80, 600));
    EXPECT_FALSE(isGreen(after, 180, 256));  // the square left its place ...
    EXPECT_TRUE(isGreen(after, 80, 600));    // ... for where the drag ended
    int changed = 0;                         // the label's text changed
    // The scanned area is 220 x 60 pixels centred on the tapped point (180, 480). Only the first
    // colour byte is compared, and more than 20 of the 13,200 pixels must differ.
    for (int y = 450; y < 510; ++y) {
        for (int x = 70; x < 290; ++x) {
            changed += before.At(x, y)[0] != after.At(x, y)[0] ? 1 : 0;
        }
    }
    EXPECT_GT(changed, 20);
}

TEST_F(Executable, TouchTapClicksOnceLikeAMouseClick) {
    const auto shotAfter = [&](const std::string& taps, const std::string& name) {
        std::ostringstream script;
        script << taps << "wait 0.1\nscreenshot " << Shot(name) << "\nquit\n";
        const RunResult run = RunScript(script.str());
        // An ASSERT can't be used here, because it returns without a value and this lambda returns
        // an image.
        EXPECT_EQ(run.status, 0) << run.err;
        return LoadImageFile(Shot(name));
    };
    const RgbaImage touched = shotAfter("touch 180 480\n", "touch.png");
    const RgbaImage clicked = shotAfter("tap 180 480\n", "tap.png");
    const RgbaImage twice = shotAfter("tap 180 480\nwait 0.1\ntap 180 480\n", "twice.png");
    // Two images that both came back empty would compare equal and prove nothing.
    ASSERT_FALSE(touched.pixels.empty());
    EXPECT_EQ(touched.pixels, clicked.pixels);  // "Tapped 1" both times
    // This third run shows that the picture does tell one click from two; without it the equality
    // above could hold for a label that never changes.
    EXPECT_NE(touched.pixels, twice.pixels);    // a double click would read "Tapped 2"
}

// No script is given, so the option alone has to end the program; otherwise Run would keep waiting
// for it.
TEST_F(Executable, QuitsAfterTheFirstFrameWhenAsked) {
    const RunResult run = Run({"--size", "100x100", "--data-dir", Shot("data"), "--resources",
                               NT_TEST_RESOURCE_DIR, "--quit-after-first-frame"});
    EXPECT_EQ(run.status, 0) << run.err;
}

}  // namespace
}  // namespace nt
