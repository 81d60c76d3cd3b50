#pragma once
// A contact sheet of the generated pictures, tinted as the game tints them, for judging the art.

#include <string>

namespace nt::art {

// Lays every PNG of `artFolder` out on a coloured background, multiplying the tintable ones by
// the first level colour, and saves the sheet to `sheetPath`; false on failure.
bool WriteContactSheet(const std::string& artFolder, const std::string& sheetPath);

}  // namespace nt::art
