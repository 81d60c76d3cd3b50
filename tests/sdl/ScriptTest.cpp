#include "platform/sdl/Script.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>

#include "platform/sdl/ScriptPlayer.h"
#include "tests/support/ScratchFolder.h"

namespace nt {
namespace {

using Kind = ScriptCommand::Kind;

TEST(Script, ParsesEveryCommandWithCommentsAndBlankLines) {
    const auto commands = ParseScript(
        "# start\n"
        "\n"
        "wait 0.5\n"
        "tap 10 20   # the button\n"
        "touch 30.5 40\n"
        "drag 1 2 3 4 0.25\n"
        "key back\n"
        "screenshot out/shot.PNG\n"
        "\tquit\r\n",
        "s");
    ASSERT_EQ(commands.size(), 7u);
    EXPECT_EQ(commands[0].kind, Kind::Wait);
    EXPECT_DOUBLE_EQ(commands[0].seconds, 0.5);
    EXPECT_EQ(commands[1].kind, Kind::Tap);
    EXPECT_EQ(commands[1].from, (Vector2{10, 20}));
    EXPECT_EQ(commands[2].kind, Kind::Touch);
    EXPECT_EQ(commands[2].from, (Vector2{30.5f, 40}));
    EXPECT_EQ(commands[3].kind, Kind::Drag);
    EXPECT_EQ(commands[3].to, (Vector2{3, 4}));
    EXPECT_DOUBLE_EQ(commands[3].seconds, 0.25);
    EXPECT_EQ(commands[4].text, "back");
    EXPECT_EQ(commands[5].text, "out/shot.PNG");
    EXPECT_EQ(commands[6].kind, Kind::Quit);
}

TEST(Script, MalformedLinesAreRejectedWithTheirNumber) {
    struct Case {
        std::string line;
        std::string problem;
    };
    // The cases pair a line with the message after the name and number. A word is cut after 40
    // characters: "jump" and 100 p's come back as "jump", 36 p's and three dots. Control
    // characters are escaped, the two-byte \xc2\x9b among them, but a printable é stays as it is.
    // That literal is split in two because the 2 after \x9b would otherwise be read as another hex
    // digit.
    const Case cases[] = {
        {"jump 1 2", "unknown command 'jump'"},
        {"tap 1", "'tap' takes 2 arguments, got 1"},
        {"tap 1 2 3", "'tap' takes 2 arguments, got 3"},
        {"tap 1 two", "'two' is not a number"},
        {"tap 1 2x", "'2x' is not a number"},
        {"wait -1", "'-1' must not be negative"},
        {"wait nan", "'nan' is not a number"},
        {"drag 0 0 1 1 -2", "'-2' must not be negative"},
        {"key nosuchkey", "unknown key 'nosuchkey'"},
        {"screenshot shot.bmp", "a screenshot file must end in .png"},
        {"quit now", "'quit' takes 0 arguments, got 1"},
        // Limits that keep a script from holding the game for days or aiming past any screen.
        {"wait 3600.5", "'3600.5' is longer than a wait may last (3600 s)"},
        {"drag 0 0 1 1 4294967.296", "'4294967.296' is longer than a drag may last (60 s)"},
        {"tap 1e9 0", "'1e9' lies off any window (beyond 100000)"},
        {"drag 0 0 -200000 0 1", "'-200000' lies off any window (beyond 100000)"},
        // What the script holds reaches the terminal escaped, and a long word cut short.
        {"jump\x1b]0;pwned\x07", "unknown command 'jump\\x1b]0;pwned\\x07'"},
        {"tap 1 \xc2\x9b"
         "2J",
         "'\\xc2\\x9b2J' is not a number"},
        {"tap 1 é", "'é' is not a number"},
        {"jump" + std::string(100, 'p'), "unknown command 'jump" + std::string(36, 'p') + "...'"},
        // A controller's steps with none plugged in could only fail once the game had moved on.
        {"pad a", "'pad a' needs a controller: put 'pad connect' before it"},
        {"stick 0 1 0.1", "'stick' needs a controller: put 'pad connect' before it"},
    };
    for (const Case& c : cases) {
        // The bad line comes third, after a good line and a comment, so the 3 in the message shows
        // that comment lines are counted too. "tap 1" must give "demo.txt:3: 'tap' takes 2
        // arguments, got 1".
        const std::string text = std::string("wait 1\n# fine so far\n") + c.line + "\nquit\n";
        try {
            ParseScript(text, "demo.txt");
            // ADD_FAILURE lets the remaining cases run, where FAIL would leave the test.
            ADD_FAILURE() << "accepted: " << c.line;
        } catch (const ScriptError& error) {
            EXPECT_EQ(std::string(error.what()), "demo.txt:3: " + c.problem);
        }
    }
}

TEST(Script, ControllerLinesAndKeysWithModifiersAreParsed) {
    const auto commands = ParseScript(
        "pad connect\npad dpleft\nstick 0.5 -1 0.25\npad disconnect\nkey ctrl+shift+z\n", "s");
    ASSERT_EQ(commands.size(), 5u);
    EXPECT_EQ(commands[0].kind, Kind::Pad);
    EXPECT_EQ(commands[0].text, "connect");
    EXPECT_EQ(commands[1].text, "dpleft");
    EXPECT_EQ(commands[2].kind, Kind::Stick);
    // A stick's lean travels in from, the field that holds the position of a tap, and its duration
    // in seconds.
    EXPECT_EQ(commands[2].from, (Vector2{0.5f, -1.0f}));
    EXPECT_DOUBLE_EQ(commands[2].seconds, 0.25);
    EXPECT_EQ(commands[3].text, "disconnect");
    EXPECT_EQ(commands[4].kind, Kind::Key);
    EXPECT_EQ(commands[4].text, "ctrl+shift+z");

    // These lines have no "pad connect" before them, so this loop shows only that they are
    // refused; the messages are compared further down.
    for (const char* line :
         {"key ctrl+nosuchkey", "pad jump", "pad", "stick 1.5 0 1", "stick 0 0 -1"}) {
        EXPECT_THROW(ParseScript(line, "s"), ScriptError) << line;
    }
    try {
        ParseScript("pad connect\npad a\npad disconnect\nstick 0 1 0.1\n", "s");
        ADD_FAILURE() << "a lean after the controller was unplugged was accepted";
    } catch (const ScriptError& error) {
        EXPECT_STREQ(error.what(), "s:4: 'stick' needs a controller: put 'pad connect' before it");
    }
    // No controller is connected here, yet the message expected is about the button: the arguments
    // are judged before the connection. The same holds for the stick position below.
    try {
        ParseScript("pad jump", "s");
    } catch (const ScriptError& error) {
        EXPECT_STREQ(error.what(), "s:1: unknown controller button 'jump'");
    }
    try {
        ParseScript("stick -1.5 0 1", "s");
    } catch (const ScriptError& error) {
        EXPECT_STREQ(error.what(), "s:1: a stick position runs from -1 to 1");
    }
}

// The modifiers may come in either order, and the key keeps the case it was written in, so "Z" and
// "z" stay different texts. In "shift++" the first plus separates and the second is the key, while
// "ctrl+" has no key left and gives nothing.
TEST(KeyChord, ModifiersComeFirstInAnyCaseAndTheKeyLast) {
    struct Case {
        const char* text;
        std::optional<KeyChord> chord;
    };
    const Case cases[] = {
        {"z", KeyChord{"z", false, false}},
        {"ctrl+z", KeyChord{"z", true, false}},
        {"Shift+Left", KeyChord{"Left", false, true}},
        {"shift+ctrl+Z", KeyChord{"Z", true, true}},
        {"shift++", KeyChord{"+", false, true}},
        {"escape", KeyChord{"escape", false, false}},
        {"alt+z", std::nullopt},
        {"ctrl+", std::nullopt},
        {"ctrl+nosuchkey", std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<KeyChord> chord = ParseKeyChord(c.text);
        // An assertion, because the lines below read both optionals; the continue then skips the
        // cases where both are empty.
        ASSERT_EQ(chord.has_value(), c.chord.has_value()) << c.text;
        if (!chord)
            continue;
        EXPECT_EQ(chord->key, c.chord->key) << c.text;
        EXPECT_EQ(chord->ctrl, c.chord->ctrl) << c.text;
        EXPECT_EQ(chord->shift, c.chord->shift) << c.text;
    }
}

TEST(Script, UnreadableFileIsAnErrorAtLineZero) {
    try {
        LoadScript("/nonexistent/script.txt");
        FAIL() << "no error";
    } catch (const ScriptError& error) {
        // Finding the prefix at position 0 means the message starts with it. The reason that
        // follows is left open.
        EXPECT_EQ(std::string(error.what()).rfind("/nonexistent/script.txt:0: ", 0), 0u)
            << error.what();
    }
}

// A folder is no empty script, and a script beyond any sensible length is refused before it
// is read into memory.
TEST(Script, FoldersAndOversizedFilesAreRefused) {
    test::ScratchFolder folder("script");
    const auto big = folder.Path() / "big.txt";
    {
        // The block closes the stream, so the whole file is written out before LoadScript looks at
        // it.
        std::ofstream out(big, std::ios::binary);
        const std::string line = "wait 0\n";
        // Writes until the total first exceeds the limit. With the 4 MiB named in the message,
        // 4194304 bytes, that takes 599187 lines of 7 bytes, 4194309 in all. Each line is a valid
        // command, so only the size can be the reason for refusal.
        for (std::size_t written = 0; written <= MaxScriptBytes; written += line.size())
            out << line;
    }
    struct Case {
        std::string path;
        std::string problem;
    };
    const Case cases[] = {
        {folder.Path().string(), "is a folder, not a script"},
        {big.string(), "is larger than a script may be (4 MiB)"},
    };
    for (const Case& c : cases) {
        try {
            LoadScript(c.path);
            ADD_FAILURE() << "accepted: " << c.path;
        } catch (const ScriptError& error) {
            EXPECT_EQ(std::string(error.what()), c.path + ":0: " + c.problem);
        }
    }
}

// Waits produce no action of their own: 1 and 0.5 add up to the 1.5 seconds before the press. The
// tap becomes a press and a release, and quit follows the release with no delay, since the waits
// were used up by the press.
TEST(ExpandScript, TapHoldsThePressAcrossFramesAndWaitsAddUp) {
    const auto actions = ExpandScript(ParseScript("wait 1\nwait 0.5\ntap 5 6\nquit", "s"));
    ASSERT_EQ(actions.size(), 3u);
    EXPECT_EQ(actions[0].kind, ScriptAction::Kind::MouseDown);
    EXPECT_DOUBLE_EQ(actions[0].delay, 1.5);
    EXPECT_EQ(actions[1].kind, ScriptAction::Kind::MouseUp);
    EXPECT_DOUBLE_EQ(actions[1].delay, ScriptPressSeconds);
    EXPECT_EQ(actions[1].position, (Vector2{5, 6}));
    EXPECT_EQ(actions[2].kind, ScriptAction::Kind::Quit);
    EXPECT_DOUBLE_EQ(actions[2].delay, 0.0);
}

// Five commands give six actions: the wait goes into the delay of the press, while the button and
// the stick make two each. The second stick action comes 0.3 seconds after the first and puts the
// stick back at (0, 0).
TEST(ExpandScript, AControllerButtonIsHeldLikeAKeyAndTheStickReturnsToRest) {
    const auto actions = ExpandScript(
        ParseScript("pad connect\nwait 0.2\npad a\nstick 0.5 -1 0.3\npad disconnect", "s"));
    using Action = ScriptAction::Kind;
    ASSERT_EQ(actions.size(), 6u);
    EXPECT_EQ(actions[0].kind, Action::PadConnect);
    EXPECT_EQ(actions[1].kind, Action::PadButtonDown);
    EXPECT_DOUBLE_EQ(actions[1].delay, 0.2);
    EXPECT_EQ(actions[1].text, "a");
    EXPECT_EQ(actions[2].kind, Action::PadButtonUp);
    EXPECT_DOUBLE_EQ(actions[2].delay, ScriptPressSeconds);
    EXPECT_EQ(actions[3].kind, Action::PadStick);
    EXPECT_EQ(actions[3].position, (Vector2{0.5f, -1.0f}));
    EXPECT_EQ(actions[4].kind, Action::PadStick);
    EXPECT_DOUBLE_EQ(actions[4].delay, 0.3);
    EXPECT_EQ(actions[4].position, (Vector2{0.0f, 0.0f}));
    EXPECT_EQ(actions[5].kind, Action::PadDisconnect);
}

TEST(ExpandScript, DragSpreadsMotionOverItsDurationAndEndsOnTarget) {
    const auto actions = ExpandScript(ParseScript("drag 0 0 60 30 0.5", "s"));
    ASSERT_EQ(actions.size(), 32u);  // press, 30 moves at 60 Hz, release
    EXPECT_EQ(actions.front().kind, ScriptAction::Kind::MouseDown);
    double total = 0.0;
    // Leaves out the press at the front and the release at the back, so that only the moves are
    // summed.
    for (std::size_t i = 1; i + 1 < actions.size(); ++i) {
        EXPECT_EQ(actions[i].kind, ScriptAction::Kind::MouseMove);
        total += actions[i].delay;
    }
    // Compared with a tolerance because thirty delays of about 1/60 second need not add up to
    // exactly 0.5.
    EXPECT_NEAR(total, 0.5, 1e-9);
    // Index 0 is the press, so index 15 is the fifteenth of 30 moves: 15/30 of the way to (60, 30)
    // is (30, 15).
    EXPECT_EQ(actions[15].position, (Vector2{30, 15}));  // halfway at half time
    EXPECT_EQ(actions.back().kind, ScriptAction::Kind::MouseUp);
    EXPECT_EQ(actions.back().position, (Vector2{60, 30}));

    // A zero-length drag still moves once, so the pointer travels before the release.
    EXPECT_EQ(ExpandScript(ParseScript("drag 0 0 9 9 0", "s")).size(), 3u);
}

}  // namespace
}  // namespace nt
