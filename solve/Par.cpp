#include "solve/Par.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>
#include <vector>

#include "model/Board.h"
#include "model/BoardSerializer.h"
#include "model/TileType.h"

namespace nt {

namespace {

constexpr int Types = 5;
// A byte that is no tile of the set at an allowed rotation, and a cost past every par.
constexpr std::uint8_t NoTile = 0xFF;
constexpr std::uint8_t Never = 0x7F;
// The orders of three like tiles, the first being the identity.
constexpr std::array<std::array<std::uint8_t, 3>, 6> Orders3{
    {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}}};

// Per byte of the record form: its type, or NoTile; and the clockwise quarter turns from one
// byte's tile to another's, Never between types. RotateRight steps back through the type's
// possible rotations, so from index i to index j it takes (i - j) mod their count.
struct Tables {
    std::array<std::uint8_t, 256> typeOf{};
    std::array<std::array<std::uint8_t, 32>, 32> turns{};
};

const Tables& TablesOf() {
    static const Tables tables = [] {
        Tables made;
        made.typeOf.fill(NoTile);
        for (auto& row : made.turns)
            row.fill(Never);
        for (int type = 0; type < Types; ++type) {
            const std::vector<TileRotation>& rotations =
                TileTypeMethods::GetPossibleRotations(static_cast<TileType>(type));
            const auto count = static_cast<int>(rotations.size());
            for (int i = 0; i < count; ++i) {
                const int from = 4 * type + static_cast<int>(rotations[i]);
                made.typeOf[from] = static_cast<std::uint8_t>(type);
                for (int j = 0; j < count; ++j) {
                    const int to = 4 * type + static_cast<int>(rotations[j]);
                    made.turns[from][to] = static_cast<std::uint8_t>((i - j + count) % count);
                }
            }
        }
        return made;
    }();
    return tables;
}

// Cycles of a permutation of the nine cells.
int Cycles(const std::array<std::uint8_t, 9>& to) {
    int cycles = 0;
    unsigned seen = 0;
    for (unsigned start = 0; start < 9; ++start) {
        if ((seen >> start) & 1u)
            continue;
        ++cycles;
        for (unsigned k = start; ((seen >> k) & 1u) == 0; k = to[k])
            seen |= 1u << k;
    }
    return cycles;
}

// The search over the records, with the board's cells grouped by type.
class Search {
  public:
    explicit Search(std::span<const std::uint8_t, 9> board) : _tables(TablesOf()) {
        std::copy(board.begin(), board.end(), _board.begin());
        for (std::uint8_t k = 0; k < 9; ++k) {
            const std::uint8_t type = _tables.typeOf[board[k]];
            _cells[type][_count[type]++] = k;
        }
    }

    // Lowers `best` to the moves to `record` when they are fewer.
    void Try(const std::uint8_t* record, int& best) const {
        std::array<std::array<std::uint8_t, 3>, Types> cells{};
        std::array<std::uint8_t, Types> count{};
        int misplaced = 0;
        for (std::uint8_t k = 0; k < 9; ++k) {
            const std::uint8_t type = _tables.typeOf[record[k]];
            if (type == NoTile || count[type] == _count[type])
                return;  // not the tile set at allowed rotations: unreachable
            cells[type][count[type]++] = k;
            misplaced += type != _tables.typeOf[_board[k]] ? 1 : 0;
        }
        // Each cycle of L >= 2 cells costs L - 1 >= L / 2 swaps.
        const int forced = (misplaced + 1) / 2;
        if (forced >= best)
            return;
        const auto turns = [&](int type, int tile, int cell) {
            return static_cast<int>(
                _tables.turns[_board[_cells[type][tile]]][record[cells[type][cell]]]);
        };
        // Turns of every order of the three turn tiles, and of both orders of the passes and
        // of the forks.
        std::array<int, 6> turnTiles{};
        for (std::size_t o = 0; o < Orders3.size(); ++o)
            turnTiles[o] = turns(0, 0, Orders3[o][0]) + turns(0, 1, Orders3[o][1]) +
                           turns(0, 2, Orders3[o][2]);
        const std::array<int, 2> passes{turns(1, 0, 0) + turns(1, 1, 1),
                                        turns(1, 0, 1) + turns(1, 1, 0)};
        const std::array<int, 2> forks{turns(2, 0, 0) + turns(2, 1, 1),
                                       turns(2, 0, 1) + turns(2, 1, 0)};
        const int fewestTurns = *std::min_element(turnTiles.begin(), turnTiles.end()) +
                                std::min(passes[0], passes[1]) + std::min(forks[0], forks[1]);
        if (fewestTurns + forced >= best)
            return;
        std::array<std::uint8_t, 9> to{};
        to[_cells[3][0]] = cells[3][0];
        to[_cells[4][0]] = cells[4][0];
        for (std::size_t o = 0; o < Orders3.size(); ++o) {
            for (int p = 0; p < 2; ++p) {
                for (int f = 0; f < 2; ++f) {
                    const int turnsHere = turnTiles[o] + passes[p] + forks[f];
                    if (turnsHere + forced >= best)
                        continue;
                    for (int t = 0; t < 3; ++t)
                        to[_cells[0][t]] = cells[0][Orders3[o][t]];
                    to[_cells[1][0]] = cells[1][p];
                    to[_cells[1][1]] = cells[1][1 - p];
                    to[_cells[2][0]] = cells[2][f];
                    to[_cells[2][1]] = cells[2][1 - f];
                    best = std::min(best, turnsHere + 9 - Cycles(to));
                }
            }
        }
    }

  private:
    const Tables& _tables;
    std::array<std::uint8_t, 9> _board{};
    // The board's cells of each type, in cell order.
    std::array<std::array<std::uint8_t, 3>, Types> _cells{};
    std::array<std::uint8_t, Types> _count{};
};

}  // namespace

std::optional<int> Par::Of(const TileGrid& board, std::span<const std::uint8_t> records) {
    if (const std::optional<BoardRefusal> refusal = Board::CheckTiles(board))
        throw std::invalid_argument("no board of the tile set: " + std::string(Describe(*refusal)));
    const std::array<std::uint8_t, 9> bytes = BoardSerializer::ToBytes(board);
    return Of(std::span<const std::uint8_t, 9>(bytes), records);
}

std::optional<int> Par::Of(std::span<const std::uint8_t, 9> board,
                           std::span<const std::uint8_t> records) {
    if (records.size() % BoardSerializer::RecordSize != 0)
        throw std::invalid_argument("solution records are not whole");
    if (const std::optional<BoardRefusal> refusal =
            Board::CheckTiles(BoardSerializer::FromBytes(board)))
        throw std::invalid_argument("no board of the tile set: " + std::string(Describe(*refusal)));
    const Search search(board);
    int best = Most + 1;
    for (std::size_t first = 0; first < records.size() && best > 0;
         first += BoardSerializer::RecordSize)
        search.Try(records.data() + first, best);
    if (best > Most)
        return std::nullopt;
    return best;
}

}  // namespace nt
