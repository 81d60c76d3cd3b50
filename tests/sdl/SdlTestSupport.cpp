/*
 * Puts SDL on drivers that need no screen or sound card and fills a folder with a small picture,
 * two sounds and a font. The picture and sounds are computed in memory and then written out, while
 * the font is copied from an existing resource folder. The drivers must be chosen before SDL
 * starts its video or audio, because SDL reads these variables then.
 */
#include "tests/sdl/SdlTestSupport.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string_view>

namespace nt::test {

namespace {

void WriteFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

// Lowest byte first, as WAV numbers are stored: 22050 in 4 bytes becomes 0x22 0x56 0x00 0x00.
// `bytes` must not exceed 4, the width of `value`.
void PutLittleEndian(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

}  // namespace

void UseDummyDrivers() {
    // The final 0 keeps a value already set in the environment, so a run can pick another driver.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
}

RgbaImage WhiteOverBluePicture() {
    RgbaImage image{4, 4, std::vector<std::uint8_t>(4 * 4 * 4, 255)};
    // Two rows of 4 pixels at 4 bytes each put the first blue pixel at byte 32; alpha stays 255.
    for (std::size_t i = 8 * 4; i < image.pixels.size(); i += 4) {
        image.pixels[i] = 0;  // bottom rows: no red, no green
        image.pixels[i + 1] = 0;
    }
    return image;
}

std::vector<std::uint8_t> SquareWaveWav(double seconds) {
    constexpr std::uint32_t rate = 22050;
    const auto samples = static_cast<std::uint32_t>(seconds * rate);
    std::vector<std::uint8_t> wav;
    const auto tag = [&](std::string_view four) {
        for (const char c : four)
            wav.push_back(static_cast<std::uint8_t>(c));
    };
    tag("RIFF");
    // Counts everything after this field: 36 header bytes plus the samples, so 0.2 s gives 4410
    // samples and 8856.
    PutLittleEndian(wav, 36 + samples * 2, 4);
    tag("WAVE");
    tag("fmt ");
    PutLittleEndian(wav, 16, 4);
    PutLittleEndian(wav, 1, 2);  // PCM
    PutLittleEndian(wav, 1, 2);  // mono
    PutLittleEndian(wav, rate, 4);
    PutLittleEndian(wav, rate * 2, 4);
    PutLittleEndian(wav, 2, 2);
    PutLittleEndian(wav, 16, 2);
    tag("data");
    PutLittleEndian(wav, samples * 2, 4);
    for (std::uint32_t i = 0; i < samples; ++i) {
        // The sign flips every 50 samples, a tone of 22050 / 100 = 220.5 Hz.
        PutLittleEndian(wav, (i / 50) % 2 == 0 ? 2000u : static_cast<std::uint16_t>(-2000), 2);
    }
    return wav;
}

void WriteTestResources(const std::filesystem::path& folder) {
    std::string error;
    std::filesystem::create_directories(folder / "art");
    if (!SavePng(WhiteOverBluePicture(), (folder / "art" / "quad.png").string(), error)) {
        throw std::runtime_error("cannot write the test picture: " + error);
    }
    WriteFile(folder / "art" / "broken.png", {'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g'});
    WriteFile(folder / "art" / "empty.png", {});
    WriteFile(folder / "sound" / "beep.wav", SquareWaveWav(0.2));
    WriteFile(folder / "sound" / "tune.wav", SquareWaveWav(3.0));
    const char* built = std::getenv("NT_RESOURCE_DIR");
    const std::filesystem::path font =
        std::filesystem::path(built != nullptr ? built : NT_TEST_RESOURCE_DIR) / "fonts" /
        "DejaVuSans.ttf";
    std::filesystem::create_directories(folder / "fonts");
    // Throws if the font is already there, so each call needs a fresh folder.
    std::filesystem::copy_file(font, folder / "fonts" / "DejaVuSans.ttf");
}

}  // namespace nt::test
