#pragma once
// A board view that writes down what the game flow asked of it.

#include <string>
#include <vector>

#include "game/BoardView.h"

namespace nt::test {

// Keeps every call as "Lock(true)", "Lock(false)", "Unlock" or "ShowHint", and the last hint.
class RecordingBoardView : public IBoardView {
  public:
    // Records "Lock(true)" or "Lock(false)".
    void Lock(bool animate) override { calls.push_back(animate ? "Lock(true)" : "Lock(false)"); }
    // Records "Unlock".
    void Unlock() override { calls.push_back("Unlock"); }
    // Records "ShowHint" and keeps the grid.
    void ShowHint(const TileGrid& hint) override {
        calls.push_back("ShowHint");
        lastHint = hint;
    }

    // Number of calls equal to `call`.
    int Count(const std::string& call) const {
        int n = 0;
        for (const auto& made : calls)
            n += made == call ? 1 : 0;
        return n;
    }

    // The calls in order.
    std::vector<std::string> calls;
    // The grid of the last ShowHint.
    TileGrid lastHint{};
};

}  // namespace nt::test
