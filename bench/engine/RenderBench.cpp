// Drawing cost of the SDL renderer in software (the dummy video driver, as in CI): a frame of
// 100 tinted, rotated pictures, and a redraw of cached text lines; and the scaling of one
// picture for one-to-one copies.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "base/FolderResources.h"
#include "base/Log.h"
#include "platform/sdl/PictureScaler.h"
#include "platform/sdl/RgbaImage.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlWindow.h"

namespace {

// Drops Info messages and sends errors to stderr, which keeps them apart from the benchmark's
// results on stdout. The length is passed along with the text because a string_view need not end
// in a zero byte.
class QuietLog : public nt::ILog {
  public:
    void Info(std::string_view) override {}
    void Error(std::string_view message) override {
        std::fprintf(stderr, "error: %.*s\n", static_cast<int>(message.size()), message.data());
    }
};

// A 720 x 1280 software window with a 128 x 128 picture in a scratch resource folder.
struct Stage {
    Stage() {
        // Both variables must be set before SDL starts below. The 0 keeps a video driver already
        // chosen in the environment, while the 1 replaces whatever render driver was set, so the
        // figures are for software drawing.
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_RENDER_DRIVER", "software", 1);
        folder = std::filesystem::temp_directory_path() / "nt-bench-render";
        std::filesystem::create_directories(folder / "art");
        std::filesystem::create_directories(folder / "fonts");
        nt::RgbaImage picture{128, 128, std::vector<std::uint8_t>(128 * 128 * 4, 255)};
        // A row takes 128 * 4 = 512 bytes, so i / 512 is the row number: the second byte of each
        // pixel runs from 0 in the top row to 127 in the bottom one, and the other bytes stay 255.
        for (std::size_t i = 0; i < picture.pixels.size(); i += 4) {
            picture.pixels[i + 1] = static_cast<std::uint8_t>(i / 512);  // a gradient
        }
        std::string error;
        nt::SavePng(picture, (folder / "art" / "tile.png").string(), error);
        // A folder named in the environment wins over the one compiled in. skip_existing accepts a
        // font left by an earlier run, where a plain copy would throw.
        const char* built = std::getenv("NT_RESOURCE_DIR");
        std::filesystem::copy_file(
            std::filesystem::path(built != nullptr ? built : NT_BENCH_RESOURCE_DIR) / "fonts" /
                "DejaVuSans.ttf",
            folder / "fonts" / "DejaVuSans.ttf", std::filesystem::copy_options::skip_existing);
        // The order matters: the renderer is built from the window and the resources, and the
        // picture must be on disk before LoadTexture asks for it by its path inside the folder.
        resources = std::make_unique<nt::FolderResources>(folder);
        library = std::make_unique<nt::SdlLibrary>();
        window = std::make_unique<nt::SdlWindow>(nt::WindowOptions{nt::Vector2{720, 1280}, "bench"},
                                                 log);
        renderer = std::make_unique<nt::SdlRenderer>(*window, *resources, log);
        tile = renderer->LoadTexture("art/tile.png");
    }
    // Takes things down in reverse order of creation, and deletes the folder only once the
    // renderer is gone. The error_code overload reports a failed removal without throwing out of
    // the destructor.
    ~Stage() {
        renderer.reset();
        window.reset();
        library.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    std::filesystem::path folder;
    // Declared before the window and the renderer, which are given it, so it is destroyed after
    // them.
    QuietLog log;
    std::unique_ptr<nt::FolderResources> resources;
    std::unique_ptr<nt::SdlLibrary> library;
    std::unique_ptr<nt::SdlWindow> window;
    std::unique_ptr<nt::SdlRenderer> renderer;
    nt::TextureId tile = 0;
};

// Argument 1 turns every picture (the common case of the board's tiles), 0 draws them upright,
// which shows what the software renderer's rotation costs.
void BM_Draw100TintedRotatedPictures(benchmark::State& state) {
    // Built outside the timed loop, so start-up and texture loading are not in the figure.
    Stage stage;
    const bool rotated = state.range(0) != 0;
    for (auto _ : state) {
        stage.renderer->BeginFrame(nt::Color{0.1f, 0.1f, 0.2f, 1});
        for (int i = 0; i < 100; ++i) {
            // Ten columns by ten rows: picture 37 lands at x = 60 + 60 * 7 = 480, y = 100 + 110 *
            // 3 = 430. Columns are 60 apart and pictures 96 wide, so neighbours in a row overlap.
            const float x = 60.0f + 60.0f * static_cast<float>(i % 10);
            const float y = 100.0f + 110.0f * static_cast<float>(i / 10);
            // The + 1 keeps picture 0 from being upright in the rotated run; picture 52 gets 364 %
            // 360 + 1 = 5. The green tint climbs from 0.3 to 0.993, staying below 1.
            stage.renderer->Draw(
                {stage.tile,
                 {x, y},
                 {96, 96},
                 rotated ? static_cast<float>(i * 7 % 360 + 1) : 0.0f,
                 nt::Color{1.0f, 0.3f + 0.007f * static_cast<float>(i), 0.5f, 0.8f}});
        }
        stage.renderer->EndFrame();
    }
    // Counts pictures, not frames, so the reported rate is pictures per second.
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_Draw100TintedRotatedPictures)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// An empty frame: the clear and the present alone.
void BM_EmptyFrame(benchmark::State& state) {
    Stage stage;
    for (auto _ : state) {
        stage.renderer->BeginFrame(nt::Color{0, 0, 0, 1});
        stage.renderer->EndFrame();
    }
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMillisecond);

void BM_Redraw20CachedTextLines(benchmark::State& state) {
    Stage stage;
    // The texts, sizes and colours are fixed before timing starts, so every frame asks for the
    // same 20 lines again.
    std::vector<nt::TextDraw> lines;
    for (int i = 0; i < 20; ++i) {
        lines.push_back({"Level " + std::to_string(i + 1),
                         {360, 60.0f + 60.0f * static_cast<float>(i)},
                         36.0f,
                         nt::Color{1, 1, 1, 1}});
    }
    for (auto _ : state) {
        stage.renderer->BeginFrame(nt::Color{0, 0, 0, 1});
        for (const auto& line : lines)
            stage.renderer->DrawText(line);
        stage.renderer->EndFrame();
    }
    state.SetItemsProcessed(state.iterations() * 20);
}
BENCHMARK(BM_Redraw20CachedTextLines)->Unit(benchmark::kMillisecond);

// One picture prepared for one-to-one copies (on a worker, in the game): a 256 x 256 picture
// with a clear margin shrunk to a tile's size at 720 x 1280 (157), or enlarged to the board's
// backdrop (522). Items are output pixels.
void BM_ScalePicture(benchmark::State& state) {
    const int size = static_cast<int>(state.range(0));
    nt::RgbaImage picture{256, 256, std::vector<std::uint8_t>(256 * 256 * 4, 0)};
    for (int y = 32; y < 224; ++y) {
        for (int x = 32; x < 224; ++x) {
            auto* pixel = picture.pixels.data() + (static_cast<std::size_t>(y) * 256 + x) * 4;
            pixel[0] = static_cast<std::uint8_t>(x);
            pixel[1] = static_cast<std::uint8_t>(y);
            pixel[2] = 90;
            pixel[3] = static_cast<std::uint8_t>(std::min(255, (x - 32) * 8));
        }
    }
    std::vector<std::uint32_t> out(static_cast<std::size_t>(size) * size);
    for (auto _ : state) {
        nt::ScalePicture(picture, size, size, nt::Color{0.9f, 0.95f, 1.0f, 1.0f}, 0, out.data(),
                         size * 4);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * size * size);
}
BENCHMARK(BM_ScalePicture)->Arg(157)->Arg(522)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
