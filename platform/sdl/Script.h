#pragma once
// Automation scripts: a list of timed input steps read from a text file.
//
//   wait SECONDS            pause before the next step
//   tap X Y                 a mouse click at window point (X, Y), origin top left
//   touch X Y               a finger tap there
//   drag X1 Y1 X2 Y2 SECS   a mouse drag from one point to the other over SECS
//   key NAME                a key press ("back", "escape", or any SDL key name)
//   screenshot FILE.png     save the next drawn frame
//   quit                    close the game
// '#' starts a comment; blank lines are skipped.

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "base/Vector.h"

namespace nt {

// One line of a script.
struct ScriptCommand {
    enum class Kind { Wait, Tap, Touch, Drag, Key, Screenshot, Quit };
    Kind kind = Kind::Wait;
    // Window points: the target of tap and touch, the start of a drag.
    Vector2 from;
    // The end of a drag.
    Vector2 to;
    // The pause of wait, the duration of drag.
    double seconds = 0.0;
    // The key name or the screenshot file.
    std::string text;
};

// A malformed script; what() reads "NAME:LINE: problem".
class ScriptError : public std::runtime_error {
  public:
    ScriptError(const std::string& name, int line, const std::string& problem)
        : std::runtime_error(name + ":" + std::to_string(line) + ": " + problem) {}
};

// Parses a whole script; `name` names it in errors. Throws ScriptError at the first bad line.
std::vector<ScriptCommand> ParseScript(std::string_view text, const std::string& name);
// Reads and parses the script file at `path`; throws ScriptError (line 0 when unreadable).
std::vector<ScriptCommand> LoadScript(const std::string& path);

}  // namespace nt
