// Desktop and browser: keeping the sound libraries under SDL from talking on the player's terminal.

#pragma once

namespace nt {

// ALSA writes a dozen lines to stderr when it finds no sound card, before SDL can report the
// one failure that matters. Call before SDL's audio starts: from then on ALSA's messages go
// nowhere (the loaded library keeps the handler for the rest of the process). Does nothing
// where ALSA is not installed.
void SilenceSoundLibrary();

}  // namespace nt
