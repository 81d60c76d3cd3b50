#include "model/TileType.h"

#include <algorithm>
#include <array>

#include "model/EnumRange.h"

namespace nt {

const std::vector<TileRotation>& TileTypeMethods::AllRotations() {
    static const std::vector<TileRotation> rotations{TileRotation::Angle0, TileRotation::Angle90,
                                                     TileRotation::Angle180,
                                                     TileRotation::Angle270};
    return rotations;
}

const std::vector<TileRotation>& TileTypeMethods::TwoRotations() {
    static const std::vector<TileRotation> rotations{TileRotation::Angle0, TileRotation::Angle90};
    return rotations;
}

const std::vector<TileRotation>& TileTypeMethods::NoRotations() {
    static const std::vector<TileRotation> rotations{TileRotation::Angle0};
    return rotations;
}

const std::vector<TileRotation>& TileTypeMethods::GetPossibleRotations(TileType type) {
    (void)CheckedIndex(type, 5, "type");
    switch (type) {
        case TileType::Turn:
        case TileType::Fork:
            return AllRotations();
        case TileType::Pass:
            return TwoRotations();
        default:
            return NoRotations();
    }
}

bool TileTypeMethods::CanRotate(TileType type) {
    return GetPossibleRotations(type).size() > 1;
}

bool TileTypeMethods::IsAllowed(TileType type, TileRotation rotation) {
    const auto value = static_cast<std::int32_t>(type);
    if (value < 0 || value > 4)
        return false;
    const auto& rotations = GetPossibleRotations(type);
    return std::find(rotations.begin(), rotations.end(), rotation) != rotations.end();
}

std::string_view TileTypeMethods::Name(TileType type) {
    static constexpr std::array<std::string_view, 5> names{"Turn", "Pass", "Fork", "Crossing",
                                                           "Bridge"};
    return names[CheckedIndex(type, 5, "type")];
}

}  // namespace nt
