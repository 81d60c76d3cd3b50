#pragma once
// Colour value: four single-precision channels in 0..1.

namespace nt {

struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

    // The game's constant colours are given as 8-bit channels; each is divided by 255.
    static constexpr Color FromBytes(int r8, int g8, int b8, int a8 = 255) {
        return Color{static_cast<float>(r8) / 255.0f, static_cast<float>(g8) / 255.0f,
                     static_cast<float>(b8) / 255.0f, static_cast<float>(a8) / 255.0f};
    }

    friend constexpr bool operator==(const Color&, const Color&) = default;
};

}  // namespace nt
