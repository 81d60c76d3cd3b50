/*
 * Builds one large picture from a folder of PNGs, placed in a grid in file name order. Each file
 * is decoded by SDL_image into a premultiplied Canvas, then drawn through a Painter whose
 * placement picks the cell and whose tint depends on the file name. The background has to be
 * filled first, since drawing composites over it. One picture that fails to load ends the run
 * before anything is saved.
 */
#include "tools/art/ContactSheet.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <vector>

#include "tools/art/Canvas.h"

namespace nt::art {
namespace {

constexpr int Cell = 272;
constexpr int Columns = 6;
constexpr Rgba Background = FromBytes(38, 52, 84);
constexpr Rgba LevelGreen = FromBytes(136, 212, 76);

std::optional<Canvas> Load(const std::string& path) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (loaded == nullptr) {
        std::fprintf(stderr, "ninetiles-art: cannot read %s: %s\n", path.c_str(), IMG_GetError());
        return std::nullopt;
    }
    // RGBA32 fixes the byte order as red, green, blue, alpha on any platform, which the indexing
    // below relies on.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (rgba == nullptr) {
        return std::nullopt;
    }
    Canvas canvas(rgba->w, rgba->h);
    const auto* bytes = static_cast<const std::uint8_t*>(rgba->pixels);
    for (int y = 0; y < rgba->h; ++y) {
        for (int x = 0; x < rgba->w; ++x) {
            // Rows are stepped by pitch, as SDL may pad them beyond four bytes per pixel.
            const std::uint8_t* p = bytes + y * rgba->pitch + 4 * x;
            const float a = static_cast<float>(p[3]) / 255.0f;
            canvas.At(x, y) =
                Rgba{static_cast<float>(p[0]) / 255.0f * a, static_cast<float>(p[1]) / 255.0f * a,
                     static_cast<float>(p[2]) / 255.0f * a, a};
        }
    }
    SDL_FreeSurface(rgba);
    return canvas;
}

}  // namespace

bool WriteContactSheet(const std::string& artFolder, const std::string& sheetPath) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(artFolder)) {
        if (entry.path().extension() == ".png") {
            files.push_back(entry.path());
        }
    }
    // Directory order is unspecified; sorting keeps each picture's place repeatable between runs.
    std::sort(files.begin(), files.end());
    const int count = static_cast<int>(files.size());
    // Rounds up: 7 files give (7 + 5) / 6 = 2 rows. An empty folder gives 0, which is raised to 1
    // below.
    const int rows = (count + Columns - 1) / Columns;
    Canvas sheet(Columns * Cell, std::max(rows, 1) * Cell);
    // A constant distance of -1 is inside everywhere, so each pixel gets full coverage.
    Painter(sheet).Fill([](Vec2) { return -1.0f; }, Background);
    for (int i = 0; i < count; ++i) {
        const std::optional<Canvas> picture = Load(files[static_cast<std::size_t>(i)].string());
        if (!picture) {
            return false;
        }
        const std::string stem = files[static_cast<std::size_t>(i)].stem().string();
        const bool fullColour =
            stem.starts_with("animal_") || stem.starts_with("help_") || stem == "icon";
        // Native size: the sheet is for judging detail.
        const float scale = 1.0f;
        Placement place;
        // File 7 goes to column 1, row 1, centred at (408, 408). Drawing is not clipped to the
        // cell, so a picture above 272 pixels spills into its neighbours.
        place.pixelCentre = Vec2{static_cast<float>(i % Columns * Cell + Cell / 2),
                                 static_cast<float>(i / Columns * Cell + Cell / 2)};
        Painter(sheet, place, fullColour ? Rgba{} : LevelGreen).Draw(*picture, scale);
    }
    return sheet.SavePng(sheetPath);
}

}  // namespace nt::art
