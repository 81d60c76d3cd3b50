#pragma once
// What a run of the game was asked for: the shell fills it from the command line, the scene
// reads it. Kept apart from the parser so the scene needs nothing of the shell.

#include <filesystem>
#include <optional>
#include <string>

#include "base/Vector.h"

namespace nt {

// What the player, or a test, asked for on the command line.
struct AppOptions {
    // --help, -h: print the usage and exit.
    bool help = false;
    // --version, -V: print "ninetiles <version>" and exit.
    bool version = false;
    // --verbose: informational log lines too, not only warnings and errors.
    bool verbose = false;
    // --fullscreen: start in fullscreen, whatever was remembered.
    bool fullscreen = false;
    // --data-dir DIR: where the saved progress lives.
    std::optional<std::filesystem::path> dataDir;
    // --size WxH: the window's logical size.
    std::optional<Vector2> size;
    // --script FILE: automation to play alongside the game.
    std::optional<std::filesystem::path> script;
    // --no-ads: run without advertisements.
    bool noAds = false;
    // Off with --no-help: the how-to-play card opens by itself on the very first start.
    bool firstStartHelp = true;
    // --resources DIR: the folder of the game's resources.
    std::optional<std::filesystem::path> resources;
    // --quit-after-first-frame: exit once the first frame is on screen (start-up timing).
    bool quitAfterFirstFrame = false;
    // --level CODE: play the generated level of a share code (the game says so when the code
    // opens nothing).
    std::optional<std::string> level;
};

}  // namespace nt
