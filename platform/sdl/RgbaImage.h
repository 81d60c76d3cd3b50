// Desktop and browser: a plain RGBA picture in memory, and reading and writing it as PNG.

#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace nt {

// Pixels in rows from the top, four bytes each: red, green, blue, alpha.
struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;

    // True when the size is positive and the pixels fill it.
    bool Whole() const {
        return width > 0 && height > 0 &&
               pixels.size() ==
                   static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    }
    // The four bytes of pixel (x, y), x from the left, y from the top.
    const std::uint8_t* At(int x, int y) const {
        return pixels.data() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                                static_cast<std::size_t>(x)) *
                                   4;
    }
};

// Writes `image` as a PNG file; false (with the reason in `error`) when that failed.
bool SavePng(const RgbaImage& image, const std::string& path, std::string& error);
// Reads a PNG file; an empty image when it failed.
RgbaImage LoadImageFile(const std::string& path);

}  // namespace nt
