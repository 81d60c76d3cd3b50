/*
 * Holds the rule of which rotations a type may take, in two forms. GetPossibleRotations picks one
 * of three shared arrays, and RotationMask packs those same arrays into bits on its first call, so
 * a change to the arrays reaches CanRotate and IsAllowed too.
 */
#include "model/TileType.h"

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
        // Only Crossing and Bridge get here, because the check above has already thrown for other
        // values.
        default:
            return NoRotations();
    }
}

bool TileTypeMethods::CanRotate(TileType type) {
    return GetPossibleRotations(type).size() > 1;
}

std::uint8_t TileTypeMethods::RotationMask(TileType type) {
    // Built once, with bit r set when rotation r is allowed: Turn and Fork give 15, Pass gives 1 |
    // 2 = 3, Crossing and Bridge give 1.
    static const std::array<std::uint8_t, 5> masks = [] {
        std::array<std::uint8_t, 5> built{};
        for (std::size_t t = 0; t < built.size(); ++t) {
            for (TileRotation r : GetPossibleRotations(static_cast<TileType>(t)))
                built[t] = static_cast<std::uint8_t>(built[t] | 1u << static_cast<unsigned>(r));
        }
        return built;
    }();
    // The unsigned cast turns a negative type into a huge number, so one comparison rejects both
    // ends of the range.
    const auto t = static_cast<std::uint32_t>(type);
    return t < masks.size() ? masks[t] : 0;
}

bool TileTypeMethods::IsAllowed(TileType type, TileRotation rotation) {
    const auto r = static_cast<std::uint32_t>(rotation);
    // The bound is tested first because a shift by the width of the type or more is undefined. A
    // Pass at Angle180 gives 3 >> 2 = 0, so false.
    return r < 4 && ((RotationMask(type) >> r) & 1u) != 0;
}

const std::array<std::string_view, 5>& TileTypeMethods::Names() {
    static constexpr std::array<std::string_view, 5> names{"Turn", "Pass", "Fork", "Crossing",
                                                           "Bridge"};
    return names;
}

std::string_view TileTypeMethods::Name(TileType type) {
    return Names()[CheckedIndex(type, 5, "type")];
}

}  // namespace nt
