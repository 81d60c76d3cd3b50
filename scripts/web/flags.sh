# Compile and link flags of every SDL2 program of the browser build; source after env.sh.
# Sets WEB_CXXFLAGS and WEB_LDFLAGS (arrays) and WEB_SDL_PREFIX. Libraries are linked by path
# from the prefix, never as -lSDL2, which would pick emscripten's own.
WEB_SDL_PREFIX="$WEB_BUILD_DIR/sdl-prefix"
# Optimised for size: every byte of the program is downloaded before the first frame, and -Oz
# costs the solver and the generator little in the page (docs/performance.md).
WEB_OPT=-Oz
WEB_CXXFLAGS=(-std=c++20 "$WEB_OPT" -Wall -Wextra -I"$WEB_SDL_PREFIX/include/SDL2")
# Memory that can grow, IndexedDB for saved files, and the two runtime functions SDL2's audio
# calls from JavaScript. The HTML minifier of emscripten 3.1.6 crashes at -O1 and above, so
# pages are left as written.
WEB_LDFLAGS=(
    "$WEB_OPT"
    -sALLOW_MEMORY_GROWTH=1
    -sENVIRONMENT=web
    -lidbfs.js
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=['\$autoResumeAudioContext','\$dynCall']"
    -sMINIFY_HTML=0
)
# In link order: each library before the ones it calls.
WEB_SDL_LIBS=(
    "$WEB_SDL_PREFIX/lib/libSDL2_ttf.a"
    "$WEB_SDL_PREFIX/lib/libfreetype.a"
    "$WEB_SDL_PREFIX/lib/libSDL2_image.a"
    "$WEB_SDL_PREFIX/lib/libSDL2.a"
)
