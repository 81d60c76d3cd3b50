#pragma once
// A board view that writes down what the game flow asked of it.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "game/BoardView.h"

namespace nt::test {

// Keeps every call as "Lock(true)", "Lock(false)", "Unlock" or "ShowHint", and the last hint.
class RecordingBoardView : public IBoardView {
  public:
    // Keeps "Lock(true)" or "Lock(false)".
    void Lock(bool animate) override;
    // Keeps "Unlock".
    void Unlock() override;
    // Keeps "ShowHint" and the grid.
    void ShowHint(const TileGrid& hint) override;

    // Number of calls written as `call`.
    std::size_t Count(const std::string& call) const;

    // The calls in order.
    std::vector<std::string> calls;
    // The grid of the last ShowHint, none before the first.
    std::optional<TileGrid> lastHint;
};

}  // namespace nt::test
