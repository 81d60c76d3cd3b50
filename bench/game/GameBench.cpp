// Cost of one board change in the whole game scene, on the null platform: the scene that
// BuildGameScene makes, level number 2 (the level with the most solutions), a tile dragged
// onto another exactly as a player does it.
//
// The scene keeps its objects to itself, so the swap is reached the way a player reaches it:
// a press on one tile, a move onto another and the release there. The release's frame runs
// the drop, which calls Board::Swap with every subscriber (the tiles renderer, the game
// manager and its save, the constraint pictures, the hint button's closest solution); the
// drop sound starts right after the drop returns, so its Play call splits that frame in two:
//   BoardChange     frame start → drop sound: the swap with every subscriber (plus the
//                   pointer dispatch that leads to it, a hit test over the scene's images);
//   FrameAfterSwap  drop sound → end of frame: updates, routines, tweens, rectangle
//                   notifications, layout and the draw list compared with the last one;
//   WholeDropFrame  both together.
// The press and the move run in frames of their own and are not timed.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/GameScene.h"
#include "base/FolderResources.h"
#include "engine/prefs/FileStore.h"
#include "engine/prefs/MemoryStore.h"
#include "game/GamePreferences.h"
#include "model/Board.h"
#include "platform/null/NullLog.h"
#include "platform/null/NullPlatform.h"

namespace nt {
namespace {

using Clock = std::chrono::steady_clock;

// Level index 1 (number 2) has the most solutions, so its closest solution costs the most.
constexpr int BenchLevel = 1;
// Random boards of the benchmark are the same in every run.
constexpr std::uint32_t BenchSeed = 20240611;
// The frame step the desktop loop aims at.
constexpr double FrameSeconds = 1.0 / 60.0;

// The width and height stored in a PNG file's header, or none for anything else.
std::optional<Vector2> PngSize(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    unsigned char header[24] = {};
    if (!stream.read(reinterpret_cast<char*>(header), sizeof header))
        return std::nullopt;
    const auto word = [&header](int at) {
        return (static_cast<unsigned>(header[at]) << 24) |
               (static_cast<unsigned>(header[at + 1]) << 16) |
               (static_cast<unsigned>(header[at + 2]) << 8) | static_cast<unsigned>(header[at + 3]);
    };
    if (header[1] != 'P' || header[2] != 'N' || header[3] != 'G')
        return std::nullopt;
    return Vector2{static_cast<float>(word(16)), static_cast<float>(word(20))};
}

// The null mixer, noting the moment the drop sound starts: the drop has returned by then.
class DropClockAudio : public IAudio {
  public:
    explicit DropClockAudio(NullAudio& inner) : _inner(inner) {}

    ClipId LoadClip(const std::string& resourcePath, bool streamed) override {
        const ClipId clip = _inner.LoadClip(resourcePath, streamed);
        if (resourcePath == "sound/drop.wav")
            _dropClip = clip;
        return clip;
    }
    VoiceId Play(ClipId clip) override {
        if (clip == _dropClip && _dropClip != 0)
            dropPlayedAt = Clock::now();
        return _inner.Play(clip);
    }
    void Pause(VoiceId voice) override { _inner.Pause(voice); }
    void Resume(VoiceId voice) override { _inner.Resume(voice); }
    void Stop(VoiceId voice) override { _inner.Stop(voice); }
    bool IsPlaying(VoiceId voice) const override { return _inner.IsPlaying(voice); }
    bool IsPaused(VoiceId voice) const override { return _inner.IsPaused(voice); }

    // When the drop sound last started; none until it does.
    std::optional<Clock::time_point> dropPlayedAt;

  private:
    NullAudio& _inner;
    ClipId _dropClip = 0;
};

// The real scene on the null platform: a 720 × 1280 canvas, the generated resources, an
// in-memory store on level number 2, started and settled.
class GameOnNullPlatform {
  public:
    // Runs `settleFrames` frames after building the scene.
    explicit GameOnNullPlatform(int settleFrames = 300) : _dataDir(MakeDataDir()) {
        _store.SetInt(GamePreferences::CurrentLevelKey, BenchLevel);
        _null.renderer.SetCanvasSize({720.0f, 1280.0f});
        // Real picture sizes, so aspect-preserving pictures lay out as in the game.
        for (const auto& entry : std::filesystem::directory_iterator(_resources.Root() / "art")) {
            if (const auto size = PngSize(entry.path()))
                _null.renderer.SetTextureSize("art/" + entry.path().filename().string(), *size);
        }
        Board::SeedRandom(BenchSeed);
        AppOptions options;
        options.dataDir = _dataDir;
        _game = BuildGameScene(_platform, options);
        // 300 frames are long enough for every start phase and the delayed loads.
        for (int i = 0; i < settleFrames; ++i)
            Frame();
    }

    ~GameOnNullPlatform() {
        _game.reset();
        std::error_code ignored;
        std::filesystem::remove_all(_dataDir, ignored);
    }

    GameOnNullPlatform(const GameOnNullPlatform&) = delete;
    GameOnNullPlatform& operator=(const GameOnNullPlatform&) = delete;

    // Steps the clock by one frame and runs the frame.
    void Frame() {
        _null.clock.Advance(FrameSeconds);
        if (!_game->RunFrame())
            throw std::runtime_error("the game ended during the benchmark");
    }

    // Centres of the first two tiles of different types in the last frame drawn; false when
    // the board is not on screen.
    bool FindTwoTiles(Vector2& first, Vector2& second) const {
        const TextureId turn = _null.renderer.TextureOf("art/tile_turn.png");
        const TextureId fork = _null.renderer.TextureOf("art/tile_fork.png");
        bool haveFirst = false;
        bool haveSecond = false;
        for (const SpriteDraw& sprite : _null.renderer.LastSprites()) {
            if (!haveFirst && sprite.texture == turn) {
                first = sprite.center;
                haveFirst = true;
            } else if (!haveSecond && sprite.texture == fork) {
                second = sprite.center;
                haveSecond = true;
            }
        }
        return haveFirst && haveSecond && turn != 0 && fork != 0;
    }

    // Presses at `from` and moves onto `to` in frames of their own, then queues the release
    // at `to` for the next frame.
    void PrepareDrop(Vector2 from, Vector2 to) {
        _null.events.Pointer(PointerEvent::Type::Down, from);
        Frame();
        _null.events.Pointer(PointerEvent::Type::Move, (from + to) * 0.5f);
        Frame();
        _null.events.Pointer(PointerEvent::Type::Move, to);
        Frame();
        _null.events.Pointer(PointerEvent::Type::Up, to);
        _audio.dropPlayedAt.reset();
    }

    // When the last drop's sound started.
    std::optional<Clock::time_point> DropPlayedAt() const { return _audio.dropPlayedAt; }
    // The level being played, as the game stored it.
    int StoredLevel() const { return _store.GetInt(GamePreferences::CurrentLevelKey, -1); }
    // The board changes the game counted in this level.
    int StoredBoardChanges() const {
        return _store.GetInt(GamePreferences::CurrentLevelBoardChangesKey, 0);
    }

  private:
    static std::filesystem::path MakeDataDir() {
        std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                    ("nt-bench-game-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        return dir;
    }

    std::filesystem::path _dataDir;
    MemoryStore _store;
    NullPlatform _null{_store};
    FolderResources _resources{NT_RESOURCE_DIR};
    DropClockAudio _audio{_null.audio};
    Platform _platform{_null.clock, _null.events, _null.renderer, _audio,
                       _resources,  _store,       _null.log,      _null.app};
    std::unique_ptr<IFrameStep> _game;
};

// Which part of the drop's frame a run reports.
enum class Part { BoardChange, FrameAfterSwap, WholeDropFrame };

void BM_DropFrame(benchmark::State& state, Part part) {
    std::printf("board seed %u, level index %d\n", BenchSeed, BenchLevel);
    GameOnNullPlatform game;
    Vector2 a;
    Vector2 b;
    if (!game.FindTwoTiles(a, b)) {
        state.SkipWithError("no turn and fork tiles on screen");
        return;
    }
    const int changesBefore = game.StoredBoardChanges();
    int drops = 0;
    for (auto _ : state) {
        // Every drop swaps back what the one before swapped, so two boards alternate.
        game.PrepareDrop(a, b);
        const Clock::time_point start = Clock::now();
        game.Frame();
        const Clock::time_point end = Clock::now();
        const auto dropped = game.DropPlayedAt();
        if (!dropped) {
            state.SkipWithError("the release did not drop the tile");
            return;
        }
        ++drops;
        const Clock::time_point from = part == Part::FrameAfterSwap ? *dropped : start;
        const Clock::time_point to = part == Part::BoardChange ? *dropped : end;
        state.SetIterationTime(std::chrono::duration<double>(to - from).count());
    }
    // A solved level would lock the board and measure something else.
    if (game.StoredLevel() != BenchLevel || game.StoredBoardChanges() != changesBefore + drops) {
        const std::string why = "level " + std::to_string(game.StoredLevel()) + ", " +
                                std::to_string(game.StoredBoardChanges() - changesBefore) +
                                " board changes for " + std::to_string(drops) + " drops";
        state.SkipWithError(why.c_str());
    }
}
BENCHMARK_CAPTURE(BM_DropFrame, BoardChange, Part::BoardChange)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_DropFrame, FrameAfterSwap, Part::FrameAfterSwap)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_DropFrame, WholeDropFrame, Part::WholeDropFrame)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// A frame in which nothing changed: what the game costs per frame while a sound plays or a
// routine polls.
void BM_IdleFrame(benchmark::State& state) {
    GameOnNullPlatform game;
    for (auto _ : state)
        game.Frame();
}
BENCHMARK(BM_IdleFrame)->Unit(benchmark::kMicrosecond);

// Start-up of the scene on the null platform: building it and its first frame, in which the
// hint button decodes every solution of level 2. The null mixer and renderer read no files,
// so the pictures, sounds and font of the desktop start are not in this figure.
void BM_SceneStart(benchmark::State& state) {
    for (auto _ : state) {
        GameOnNullPlatform game(1);
        benchmark::DoNotOptimize(game.StoredLevel());
    }
}
BENCHMARK(BM_SceneStart)->Unit(benchmark::kMillisecond);

// Reading the files the desktop start reads through the resource folder: every sound (the
// three music clips are kept whole for streaming), the font and level 2's solutions.
void BM_StartFilesRead(benchmark::State& state) {
    FolderResources resources(NT_RESOURCE_DIR);
    const std::vector<std::string> paths = {
        "sound/click.wav",  "sound/drag.wav",      "sound/drop.wav",   "sound/rotate.wav",
        "sound/win.wav",    "sound/music1.wav",    "sound/music2.wav", "sound/music3.wav",
        "Solutions/level2", "fonts/DejaVuSans.ttf"};
    std::size_t bytes = 0;
    for (auto _ : state) {
        bytes = 0;
        for (const std::string& path : paths)
            bytes += resources.Load(path).size();
        benchmark::DoNotOptimize(bytes);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(bytes));
}
BENCHMARK(BM_StartFilesRead)->Unit(benchmark::kMillisecond);

// What the game's file store adds to a board change frame on the desktop: the frame's flush
// rewrites preferences.json (write, sync, rename, sync of the folder) after the save.
void BM_PreferencesFlushAfterSave(benchmark::State& state) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("nt-bench-prefs-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    {
        NullLog log;
        FileStore store(dir, log);
        store.SetInt(GamePreferences::CurrentLevelKey, BenchLevel);
        int changes = 0;
        for (auto _ : state) {
            store.SetInt(GamePreferences::CurrentLevelBoardChangesKey, ++changes);
            store.SetString(GamePreferences::TilesKey, changes % 2 == 0
                                                           ? "0,0|1,1|2,0|0,1|3,0|4,0|0,2|1,0|2,1"
                                                           : "0,1|1,1|2,0|0,1|3,0|4,0|0,2|1,0|2,1");
            store.Flush();
        }
    }
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
}
BENCHMARK(BM_PreferencesFlushAfterSave)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace nt

BENCHMARK_MAIN();
