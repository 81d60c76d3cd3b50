/*
 * Loads pictures and sounds from the resource folder into plain structs that own their data, so
 * the library buffers are freed before a loader returns. Sounds go by file ending to a
 * chunk-walking WAV reader or to the Vorbis decoder, and both fill the same 16-bit interleaved
 * form. Failures come back as an empty optional.
 */
#include "tests/assets/ResourceFiles.h"

#include <SDL.h>
#include <SDL_image.h>

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include <cstdlib>
#include <cstring>
#include <fstream>

#include <iterator>

namespace nt::test {
namespace {

// Starts at the highest byte and shifts down, so 0x44 0xAC gives 0xAC44, or 44100. The cast to
// unsigned keeps a byte above 0x7F from sign-extending over the others. The caller must have
// checked that the bytes exist, and count may be at most 4.
std::uint32_t ReadLittleEndian(const std::vector<char>& bytes, std::size_t at, int count) {
    std::uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i) {
        value = (value << 8) | static_cast<std::uint8_t>(bytes[at + static_cast<std::size_t>(i)]);
    }
    return value;
}

}  // namespace

std::string ResourcePath(const std::string& relative) {
    const char* folder = std::getenv("NT_RESOURCE_DIR");
    return folder == nullptr ? std::string() : std::string(folder) + "/" + relative;
}

std::optional<Picture> LoadPicture(const std::string& relative) {
    SDL_Surface* loaded = IMG_Load(ResourcePath(relative).c_str());
    if (loaded == nullptr) {
        return std::nullopt;
    }
    // This format is R, G, B, A in memory order on any platform, which is the channel order
    // Picture::At indexes.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (rgba == nullptr) {
        return std::nullopt;
    }
    Picture picture;
    picture.width = rgba->w;
    picture.height = rgba->h;
    picture.rgba.resize(static_cast<std::size_t>(rgba->w * rgba->h * 4));
    // Rows are copied one by one because a surface's pitch may exceed width * 4, while Picture has
    // no padding.
    for (int y = 0; y < rgba->h; ++y) {
        std::memcpy(picture.rgba.data() + static_cast<std::size_t>(y * rgba->w * 4),
                    static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch,
                    static_cast<std::size_t>(rgba->w * 4));
    }
    SDL_FreeSurface(rgba);
    return picture;
}

std::optional<Wave> LoadWave(const std::string& relative) {
    std::ifstream in(ResourcePath(relative), std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in),
                                  std::istreambuf_iterator<char>()};
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        return std::nullopt;
    }
    Wave wave;
    bool haveFormat = false;
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::uint32_t size = ReadLittleEndian(bytes, at + 4, 4);
        const std::size_t body = at + 8;
        if (body + size > bytes.size()) {
            return std::nullopt;
        }
        // The last field read ends at byte 16 of the body, hence the minimum size.
        if (std::memcmp(bytes.data() + at, "fmt ", 4) == 0 && size >= 16) {
            wave.format = static_cast<int>(ReadLittleEndian(bytes, body, 2));
            wave.channels = static_cast<int>(ReadLittleEndian(bytes, body + 2, 2));
            wave.sampleRate = static_cast<int>(ReadLittleEndian(bytes, body + 4, 4));
            wave.bitsPerSample = static_cast<int>(ReadLittleEndian(bytes, body + 14, 2));
            haveFormat = true;
        } else if (std::memcmp(bytes.data() + at, "data", 4) == 0) {
            // The format chunk must come before the data, since the samples cannot be interpreted
            // without it.
            if (!haveFormat || wave.bitsPerSample != 16) {
                return std::nullopt;
            }
            wave.samples.resize(size / 2);
            for (std::size_t i = 0; i < wave.samples.size(); ++i) {
                wave.samples[i] =
                    static_cast<std::int16_t>(ReadLittleEndian(bytes, body + 2 * i, 2));
            }
            return wave;
        }
        // Chunks are padded to even length: one at 12 with size 5 has its body at 20 and its
        // successor at 26.
        at = body + size + (size % 2);
    }
    return std::nullopt;
}

std::optional<Wave> LoadOggVorbis(const std::string& relative) {
    // The decoder the game plays the music with.
    int channels = 0;
    int rate = 0;
    short* samples = nullptr;
    const int frames =
        stb_vorbis_decode_filename(ResourcePath(relative).c_str(), &channels, &rate, &samples);
    if (frames < 0 || samples == nullptr)
        return std::nullopt;
    Wave wave;
    wave.format = 1;
    wave.channels = channels;
    wave.sampleRate = rate;
    wave.bitsPerSample = 16;
    // The decoder counts frames, each holding one sample per channel, so the buffer is frames *
    // channels long.
    wave.samples.assign(samples, samples + static_cast<std::ptrdiff_t>(frames) * channels);
    std::free(samples);
    return wave;
}

std::optional<Wave> LoadSound(const std::string& relative) {
    return relative.ends_with(".ogg") ? LoadOggVorbis(relative) : LoadWave(relative);
}

}  // namespace nt::test
