#pragma once
// Running the real ninetiles executable as a player's machine would, on SDL's dummy drivers:
// a scratch data folder, scripted input, the saved files read back, and the screen points
// the gestures aim at, taken from the same scene built on the null platform.

#include <sys/types.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/Vector.h"
#include "platform/sdl/RgbaImage.h"
#include "tests/support/ScratchFolder.h"

namespace nt::test {

// How a run ended and what it printed.
struct RunResult {
    // -1 when the process did not exit by itself.
    int status = -1;
    // The signal that ended it, or 0.
    int signal = 0;
    // True when the run overstayed its time and was killed.
    bool timedOut = false;
    std::string out;
    std::string err;
};

// Starts `command` (program first) with its output going to files in `folder`; returns the
// process id. The dummy drivers are chosen unless the environment already chose.
pid_t StartProcess(const std::vector<std::string>& command, const std::filesystem::path& folder);
// Waits up to `timeoutSeconds` for the process started in `folder`, killing it after that.
RunResult FinishProcess(pid_t pid, const std::filesystem::path& folder, double timeoutSeconds);
// Waits up to `timeoutSeconds` for `path` to exist, the sign a script step (a screenshot) or
// the game (a file it writes) gives that a state is reached; false on the timeout or when the
// process `pid` ended first.
bool WaitForFile(const std::filesystem::path& path, pid_t pid, double timeoutSeconds);
RunResult RunProcess(const std::vector<std::string>& command, const std::filesystem::path& folder,
                     double timeoutSeconds = 60.0);

// The game as a user without root's rights runs it. As root (CI), where permission bits stop
// nobody: `nobody` through util-linux's setpriv, with the game and its resources copied into
// `folder`, since a build may lie where that user cannot reach (a clone under /root), and
// `folder` opened to it; otherwise the game as it is, run by the caller.
struct UnprivilegedGame {
    // The words of the command up to the program; its arguments follow.
    std::vector<std::string> command;
    std::string resources;
};
UnprivilegedGame AsUnprivilegedUser(const std::filesystem::path& folder);

// The whole content of a file ("" when it cannot be read).
std::string ReadText(const std::filesystem::path& path);
// Writes `text` to `path`, making its folder.
void WriteText(const std::filesystem::path& path, const std::string& text);
// The preferences file as JSON; a test failure (and null) when it does not parse.
nlohmann::json ReadJsonFile(const std::filesystem::path& path);
// Every line of a JSON-lines file, parsed; unparseable lines fail the test.
std::vector<nlohmann::json> ReadJsonLines(const std::filesystem::path& path);

// Window points (origin top left) of what the scripts tap, for a 720 × 1280 window.
struct ScreenPoints {
    // Centre of cell [row][column], row 0 at the bottom of the board.
    std::array<std::array<Vector2, 3>, 3> cells;
    // Distance between neighbouring cell centres.
    float pitch = 0.0f;
    // The level bar's buttons.
    Vector2 next;
    Vector2 previous;
    // The first in the bottom row.
    Vector2 hint;
    // The close button of an advertisement card.
    Vector2 close;
    // A point inside the card's panel clear of its words and its button.
    Vector2 panel;
    // A point of the bare background, clear of every picture.
    Vector2 background;
};
// Read once from the game's scene built on the null platform.
const ScreenPoints& Points();
inline constexpr int WindowWidth = 720;
inline constexpr int WindowHeight = 1280;

struct Rgb {
    int r = 0;
    int g = 0;
    int b = 0;
};
// The pixel at a window point, rounded to the nearest pixel.
Rgb PixelAt(const RgbaImage& image, Vector2 point);
// "r g b" for failure messages.
std::string Describe(Rgb pixel);

}  // namespace nt::test
