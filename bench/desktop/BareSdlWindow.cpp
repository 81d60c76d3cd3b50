// The least any SDL2 game does before its first frame, as the baseline of the game's start-up:
// video and audio started, an audio device playing silence, a resizable high-density window
// of the game's default size with the renderer SDL picks by default (SDL_RENDER_DRIVER chooses
// another), one cleared and presented frame. Then it waits for events until it is told to
// quit (SIGTERM included), as a game would. The chosen renderer's name goes to standard
// output as "renderer NAME".

#include <SDL.h>

#include <cstddef>
#include <cstdio>

namespace {

void FillWithSilence(void* silence, Uint8* stream, int length) {
    SDL_memset(stream, *static_cast<Uint8*>(silence), static_cast<std::size_t>(length));
}

int Failed(const char* what) {
    std::fprintf(stderr, "nt_bare_sdl_window: %s: %s\n", what, SDL_GetError());
    SDL_Quit();
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    (void)argc;
    (void)argv;
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO) != 0) {
        return Failed("SDL_Init");
    }
    Uint8 silence = 0;
    SDL_AudioSpec wanted{};
    wanted.freq = 44100;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 2;
    wanted.samples = 1024;
    wanted.callback = FillWithSilence;
    wanted.userdata = &silence;
    SDL_AudioSpec obtained{};
    // The device starts paused: the callback runs only after the format's silence is known.
    const SDL_AudioDeviceID audio = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (audio == 0) {
        return Failed("SDL_OpenAudioDevice");
    }
    silence = obtained.silence;
    SDL_PauseAudioDevice(audio, 0);

    SDL_Window* window =
        SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 720, 1280,
                         SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window == nullptr) {
        return Failed("SDL_CreateWindow");
    }
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0);
    if (renderer == nullptr) {
        return Failed("SDL_CreateRenderer");
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    std::printf("renderer %s\n", info.name);
    std::fflush(stdout);

    SDL_SetRenderDrawColor(renderer, 28, 32, 48, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);

    SDL_Event event;
    while (SDL_WaitEvent(&event) != 0 && event.type != SDL_QUIT) {
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_CloseAudioDevice(audio);
    SDL_Quit();
    return 0;
}
