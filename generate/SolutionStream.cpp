/*
 * Walks all fillings of the first cells by backtracking and runs one solver search below each.
 * Next drives it: it steps the running search, and when that ends it asks NextPrefix for another
 * filling and starts a search with the tiles left over. NextPrefix relies on Fits to test and
 * place a tile, and both count into the same work total that the budget is measured against.
 */
#include "generate/SolutionStream.h"

#include "generate/TileChoices.h"
#include "model/Board.h"

namespace nt {

SolutionStream::SolutionStream(const ConstraintList& constraints) : _constraints(constraints) {
    for (const auto& [type, count] : Board::TileSet())
        _left[static_cast<std::size_t>(type)] = count;
}

bool SolutionStream::Next(std::uint64_t budget) {
    const std::uint64_t start = _work;
    const Solver::SolutionIterator end;
    for (;;) {
        if (_searching) {
            // The step past a solution waits until the next call, so that Current() stays valid in
            // between.
            if (_onSolution) {
                ++_solution;
                BookSearch();
            }
            _onSolution = _solution != end;
            if (_onSolution)
                return true;
            _searching = false;
        }
        // Reached only between searches, so stopping here loses nothing: the next call carries on
        // with the following prefix.
        if (_finished || _work - start >= budget)
            return false;
        if (!NextPrefix()) {
            _finished = true;
            return false;
        }
        TileCountMap left;
        for (const auto& [type, count] : Board::TileSet()) {
            if (_left[static_cast<std::size_t>(type)] > 0)
                left.Set(type, _left[static_cast<std::size_t>(type)]);
        }
        // begin() runs to the search's first solution, or to its end.
        _solution = Solver::GetSolutions(Solver::State(_prefix, left), _constraints).begin();
        // A new iterator counts from zero; keeping the old figure would make the subtraction in
        // BookSearch wrap.
        _booked = 0;
        BookSearch();
        _searching = true;
        _onSolution = false;
    }
}

void SolutionStream::BookSearch() {
    // CandidatesTried is a running total, so only the growth since the last booking is added.
    _work += _solution.CandidatesTried() - _booked;
    _booked = _solution.CandidatesTried();
}

// On success the tile stays in the grid, but taking it out of _left is up to NextPrefix. On
// failure the cell is empty again.
bool SolutionStream::Fits(int cell, int choice) {
    const TileChoice& c = TileChoices()[static_cast<std::size_t>(choice)];
    if (_left[static_cast<std::size_t>(c.Type)] == 0)
        return false;
    ++_work;
    const auto k = static_cast<std::size_t>(cell);
    // The neighbour tests of the solver: the cell to the left and the cell below.
    if (k % 3 > 0 && c.SharedTile->HasConnection(Direction::Left) !=
                         _prefix[k / 3][k % 3 - 1]->HasConnection(Direction::Right)) {
        return false;
    }
    if (k >= 3 && c.SharedTile->HasConnection(Direction::Down) !=
                      _prefix[k / 3 - 1][k % 3]->HasConnection(Direction::Up)) {
        return false;
    }
    _prefix[k / 3][k % 3] = c.SharedTile;
    if (Solver::ConstraintsValid(_prefix, _constraints))
        return true;
    _prefix[k / 3][k % 3] = nullptr;
    return false;
}

// Works like an odometer whose last cell turns fastest. A later call resumes at the last cell,
// whose tile still stands from the previous filling.
bool SolutionStream::NextPrefix() {
    const int choices = static_cast<int>(TileChoices().size());
    int cell = PrefixCells - 1;
    if (!_started) {
        _started = true;
        cell = 0;
        _choice[0] = -1;
    }
    for (;;) {
        auto& choice = _choice[static_cast<std::size_t>(cell)];
        const auto k = static_cast<std::size_t>(cell);
        if (choice >= 0 && _prefix[k / 3][k % 3]) {
            // Give back the tile standing here before trying the next one.
            ++_left[static_cast<std::size_t>(TileChoices()[static_cast<std::size_t>(choice)].Type)];
            _prefix[k / 3][k % 3] = nullptr;
        }
        ++choice;
        while (choice < choices && !Fits(cell, choice))
            ++choice;
        // This cell has no choice left and is already empty, so the cell before it moves on; when
        // cell 0 runs out, all fillings are done.
        if (choice == choices) {
            if (cell == 0)
                return false;
            --cell;
            continue;
        }
        --_left[static_cast<std::size_t>(TileChoices()[static_cast<std::size_t>(choice)].Type)];
        if (cell == PrefixCells - 1)
            return true;
        ++cell;
        _choice[static_cast<std::size_t>(cell)] = -1;
    }
}

}  // namespace nt
