// Desktop and browser: a colour channel of the engine (0 to 1) as the byte SDL takes.

#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace nt {

inline std::uint8_t Channel(float value) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

}  // namespace nt
