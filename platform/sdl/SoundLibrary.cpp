// Desktop and browser: the code of SoundLibrary.h.
#include "platform/sdl/SoundLibrary.h"

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <dlfcn.h>
#endif

namespace nt {

#if defined(__linux__) && !defined(__EMSCRIPTEN__)

namespace {

// The shape of libasound's snd_lib_error_handler_t, declared here so the game needs neither
// ALSA's headers nor a link to it: SDL loads the library itself when it opens audio.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int error,
                                  const char* format, ...);
using SetAlsaErrorHandler = int (*)(AlsaErrorHandler handler);

extern "C" void IgnoreAlsaError(const char* /*file*/, int /*line*/, const char* /*function*/,
                                int /*error*/, const char* /*format*/, ...) {}

}  // namespace

void SilenceSoundLibrary() {
    // Loaded once and never closed: SDL's later dlopen finds this same copy, handler and all.
    static void* const alsa = ::dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (alsa == nullptr)
        return;
    const auto set =
        reinterpret_cast<SetAlsaErrorHandler>(::dlsym(alsa, "snd_lib_error_set_handler"));
    if (set != nullptr)
        set(&IgnoreAlsaError);
}

#else

void SilenceSoundLibrary() {}

#endif

}  // namespace nt
