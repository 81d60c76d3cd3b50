#pragma once
// An independent model of track connectivity for checking the path search: every tile side
// with track is a node, sides of one set are joined, and facing sides of neighbouring cells
// are joined when both carry track. Two animals are connected when their sides are.

#include <array>
#include <numeric>

#include "model/Animal.h"
#include "model/Constraint.h"
#include "model/Tile.h"

namespace nt::test {

// Union-find over the 36 cell sides of one grid.
class ReferencePaths {
  public:
    // Builds the components of `tiles`, with `nullConnections` in every empty cell.
    ReferencePaths(const TileGrid& tiles, const ConnectionList& nullConnections) {
        std::iota(_parent.begin(), _parent.end(), 0);
        for (int cell = 0; cell < 9; ++cell) {
            const TilePtr& tile =
                tiles[static_cast<std::size_t>(cell / 3)][static_cast<std::size_t>(cell % 3)];
            _lists[static_cast<std::size_t>(cell)] =
                tile ? &tile->GetConnections() : &nullConnections;
        }
        for (int cell = 0; cell < 9; ++cell) {
            for (ConnectionSet set : *_lists[static_cast<std::size_t>(cell)]) {
                int first = -1;
                for (Direction d : set) {
                    if (first < 0)
                        first = Node(cell, d);
                    Join(first, Node(cell, d));
                }
            }
            const int row = cell / 3;
            const int column = cell % 3;
            if (row < 2)
                JoinIfTrack(cell, Direction::Up, cell + 3, Direction::Down);
            if (column < 2)
                JoinIfTrack(cell, Direction::Right, cell + 1, Direction::Left);
        }
    }

    // Whether a track joins the sides of both animals.
    bool Connected(Animal from, Animal to) {
        const int a = AnimalNode(from);
        const int b = AnimalNode(to);
        return HasTrack(a) && HasTrack(b) && Find(a) == Find(b);
    }

    // Whether side `d` of `cell` (3 x row + column) carries track that joins the animal's side.
    bool OnTrackOf(Animal from, int cell, Direction d) {
        const int a = AnimalNode(from);
        const int node = Node(cell, d);
        return HasTrack(a) && HasTrack(node) && Find(a) == Find(node);
    }

    // Whether `constraint` holds under this connectivity.
    bool Holds(const Constraint& constraint) {
        for (Animal f : constraint.From) {
            for (Animal t : constraint.To) {
                if (Connected(f, t) != (constraint.Type == ConstraintType::PathExists)) {
                    return false;
                }
            }
        }
        return true;
    }

  private:
    static int Node(int cell, Direction d) { return cell * 4 + static_cast<int>(d); }
    static int AnimalNode(Animal a) {
        return Node(ItemMethods::PathStartRow(a) * 3 + ItemMethods::PathStartColumn(a),
                    ItemMethods::PathStartDirection(a));
    }
    bool HasTrack(int node) const {
        return _lists[static_cast<std::size_t>(node / 4)]->HasSide(
            static_cast<Direction>(node % 4));
    }
    void JoinIfTrack(int cellA, Direction a, int cellB, Direction b) {
        if (HasTrack(Node(cellA, a)) && HasTrack(Node(cellB, b)))
            Join(Node(cellA, a), Node(cellB, b));
    }
    int Find(int node) {
        while (_parent[static_cast<std::size_t>(node)] != node)
            node = _parent[static_cast<std::size_t>(node)];
        return node;
    }
    void Join(int a, int b) { _parent[static_cast<std::size_t>(Find(a))] = Find(b); }

    std::array<int, 36> _parent{};
    std::array<const ConnectionList*, 9> _lists{};
};

}  // namespace nt::test
