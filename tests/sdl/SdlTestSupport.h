#pragma once
// Shared set-up of the SDL backend tests: dummy drivers, a scratch resource folder with a
// picture, a font and a sound, and a log that remembers its lines.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Log.h"
#include "platform/sdl/RgbaImage.h"
#include "tests/support/ScratchFolder.h"

namespace nt::test {

// Keeps every line logged, for tests that count them.
class RecordingLog : public ILog {
  public:
    // Remembers an ordinary line.
    void Info(std::string_view message) override { lines.emplace_back(message); }
    // Remembers an error line, prefixed "error: ".
    void Error(std::string_view message) override {
        lines.push_back("error: " + std::string(message));
    }
    // Number of lines that contain `part`.
    int Count(std::string_view part) const;
    // Every line so far.
    std::vector<std::string> lines;
};

// Selects SDL's dummy video and audio drivers unless the environment already chose.
void UseDummyDrivers();

// A 4 x 4 picture: the top two rows white, the bottom two blue, all opaque.
RgbaImage WhiteOverBluePicture();
// Bytes of a mono 16-bit WAV of `seconds` of a quiet square wave.
std::vector<std::uint8_t> SquareWaveWav(double seconds);
// Fills `folder` as a resource folder: art/quad.png, art/broken.png (not a picture),
// art/empty.png (no bytes),
// sound/beep.wav (0.2 s) and the font copied from the build's resources.
void WriteTestResources(const std::filesystem::path& folder);

}  // namespace nt::test
