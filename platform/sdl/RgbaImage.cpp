// Desktop and browser: the code of RgbaImage.h.
#include "platform/sdl/RgbaImage.h"

#include <fstream>
#include <iterator>
#include <string_view>

#include "engine/prefs/DurableFile.h"
#include "platform/sdl/Png.h"

namespace nt {

bool SavePng(const RgbaImage& image, const std::string& path, std::string& error) {
    // Encoded in memory and written with every write checked, so a full disk is reported.
    std::vector<std::uint8_t> png;
    if (!EncodePng(image, png, error))
        return false;
    error = WriteWholeFile(path,
                           std::string_view(reinterpret_cast<const char*>(png.data()), png.size()));
    return error.empty();
}

RgbaImage LoadImageFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file),
                                          std::istreambuf_iterator<char>()};
    RgbaImage image;
    std::string error;
    // An unopened file yields no bytes, which the decoder refuses, so missing and damaged files
    // both end as an empty image.
    DecodePng(bytes, image, error);
    return image;
}

}  // namespace nt
