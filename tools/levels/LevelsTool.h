#pragma once
// ninetiles-levels: the levels of the game as text, for designers, tests and anyone curious.
//   ninetiles-levels show LEVEL       the level's code, rules, solution count and grade
//   ninetiles-levels par LEVEL TILES  the fewest moves from the board TILES to a solution
//   ninetiles-levels redraws          the table of days and endless numbers drawn again
// LEVEL is catalogue:N (1-48), seed:E:N, seed:M:N or seed:H:N (a difficulty and a seed),
// daily:YYYY-MM-DD or a share code; TILES a board in the text form the game saves ("tiles").

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "generate/FreshLevels.h"

namespace nt {

class LevelsTool {
  public:
    // Status for a run that did what was asked, for a level without a solution to measure
    // par by, and for a bad command line, level or board.
    static constexpr int Ok = 0;
    static constexpr int Failed = 1;
    static constexpr int Usage = 2;

    // Runs the command line `args` (without the program's name), writing what it prints to
    // `out` and its errors to `err`; returns the exit status.
    static int Run(const std::vector<std::string>& args, std::string& out, std::string& err);
    // The source of generate/FreshLevelsTable.cpp: every redraw worked out in order, with up
    // to `threads` threads for the first draws.
    static std::string RedrawTable(unsigned threads);
    // Works out in order which keys are drawn again: `identity(key, draw)` is the identity of
    // a draw, `window` how many keys back a level may not repeat (0: all of them). The first
    // draws run on up to `threads` threads at once, so `identity` must be safe to call so.
    using Identity = std::function<std::string(std::int64_t, int)>;
    static std::vector<Redraw> Redraws(const std::vector<std::int64_t>& keys, std::size_t window,
                                       const Identity& identity, unsigned threads);
};

}  // namespace nt
