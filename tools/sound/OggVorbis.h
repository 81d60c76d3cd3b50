#pragma once
// Music is shipped as Ogg Vorbis: a tenth of the size of PCM, which matters for a game that a
// browser downloads, and decoded by the mixer's own Vorbis support on every platform.

#include <string>

#include "tools/sound/Clip.h"

namespace nt::sound {

// Encodes the clip as mono Ogg Vorbis at a variable bit rate of the given quality (-0.1 … 1.0,
// libvorbis's scale) and writes it; false (with a message on stderr) on failure.
bool WriteOggVorbis(const std::string& path, const Clip& clip, float quality);

}  // namespace nt::sound
