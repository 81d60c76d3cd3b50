#pragma once
// The range check every enumeration helper of the model makes before a table lookup.

#include <cstddef>
#include <cstdint>

#include "base/ArgumentOutOfRange.h"

namespace nt {

// The value of `value` as an index below `count`; throws ArgumentOutOfRange naming
// `paramName` (no name when empty) with the value otherwise.
template <typename Enum>
constexpr std::size_t CheckedIndex(Enum value, int count, const char* paramName) {
    const auto raw = static_cast<std::int32_t>(value);
    if (raw < 0 || raw >= count) {
        if (*paramName == '\0')
            throw ArgumentOutOfRange(raw);
        throw ArgumentOutOfRange(paramName, raw);
    }
    return static_cast<std::size_t>(raw);
}

}  // namespace nt
