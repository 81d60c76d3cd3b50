#pragma once
// Shared set-up of the SDL backend tests: dummy drivers and a scratch resource folder with a
// picture, a font and a sound.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/sdl/RgbaImage.h"
#include "tests/support/ScratchFolder.h"

namespace nt::test {

// Selects SDL's dummy video and audio drivers unless the environment already chose.
void UseDummyDrivers();

// A 4 x 4 picture: the top two rows white, the bottom two blue, all opaque.
RgbaImage WhiteOverBluePicture();
// Bytes of a mono 16-bit WAV of `seconds` of a quiet square wave.
std::vector<std::uint8_t> SquareWaveWav(double seconds);
// Fills `folder` as a resource folder: art/quad.png, art/broken.png (not a picture),
// art/empty.png (no bytes), sound/beep.wav (0.2 s), sound/tune.wav (3 s) and the font copied
// from the build's resources.
void WriteTestResources(const std::filesystem::path& folder);

}  // namespace nt::test
