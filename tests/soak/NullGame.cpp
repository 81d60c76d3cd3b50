/*
 * Plays the scene one frame at a time on a clock that only the test advances, and reads the result
 * from the last drawn frame or from the preferences store. Gestures queue pointer events and then
 * run frames, since an event has no effect until a frame takes it. Queries run no frame, so they
 * show the state left by the latest one. The layout helpers at the end start a game of their own
 * to learn where the cells are drawn.
 */
#include "tests/soak/NullGame.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <tuple>

#include "app/GameScene.h"
#include "model/Board.h"

namespace nt::test {

namespace {

// Tile pictures by type value, as the scene names them.
constexpr std::array<const char*, 5> TilePictures = {"art/tile_turn.png", "art/tile_pass.png",
                                                     "art/tile_fork.png", "art/tile_crossing.png",
                                                     "art/tile_bridge.png"};

}  // namespace

// `null` is absent from the list, yet it is ready when `platform` takes its services: members are
// built in declaration order, and its default initializer needs just `store`, declared first.
NullGame::NullGame(const NullGameOptions& options)
    : resources(ResourceDir()),
      platform{null.clock, null.events, null.renderer, mixer, resources, store, null.log, null.app},
      _canvas(options.canvas),
      _dataFolder("null-game") {
    null.renderer.SetCanvasSize(options.canvas);
    null.app.SetFullscreenSupported(options.fullscreenSupported);
    // Preferences go in before the scene is built, so it starts as if an earlier run had left
    // them.
    for (const auto& [key, value] : options.stored) {
        if (const int* number = std::get_if<int>(&value)) {
            store.SetInt(key, *number);
        } else {
            store.SetString(key, std::get<std::string>(value));
        }
    }
    for (const auto& [key, json] : options.storedOther)
        store.SetOther(key, json);
    // Seeding for each game keeps its random boards independent of games built earlier in the same
    // process.
    Board::SeedRandom(options.seed);
    AppOptions app;
    app.noAds = options.noAds;
    app.firstStartHelp = options.firstStartHelp;
    app.level = options.level;
    app.dataDir = _dataFolder.Path();
    _game = BuildGameScene(platform, app);
}

// The game goes first, then its data folder.
NullGame::~NullGame() = default;

bool NullGame::Frame(double seconds) {
    // Once the game has ended, the clock stands still too.
    if (!_running)
        return false;
    null.clock.Advance(seconds);
    _running = _game->RunFrame();
    return _running;
}

// A frame due later than now also ends the loop, so a pending timer needs Wait instead. A result
// equal to `maxFrames` can mean that the game was still busy.
int NullGame::Settle(int maxFrames) {
    int frames = 0;
    // Always one frame: what was just queued has to be taken before the loop may rest.
    do {
        Frame(1.0 / 30.0);
        ++frames;
    } while (_running && frames < maxFrames && _game->SecondsUntilDue() == 0.0);
    return frames;
}

void NullGame::Wait(double seconds) {
    // Time passes in whole frames, so the wait may overshoot: 0.05 s takes two frames, about 0.067
    // s.
    for (double waited = 0.0; waited < seconds && _running; waited += 1.0 / 30.0)
        Frame(1.0 / 30.0);
}

void NullGame::Tap(Vector2 world) {
    null.events.Pointer(PointerEvent::Type::Down, world);
    // The press gets a frame of its own; the release is taken by the first frame of Settle.
    Frame();
    null.events.Pointer(PointerEvent::Type::Up, world);
    Settle();
}

bool NullGame::TapText(const std::string& text) {
    const std::optional<Vector2> at = Text(text);
    if (at)
        Tap(*at);
    return at.has_value();
}

void NullGame::Drag(Vector2 from, Vector2 to) {
    null.events.Pointer(PointerEvent::Type::Down, from);
    Frame();
    constexpr int Steps = 6;
    // Starting at 1 skips a move to the pressed point, and the last step has t = 6/6, so the
    // pointer is already at `to` when released. From x = 0 to 60 the moves go to 10, 20 … 60.
    for (int step = 1; step <= Steps; ++step) {
        const float t = static_cast<float>(step) / static_cast<float>(Steps);
        null.events.Pointer(PointerEvent::Type::Move, from + (to - from) * t);
        Frame();
    }
    null.events.Pointer(PointerEvent::Type::Up, to);
    Settle();
}

std::vector<DrawnTile> NullGame::Tiles() const {
    std::array<TextureId, 5> textures{};
    for (std::size_t type = 0; type < TilePictures.size(); ++type)
        textures[type] = null.renderer.TextureOf(TilePictures[type]);
    std::vector<DrawnTile> tiles;
    for (const SpriteDraw& sprite : null.renderer.LastSprites()) {
        const auto type = std::find(textures.begin(), textures.end(), sprite.texture);
        // Texture 0 marks a plain rectangle. It is tested separately because a tile picture
        // without a texture would put 0 in `textures` and match it.
        if (sprite.texture == 0 || type == textures.end())
            continue;
        DrawnTile tile;
        tile.type = static_cast<int>(type - textures.begin());
        // fmod keeps the sign, hence the second round: -90 becomes 270, and 450 becomes 90.
        tile.degrees = std::fmod(std::fmod(sprite.rotationDegrees, 360.0f) + 360.0f, 360.0f);
        tile.center = sprite.center;
        tile.side = sprite.size.x;
        tile.tint = sprite.tint;
        tiles.push_back(tile);
    }
    return tiles;
}

std::vector<SpriteDraw> NullGame::Sprites(const std::string& path) const {
    const TextureId texture = null.renderer.TextureOf(path);
    std::vector<SpriteDraw> found;
    // Without this exit, a picture that has no texture would match every plain rectangle.
    if (texture == 0)
        return found;
    for (const SpriteDraw& sprite : null.renderer.LastSprites()) {
        if (sprite.texture == texture)
            found.push_back(sprite);
    }
    return found;
}

std::optional<Vector2> NullGame::Picture(const std::string& path) const {
    const std::vector<SpriteDraw> found = Sprites(path);
    if (found.size() != 1)
        return std::nullopt;
    return found.front().center;
}

std::optional<Vector2> NullGame::Text(const std::string& text) const {
    std::optional<Vector2> found;
    for (const TextDraw& drawn : null.renderer.LastTexts()) {
        if (drawn.text != text)
            continue;
        // A second match makes the position ambiguous, so the answer is none, and TapText then
        // taps nothing.
        if (found)
            return std::nullopt;
        found = drawn.center;
    }
    return found;
}

int NullGame::PlainRectangles() const {
    const auto sprites = null.renderer.LastSprites();
    return static_cast<int>(std::count_if(sprites.begin(), sprites.end(),
                                          [](const SpriteDraw& s) { return s.texture == 0; }));
}

std::optional<Arrangement> NullGame::SavedTiles() const {
    const std::optional<std::string> text = store.GetString("tiles");
    if (!text)
        return std::nullopt;
    return ParseTiles(*text);
}

std::array<std::array<Vector2, 3>, 3> CellCentres(Vector2 canvas) {
    NullGameOptions options;
    options.canvas = canvas;
    NullGame game(options);
    game.Settle();
    std::vector<DrawnTile> tiles = game.Tiles();
    // The indexing below needs exactly nine tiles.
    if (tiles.size() != 9)
        throw std::runtime_error("the board draws " + std::to_string(tiles.size()) + " tiles");
    // Rows from the bottom, then columns from the left.
    std::sort(tiles.begin(), tiles.end(), [](const DrawnTile& a, const DrawnTile& b) {
        return std::tie(a.center.y, a.center.x) < std::tie(b.center.y, b.center.x);
    });
    std::array<std::array<Vector2, 3>, 3> centres{};
    for (std::size_t row = 0; row < 3; ++row) {
        // Tiles of one row may differ minutely in y, which would outrank x in the first sort;
        // sorting each row by x alone settles the columns.
        std::sort(tiles.begin() + static_cast<long>(3 * row),
                  tiles.begin() + static_cast<long>(3 * row + 3),
                  [](const DrawnTile& a, const DrawnTile& b) { return a.center.x < b.center.x; });
        for (std::size_t column = 0; column < 3; ++column)
            centres[row][column] = tiles[3 * row + column].center;
    }
    return centres;
}

std::optional<int> CellAt(const std::array<std::array<Vector2, 3>, 3>& centres, Vector2 point,
                          float tolerance) {
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const Vector2 centre =
                centres[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
            // The tolerance spans a square around the centre, edges included. A hit in row 2,
            // column 1 gives 3 × 2 + 1 = 7.
            if (std::abs(centre.x - point.x) <= tolerance &&
                std::abs(centre.y - point.y) <= tolerance)
                return 3 * row + column;
        }
    }
    return std::nullopt;
}

}  // namespace nt::test
