// The smallest SDL2 browser program that shows a frame: the baseline the browser build's page
// load is measured against. Like a game it starts video and audio, opens an audio device,
// creates a resizable window with a renderer, and runs its frames from the browser's
// animation callback through emscripten_set_main_loop. The first frame clears and presents
// once and prints how long after the page's start that present happened; later frames only
// drain events, and draw again only when the canvas was resized.

#include <SDL.h>
#include <emscripten.h>

#include <cstdio>

namespace {

struct Bare {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_AudioDeviceID audio = 0;
    bool needsDraw = true;
    bool shownFirstFrame = false;
};

// Silence: the device has to be fed, but the baseline plays nothing.
void fillSilence(void*, Uint8* stream, int len) {
    SDL_memset(stream, 0, static_cast<size_t>(len));
}

void frame(void* arg) {
    auto& bare = *static_cast<Bare*>(arg);
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            bare.needsDraw = true;
        }
    }
    if (!bare.needsDraw) {
        return;
    }
    bare.needsDraw = false;
    SDL_SetRenderDrawColor(bare.renderer, 28, 32, 48, 255);
    SDL_RenderClear(bare.renderer);
    SDL_RenderPresent(bare.renderer);
    if (!bare.shownFirstFrame) {
        // Milliseconds since the page's navigation started, the clock page-load figures use.
        bare.shownFirstFrame = true;
        int w = 0;
        int h = 0;
        SDL_GetRendererOutputSize(bare.renderer, &w, &h);
        std::printf("first-frame-ms %.1f output %dx%d\n", emscripten_get_now(), w, h);
        std::fflush(stdout);
    }
}

}  // namespace

int main() {
    // Kept for the life of the page: the main loop below never returns to main.
    static Bare bare;
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        std::fprintf(stderr, "error: SDL_Init: %s\n", SDL_GetError());
        return 1;
    }

    SDL_AudioSpec want{};
    want.freq = 48000;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = fillSilence;
    SDL_AudioSpec have{};
    bare.audio = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (bare.audio == 0) {
        std::fprintf(stderr, "error: SDL_OpenAudioDevice: %s\n", SDL_GetError());
        return 1;
    }
    SDL_PauseAudioDevice(bare.audio, 0);
    std::printf("audio %d Hz %d channels, driver %s\n", have.freq, have.channels,
                SDL_GetCurrentAudioDriver());

    bare.window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 720,
                                   1280, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    bare.renderer = bare.window != nullptr
                        ? SDL_CreateRenderer(bare.window, -1, SDL_RENDERER_ACCELERATED)
                        : nullptr;
    if (bare.renderer == nullptr) {
        std::fprintf(stderr, "error: window or renderer: %s\n", SDL_GetError());
        return 1;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(bare.renderer, &info);
    std::printf("renderer %s\n", info.name);
    std::fflush(stdout);

    // 0 frames per second: run from requestAnimationFrame, as a game does.
    emscripten_set_main_loop_arg(frame, &bare, 0, 1);
    return 0;
}
