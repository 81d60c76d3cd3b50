// Fuzzes the saved "tiles" text: whatever Deserialize accepts must be the tile set with allowed
// rotations and must survive Serialize and Deserialize unchanged.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "game/GamePreferences.h"
#include "model/Board.h"

namespace {

std::array<std::uint8_t, 9> Cells(const nt::TileGrid& grid) {
    std::array<std::uint8_t, 9> cells{};
    for (std::size_t k = 0; k < 9; ++k) {
        const nt::TilePtr& tile = grid[k / 3][k % 3];
        if (!tile)
            std::abort();
        cells[k] = static_cast<std::uint8_t>(static_cast<int>(tile->Type) * 4 +
                                             static_cast<int>(tile->Rotation));
    }
    return cells;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto grid = nt::GamePreferences::Deserialize(text);
    if (!grid)
        return 0;
    if (nt::Board::CheckTiles(*grid))
        std::abort();
    const std::string saved = nt::GamePreferences::Serialize(*grid);
    const auto again = nt::GamePreferences::Deserialize(saved);
    if (!again || Cells(*again) != Cells(*grid))
        std::abort();
    if (nt::GamePreferences::Serialize(*again) != saved)
        std::abort();
    // A board built from it must answer the questions the game asks.
    const nt::Board board(*grid);
    (void)board.IsValid();
    return 0;
}
