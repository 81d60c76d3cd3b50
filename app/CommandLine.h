#pragma once
// The command line of the ninetiles executable.

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/base/Vector.h"

namespace nt {

// What the player (or a test) asked for on the command line.
struct AppOptions {
    // --help: print the usage and exit.
    bool help = false;
    // --version: print "ninetiles <version>" and exit.
    bool version = false;
    // --data-dir DIR: where the saved progress lives.
    std::optional<std::filesystem::path> dataDir;
    // --size WxH: the window's logical size.
    std::optional<Vector2> size;
    // --script FILE: automation to play alongside the game.
    std::optional<std::filesystem::path> script;
    // --no-ads: run without advertisements.
    bool noAds = false;
    // --resources DIR: the folder of the game's resources.
    std::optional<std::filesystem::path> resources;
    // --quit-after-first-frame: exit once the first frame is on screen (start-up timing).
    bool quitAfterFirstFrame = false;
};

// A command line that cannot be understood; what() says why.
class UsageError : public std::runtime_error {
  public:
    // Carries the reason shown above the usage text.
    using std::runtime_error::runtime_error;
};

// Parses the arguments after the program name; throws UsageError.
AppOptions ParseCommandLine(const std::vector<std::string>& arguments);
// Parses "WxH" (positive whole numbers, at most 16384); none when malformed.
std::optional<Vector2> ParseWindowSize(const std::string& text);
// The usage text printed by --help and after a bad option.
std::string UsageText();
// "ninetiles <version>".
std::string VersionText();

}  // namespace nt
