/*
 * Builds the scene the board tests run in, feeds it pointer input and checks that the tile objects
 * agree with the model. BuildBoard stores the level and tiles in the preferences, creates the
 * renderer and the manager and links them; FirstFrame then runs a frame and records which object
 * stands for which tile. That record has to be made before anything moves, because
 * ExpectObjectsFollowModel relies on it for the rest of the test. Taps and drags are queued as
 * events and take effect as frames run, whereas random moves go straight to the board.
 * OneTapFromSolved needs no scene and only prepares a tile string.
 */
#include "tests/view/ViewFixture.h"

#include <algorithm>
#include <iostream>
#include <random>

#include "levels/Level.h"
#include "solve/BoardConstraint.h"
#include "solve/Solver.h"
#include "view/DragAndDropHandler.h"
#include "view/TileOrientation.h"
#include "view/TileSoundController.h"

namespace nt::test {

// The seed differs from run to run, so it is printed to let a failing sequence be played again.
unsigned FreshSeed() {
    const unsigned seed = std::random_device{}();
    std::cout << "seed " << seed << "\n";
    return seed;
}

// Keeps the order of the plays and repeats a clip for each time it was played; other audio
// operations are left out.
std::vector<ClipId> ViewTest::PlayedClips() const {
    std::vector<ClipId> clips;
    for (const NullAudio::Record& record : null.audio.History()) {
        if (record.op == NullAudio::Op::Play)
            clips.push_back(record.clip);
    }
    return clips;
}

Template BoardViewTest::TileTemplate(const std::string& name) {
    // The result is a function that fills in a tile object when it is called. It holds its own
    // copy of the name but only a pointer to the fixture, whose clips it reads at that time, so
    // the fixture must outlive it.
    return [this, name](SceneObject& tile) {
        tile.SetName(name);
        tile.AddComponent<Image>();
        auto& sounds = tile.AddComponent<TileSoundController>();
        // Each sound gets a child object of its own with one AudioSource. The returned pointer
        // refers to the component in the scene, which keeps ownership.
        const auto source = [&tile](const char* what, const AudioClip& clip) {
            auto& audio = tile.CreateChild(what).AddComponent<AudioSource>();
            audio.clip = clip;
            return &audio;
        };
        sounds.DragSound = source("drag", dragClip);
        sounds.DropSound = source("drop", dropClip);
        sounds.RotateSound = source("rotate", rotateClip);
        tile.AddComponent<DragAndDropHandler>();
        tile.AddComponent<EventTrigger>();
    };
}

void BoardViewTest::StartBoard(const std::string& tiles, int level, Vector2 size, float padding) {
    BuildBoard(tiles, level, size, padding);
    FirstFrame();
}

void BoardViewTest::FirstFrame() {
    // The tile objects do not exist until this frame has run. If the count below is wrong, the
    // assertion leaves only this function: the map stays empty and the calling test goes on unless
    // it checks for fatal failures.
    Frame();
    // The objects are made row by row from the bottom, each as the last child; nothing has
    // moved yet, so child k is the object of the tile at cell k.
    ASSERT_EQ(boardObject->ChildCount(), 9u);
    // The key is the tile's address, not its cell, so an entry stays right when tiles are swapped.
    // Cell k is row k / 3, column k % 3: k = 5 is row 1, column 2.
    for (int k = 0; k < 9; ++k)
        _tileObjects[&TileAt(k / 3, k % 3)] = &boardObject->GetChild(static_cast<std::size_t>(k));
}

void BoardViewTest::BuildBoard(const std::string& tiles, int level, Vector2 size, float padding,
                               bool managerFirst) {
    // Level and tiles are stored before either component is created, so both find them whichever
    // starts first.
    GamePreferences::SetCurrentLevel(level);
    store.SetString(GamePreferences::TilesKey, tiles);
    if (managerFirst)
        manager = &root().CreateChild("game").AddComponent<GameManager>();

    boardObject = &root().CreateChild("board");
    // With anchors and pivot at the bottom-left corner, the board's own coordinates equal canvas
    // coordinates. CellCenter depends on this, as its result serves both as a pointer position and
    // as an expected object position.
    boardObject->SetAnchors({0.0f, 0.0f});
    boardObject->SetPivot({0.0f, 0.0f});
    boardObject->SetSize(size);
    renderer = &boardObject->AddComponent<TilesRenderer>();
    renderer->turnTileTemplate = TileTemplate("turn");
    renderer->passTileTemplate = TileTemplate("pass");
    renderer->forkTileTemplate = TileTemplate("fork");
    renderer->crossingTileTemplate = TileTemplate("crossing");
    renderer->bridgeTileTemplate = TileTemplate("bridge");
    renderer->invalidTileDesaturationFactor = 0.5f;
    renderer->hintIncorrectColor = Color{1.0f, 0.0f, 0.0f, 0.5f};
    // With both animations lasting one second, the seconds passed to Frame are also the fraction
    // of the animation done.
    renderer->rotationAnimationDuration = 1.0f;
    renderer->paddingPercent = padding;
    renderer->paddingAnimationDuration = 1.0f;
    renderer->analytics = &analytics;

    if (!managerFirst)
        manager = &root().CreateChild("game").AddComponent<GameManager>();
    // The links are set here for both creation orders and before any frame runs, so neither
    // component starts without the other.
    manager->tilesRenderer = renderer;
    manager->winSound = &manager->GetObject().AddComponent<AudioSource>();
    renderer->gameManager = manager;
}

Vector2 BoardViewTest::CellCenter(int row, int column) const {
    const Vector2 size = boardObject->RectSize();
    // The cells are square and fill the shorter side from the bottom-left corner. On a 900 by 600
    // board the pitch is 200, so row 0, column 1 has its centre at (300, 100), and everything
    // right of x = 600 is empty.
    const float pitch = std::min(size.x, size.y) / 3.0f;
    return {(static_cast<float>(column) + 0.5f) * pitch, (static_cast<float>(row) + 0.5f) * pitch};
}

void BoardViewTest::TapAt(Vector2 point) {
    null.events.Tap(point.x, point.y);
    Frame();
    Frame();
}

void BoardViewTest::DragBetween(Vector2 from, Vector2 to) {
    null.events.Drag(from, to, 4);
    Frames();
}

void BoardViewTest::PlayRandomMoves(int steps, const std::function<void()>& afterEach) {
    const unsigned seed = FreshSeed();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> cell(0, 8);
    for (int step = 0; step < steps; ++step) {
        const int a = cell(random);
        // The offset from a is between 1 and 8, so b is never a: a = 7 with a draw of 7 gives 15 %
        // 9 = 6. It is drawn on rotation steps too, so each step starts from two draws.
        const int b = (a + 1 + cell(random) % 8) % 9;
        // Steps 0, 3, 6 and so on rotate a tile, the others swap two.
        if (step % 3 == 0) {
            board().RotateRight(TileAt(a / 3, a % 3));
        } else {
            board().Swap(TileAt(a / 3, a % 3), TileAt(b / 3, b % 3));
        }
        afterEach();
    }
}

bool BoardViewTest::TapTurns(int row, int column) {
    // A turn is recognised by its sound, which plays when the turn starts. True therefore means
    // only that the turn began: the model still has the old rotation until the animation ends.
    const std::size_t before = null.audio.PlayCount(rotateClip.id);
    TapAt(CellCenter(row, column));
    return null.audio.PlayCount(rotateClip.id) > before;
}

float BoardViewTest::PaddingInForce() const {
    // The side is (1 - 4p) pitches.
    return (1.0f - renderer->CalculateTileSize() / renderer->CalculateTileSizeWithPadding()) / 4.0f;
}

void BoardViewTest::ExpectObjectsFollowModel(std::size_t otherChildren) const {
    // No object is rebuilt or added: the same nine stand for the same nine tiles throughout.
    ASSERT_EQ(boardObject->ChildCount(), 9u + otherChildren);
    // The total alone would not notice a tile object replaced by another child. Nine children must
    // also be among those recorded by FirstFrame, while otherChildren allows for additions such as
    // a cursor.
    std::size_t tileChildren = 0;
    for (std::size_t k = 0; k < boardObject->ChildCount(); ++k) {
        const SceneObject* const child = &boardObject->GetChild(k);
        tileChildren += std::any_of(_tileObjects.begin(), _tileObjects.end(),
                                    [child](const auto& entry) { return entry.second == child; })
                            ? 1
                            : 0;
    }
    EXPECT_EQ(tileChildren, 9u);
    // The sizes and angles below are those of a board at rest. A turn still running would fail the
    // orientation check, because the model changes only when it ends.
    const float side = renderer->CalculateTileSize();
    for (int row = 0; row < Board::Rows; ++row) {
        for (int column = 0; column < Board::Columns; ++column) {
            const Tile& tile = TileAt(row, column);
            const SceneObject& object = ObjectAt(row, column);
            const Vector2 center = CellCenter(row, column);
            SCOPED_TRACE("cell " + std::to_string(row) + "," + std::to_string(column));
            EXPECT_NEAR(object.AnchoredPosition().x, center.x, 1e-3);
            EXPECT_NEAR(object.AnchoredPosition().y, center.y, 1e-3);
            EXPECT_NEAR(object.WorldCenter().x, center.x, 1e-3);
            EXPECT_NEAR(object.WorldCenter().y, center.y, 1e-3);
            EXPECT_FLOAT_EQ(object.Size().x, side);
            EXPECT_TRUE(
                Quaternion::SameOrientation(object.LocalRotation(), ToQuaternion(tile.Rotation)))
                << "angle " << object.LocalRotation().AngleZDegrees();
        }
    }
}

// A board of level 1 that one tap on a rotatable tile solves, and that tile's cell.
std::pair<std::string, int> OneTapFromSolved() {
    const Solver::SolutionRange solutions = Solver::GetSolutions(Level::Get(0));
    // The iterator owns the search its grid lives in.
    const Solver::SolutionIterator first = solutions.begin();
    const TileGrid& solution = *first;
    for (int k = 0; k < 9; ++k) {
        TileGrid tiles;
        for (int n = 0; n < 9; ++n) {
            const Tile& original = *solution[n / 3][n % 3];
            // New tiles are made for each candidate. The grid holds shared pointers, so copying
            // those would let the rotation below change the solution itself.
            tiles[n / 3][n % 3] = std::make_shared<Tile>(original.Type, original.Rotation);
        }
        Tile& candidate = *tiles[k / 3][k % 3];
        if (!candidate.CanRotate())
            continue;
        // Turned back by one quarter, so that the turn a tap makes restores the solution.
        candidate.RotateLeft();
        Board board(tiles);
        // A level can have several solutions, and the turned board may be one of them. Such a
        // candidate is passed over, since the board must start unsolved.
        const bool solved = board.IsValid() && IsValid(board, *Level::Get(0)[0]);
        if (!solved)
            return {GamePreferences::Serialize(tiles), k};
    }
    // An empty string tells the caller that no cell qualified; the cell number is then 0 and has
    // no meaning.
    return {};
}

}  // namespace nt::test
