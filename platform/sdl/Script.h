// Desktop: automation scripts: a list of timed input steps read from a text file.
//
//   wait SECONDS            pause before the next step
//   tap X Y                 a mouse click at window point (X, Y), origin top left
//   touch X Y               a finger tap there
//   drag X1 Y1 X2 Y2 SECS   a mouse drag from one point to the other over SECS
//   key NAME                a key press ("back", "escape", or any SDL key name), with
//                           modifiers held if named first: "ctrl+z", "shift+left"
//   pad connect             plug in a game controller (a virtual one; one at a time)
//   pad BUTTON              press a button of it (SDL's names: a, b, x, y, back, start,
//                           leftshoulder, rightshoulder, dpup, dpdown, dpleft, dpright)
//   stick X Y SECS          hold its left stick at (X, Y), each -1 to 1 with y up, for SECS
//   pad disconnect          unplug it (a pad BUTTON or stick line with none plugged in
//                           is refused with the script)
//   screenshot FILE.png     save the next drawn frame
//   quit                    close the game
// '#' starts a comment; blank lines are skipped. Durations, points and the file itself have
// limits (below), so no script can hold the game for days or fill its memory.

#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "base/ReadableText.h"
#include "base/Vector.h"

namespace nt {

// One line of a script.
struct ScriptCommand {
    enum class Kind { Wait, Tap, Touch, Drag, Key, Pad, Stick, Screenshot, Quit };
    Kind kind = Kind::Wait;
    // Window points: the target of tap and touch, the start of a drag; the stick's position.
    Vector2 from;
    // The end of a drag.
    Vector2 to;
    // The pause of wait, the duration of drag and stick.
    double seconds = 0.0;
    // The key (modifiers included), "connect", "disconnect" or the button, or the screenshot
    // file.
    std::string text;
};

inline constexpr std::size_t MaxScriptBytes = 4 << 20;
inline constexpr double MaxWaitSeconds = 3600.0;
inline constexpr double MaxDragSeconds = 60.0;
// Window points beyond this, either way, are on no screen.
inline constexpr double MaxScriptCoordinate = 100000.0;

// A malformed script; what() reads "NAME:LINE: problem", safe to print on a terminal.
class ScriptError : public std::runtime_error {
  public:
    ScriptError(const std::string& name, int line, const std::string& problem)
        : std::runtime_error(EscapedText(name + ":" + std::to_string(line) + ": " + problem)) {}
};

// A key with the modifiers held while it is pressed.
struct KeyChord {
    // "back", "escape" or an SDL key name.
    std::string key;
    bool ctrl = false;
    bool shift = false;
};
// Reads "ctrl+shift+z" and the like (modifier names in any case, in any order); none when the
// key is not known.
std::optional<KeyChord> ParseKeyChord(std::string_view text);

// Parses a whole script; `name` names it in errors. Throws ScriptError at the first bad line.
std::vector<ScriptCommand> ParseScript(std::string_view text, const std::string& name);
// Reads and parses the script file at `path`; throws ScriptError (line 0 when it cannot be
// read, is a folder or is larger than MaxScriptBytes).
std::vector<ScriptCommand> LoadScript(const std::string& path);

}  // namespace nt
