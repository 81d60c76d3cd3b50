/*
 * Builds the choices in a function-local static on first use, so references to them stay valid. A
 * type's count is ignored: several copies add no further choices.
 */
#include "generate/TileChoices.h"

#include <memory>

#include "model/Board.h"

namespace nt {

const std::vector<TileChoice>& TileChoices() {
    static const std::vector<TileChoice> choices = [] {
        std::vector<TileChoice> all;
        for (const auto& [type, count] : Board::TileSet()) {
            for (TileRotation rotation : TileTypeMethods::GetPossibleRotations(type))
                all.push_back({type, rotation, std::make_shared<Tile>(type, rotation)});
        }
        return all;
    }();
    return choices;
}

}  // namespace nt
