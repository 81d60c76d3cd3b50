#pragma once
// The real game's scene on the headless platform, watched through what it draws: the tiles,
// the buttons and the cards are found by their pictures in the last drawn frame.

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "base/FolderResources.h"
#include "engine/platform/FrameStep.h"
#include "engine/prefs/MemoryStore.h"
#include "platform/null/NullPlatform.h"
#include "tests/soak/Arrangement.h"
#include "tests/soak/QuietMixer.h"
#include "tests/support/ScratchFolder.h"

namespace nt::test {

// How to start the game.
struct NullGameOptions {
    // The canvas, in pixels; the layout depends on it.
    Vector2 canvas{720.0f, 1280.0f};
    // Advertisement cards off, as with --no-ads.
    bool noAds = true;
    // The how-to-play card of the first start shut, as with --no-help.
    bool firstStartHelp = false;
    // A window that can go fullscreen, as on the desktop.
    bool fullscreenSupported = true;
    // Seed of the board's random generator, so random boards repeat.
    std::uint32_t seed = 1;
    // A share code to play, as with --level.
    std::optional<std::string> level{};
    // Preferences stored before the game starts: key and integer or text.
    std::vector<std::pair<std::string, std::variant<int, std::string>>> stored;
    // Values of kinds the game does not read, as a file may hold them: key and JSON text.
    std::vector<std::pair<std::string, std::string>> storedOther{};
};

// One tile picture of the drawn frame.
struct DrawnTile {
    // Tile type value read from the picture (0 Turn … 4 Bridge).
    int type = 0;
    // Counter-clockwise angle of the picture in degrees, in [0, 360).
    float degrees = 0.0f;
    // Centre in world coordinates (origin lower left, y up).
    Vector2 center;
    // Side of the picture.
    float side = 0.0f;
    // The picture's tint.
    Color tint;
};

// Runs the game built by BuildGameScene over the null platform, an in-memory store and the
// generated resources, one stepped frame at a time.
class NullGame {
  public:
    // Builds the game; nothing runs before the first frame.
    explicit NullGame(const NullGameOptions& options);
    // Closes the scene before the store goes.
    ~NullGame();
    NullGame(const NullGame&) = delete;
    NullGame& operator=(const NullGame&) = delete;

    // Advances the clock by `seconds` and runs one frame; false once the game ended.
    bool Frame(double seconds = 1.0 / 60.0);
    // Runs frames until nothing animates and no input waits (at most `maxFrames`); returns
    // the number of frames run.
    int Settle(int maxFrames = 600);
    // Runs frames of 1/30 s until `seconds` of clock time have passed.
    void Wait(double seconds);
    // A press and a release at the world point, then frames until settled.
    void Tap(Vector2 world);
    // A tap on the one drawn text `text`; false, tapping nothing, when it is not drawn once.
    bool TapText(const std::string& text);
    // A press at `from`, moves in small steps over several frames, a release at `to`, then
    // frames until settled.
    void Drag(Vector2 from, Vector2 to);

    // The nine tile pictures of the last drawn frame (fewer or more means something is wrong).
    std::vector<DrawnTile> Tiles() const;
    // Every drawn picture `path` ("art/button_next.png"), in drawing order.
    std::vector<SpriteDraw> Sprites(const std::string& path) const;
    // The centre of the one drawn picture `path`, or none when it is not drawn.
    std::optional<Vector2> Picture(const std::string& path) const;
    // The centre of the one drawn text `text`, or none when it is not drawn or drawn twice.
    std::optional<Vector2> Text(const std::string& text) const;
    // Number of plain (untextured) rectangles drawn, such as the advertisement backdrop.
    int PlainRectangles() const;
    // The saved arrangement, when one is stored and reads as the game writes it.
    std::optional<Arrangement> SavedTiles() const;
    // The window point of a world point (y flipped).
    Vector2 ToWindow(Vector2 world) const { return {world.x, _canvas.y - world.y}; }

    // The preferences store the game reads and writes.
    MemoryStore store;
    // The generated resources.
    FolderResources resources;
    // A mixer whose memory does not grow with every sound played.
    QuietMixer mixer;
    // The headless services; its resources and mixer are replaced by the ones above.
    NullPlatform null{store};
    // The services as the scene takes them.
    Platform platform;

  private:
    Vector2 _canvas;
    // Where the game keeps its analytics file; removed after the game.
    ScratchFolder _dataFolder;
    std::unique_ptr<IFrameStep> _game;
    bool _running = true;
};

// Cell centres of the unlocked board of a fresh game on `canvas`, [row][column] in world
// coordinates, read from the drawn tiles; the layout every test aims its gestures with.
std::array<std::array<Vector2, 3>, 3> CellCentres(Vector2 canvas);
// The cell [row][column] (entry 3 × row + column) whose centre is within `tolerance` of
// `point`, or none.
std::optional<int> CellAt(const std::array<std::array<Vector2, 3>, 3>& centres, Vector2 point,
                          float tolerance);

}  // namespace nt::test
