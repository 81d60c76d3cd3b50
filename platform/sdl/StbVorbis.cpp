// Desktop and browser: the code of stb_vorbis, the Ogg Vorbis decoder of the music, compiled once.
// Its header is a system header here, so its own style raises no warnings of ours.
#include <stb_vorbis.h>
