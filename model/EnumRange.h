#pragma once
// The range check every enumeration helper of the model makes before a table lookup, so a
// value outside the enumeration fails instead of reading past the table.

#include <cstddef>
#include <cstdint>

#include "base/ArgumentOutOfRange.h"

namespace nt {

// `value` as an index below `count`; throws ArgumentOutOfRange naming `paramName` with the
// value otherwise.
template <typename Enum>
constexpr std::size_t CheckedIndex(Enum value, int count, const char* paramName) {
    const auto raw = static_cast<std::int32_t>(value);
    if (raw < 0 || raw >= count)
        throw ArgumentOutOfRange(paramName, raw);
    return static_cast<std::size_t>(raw);
}

}  // namespace nt
