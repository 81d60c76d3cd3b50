// ninetiles-sound: synthesises the game's sound effects (WAV: short, played at once) and music
// clips (Ogg Vorbis: long, streamed) into the folder given on the command line.
//   ninetiles-sound <output folder>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "tools/sound/Clip.h"
#include "tools/sound/Effects.h"
#include "tools/sound/Music.h"
#include "tools/sound/OggVorbis.h"

namespace {

using nt::sound::Accompaniment;
using nt::sound::Song;

// Music sits below the effects so a click or a win is never drowned.
constexpr double MusicPeakDbfs = -8.0;
// Soft synthesised tones at 22 kHz mono: quality 0.2 keeps them clean at about 16 kbit/s, 300 KB
// for all three clips against 6.4 MB of PCM.
constexpr float MusicQuality = 0.2f;

// Three keys and tempos so the playlist keeps changing: a bright walk, a waltz, a slow minor.
const Song Songs[] = {
    {60,
     false,
     78.0,
     4,
     {0, 5, 3, 4, 0, 5, 1, 4, 3, 4, 2, 5, 1, 4, 0, 0},
     Accompaniment::Broken,
     1},
    {65,
     false,
     96.0,
     3,
     {0, 3, 0, 4, 5, 3, 1, 4, 0, 2, 3, 0, 1, 4, 0, 4, 3, 4, 2, 5, 1, 4, 0, 0},
     Accompaniment::Waltz,
     2},
    {57, true, 66.0, 4, {0, 5, 2, 6, 3, 0, 5, 4, 5, 6, 0, 0}, Accompaniment::Broken, 3},
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: ninetiles-sound <output folder>\n");
        return 2;
    }
    const std::string folder = argv[1];
    std::error_code error;
    std::filesystem::create_directories(folder, error);

    const std::pair<const char*, std::function<nt::sound::Clip()>> effects[] = {
        {"win.wav", nt::sound::MakeWin},     {"drag.wav", nt::sound::MakeDrag},
        {"drop.wav", nt::sound::MakeDrop},   {"rotate.wav", nt::sound::MakeRotate},
        {"click.wav", nt::sound::MakeClick},
    };
    bool ok = true;
    for (const auto& [name, make] : effects) {
        ok = nt::sound::WriteWav(folder + "/" + name, make()) && ok;
    }
    int number = 1;
    for (const Song& song : Songs) {
        const std::string name = folder + "/music" + std::to_string(number++) + ".ogg";
        ok = nt::sound::WriteOggVorbis(name, nt::sound::MakeMusic(song, MusicPeakDbfs),
                                       MusicQuality) &&
             ok;
    }
    return ok ? 0 : 1;
}
