#pragma once
// Reading the generated resources back for the asset tests.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace nt::test {

// Path of a file under the resource folder named by NT_RESOURCE_DIR (empty if unset).
std::string ResourcePath(const std::string& relative);

// An 8-bit RGBA picture, row 0 at the top.
struct Picture {
    int width = 0;                   // pixels
    int height = 0;                  // pixels
    std::vector<std::uint8_t> rgba;  // width * height * 4 bytes

    // Channel c (0 red … 3 alpha) of pixel (x, y).
    int At(int x, int y, int c) const {
        return rgba[static_cast<std::size_t>((y * width + x) * 4 + c)];
    }
    // Opaque and light enough to be the white track.
    bool IsBright(int x, int y) const {
        return At(x, y, 3) > 200 && At(x, y, 0) > 225 && At(x, y, 1) > 225 && At(x, y, 2) > 225;
    }
};

// Loads a PNG under the resource folder; nothing if it is missing or unreadable.
std::optional<Picture> LoadPicture(const std::string& relative);

// A 16-bit PCM WAV file as read from disk.
struct Wave {
    int channels = 0;                   // from the format chunk
    int sampleRate = 0;                 // samples per second
    int bitsPerSample = 0;              // from the format chunk
    int format = 0;                     // 1 for PCM
    std::vector<std::int16_t> samples;  // interleaved samples of the data chunk
};

// Parses a WAV file under the resource folder; nothing if it is missing or malformed.
std::optional<Wave> LoadWave(const std::string& relative);
// Decodes an Ogg Vorbis file under the resource folder to 16-bit PCM, as the mixer would;
// nothing if it is missing or does not decode.
std::optional<Wave> LoadOggVorbis(const std::string& relative);
// Either of the two, by the file's ending.
std::optional<Wave> LoadSound(const std::string& relative);

}  // namespace nt::test
