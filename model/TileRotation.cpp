/*
 * Turns a rotation into its text name, using the value itself as the index, so reordering the
 * table would change the names.
 */
#include "model/TileRotation.h"

#include "model/EnumRange.h"

namespace nt {

const std::array<std::string_view, 4>& RotationMethods::Names() {
    static constexpr std::array<std::string_view, 4> names{"Angle0", "Angle90", "Angle180",
                                                           "Angle270"};
    return names;
}

std::string_view RotationMethods::Name(TileRotation tileRotation) {
    return Names()[CheckedIndex(tileRotation, 4, "tileRotation")];
}

}  // namespace nt
