// What a screen reader hears: the level at its start, each key's move on the tile under the
// cursor, the rules when they change, the win; nothing on a frame without news.
#include <algorithm>
#include <string>
#include <vector>

#include "game/SpokenWords.h"
#include "tests/view/ViewFixture.h"
#include "view/Announcer.h"
#include "view/BoardCursor.h"
#include "view/GameControls.h"

namespace nt::test {
namespace {

class AnnouncerTest : public BoardViewTest {
  protected:
    void Start(const std::string& tiles = DefaultTiles) {
        StartBoard(tiles);
        SceneObject& object = boardObject->CreateChild("cursor");
        cursor = &object.AddComponent<BoardCursor>();
        cursor->tilesRenderer = renderer;
        object.AddComponent<GameControls>().cursor = cursor;
        auto& announcer = root().CreateChild("announcer").AddComponent<Announcer>();
        announcer.gameManager = manager;
        announcer.cursor = cursor;
        Frame();
    }
    void Press(KeyCode key, bool shift = false) {
        null.events.Key(key, shift, false);
        Frame();
    }
    // How many texts were said so far.
    std::size_t SaidCount() const { return null.app.AnnouncedCount(); }
    // What was said since `count` texts had been (a test says far fewer than the null
    // platform keeps).
    std::vector<std::string> SaidSince(std::size_t count) const {
        const auto& kept = null.app.LastAnnounced();
        const std::size_t fresh = SaidCount() - count;
        EXPECT_LE(fresh, kept.size());
        return {kept.end() - static_cast<std::ptrdiff_t>(std::min(fresh, kept.size())), kept.end()};
    }

    // Exactly one text was said since `count`, and it begins with `start`.
    void ExpectOneSaidBeginning(std::size_t count, const std::string& start) const {
        const std::vector<std::string> said = SaidSince(count);
        ASSERT_EQ(said.size(), 1u);
        EXPECT_EQ(said[0].rfind(start, 0), 0u) << said[0];
    }

    BoardCursor* cursor = nullptr;
};

TEST_F(AnnouncerTest, TheLevelIsSaidOnceAtTheStartWithItsRules) {
    Start();
    ASSERT_EQ(SaidCount(), 1u);
    const std::string said = SaidSince(0)[0];
    EXPECT_EQ(said, LevelWords("Level 1", manager->GetCurrentConstraints(), board()));
    EXPECT_EQ(said.rfind("Level 1. 1 rule: the ", 0), 0u) << said;
    Frames(5);
    EXPECT_EQ(SaidCount(), 1u) << "a frame without news says nothing";
}

// The default board's middle cell holds a fork at Angle0, the one right of it a bridge.
TEST_F(AnnouncerTest, EachKeySaysWhatItDidToTheTileUnderTheCursor) {
    Start();
    std::size_t before = SaidCount();
    Press(KeyCode::Right);  // wakes the cursor in the middle cell
    EXPECT_EQ(SaidSince(before),
              std::vector<std::string>{"Row 2, column 2: a fork, joining left, bottom and right; "
                                       "does not fit on the top and bottom sides."});
    before = SaidCount();
    Press(KeyCode::Right);
    ExpectOneSaidBeginning(before,
                           "Row 2, column 3: a bridge, joining top with bottom, and left with "
                           "right; ");
    // A bridge takes no turn, which is said rather than left silent.
    before = SaidCount();
    Press(KeyCode::Space);
    EXPECT_EQ(SaidSince(before),
              std::vector<std::string>{"Row 2, column 3: a bridge does not turn."});
    Press(KeyCode::Left);

    // A turn is said when it has turned the tile.
    before = SaidCount();
    Press(KeyCode::Space);
    EXPECT_EQ(SaidCount(), before) << "nothing has turned yet";
    Frame(1.0);
    Frame();
    ExpectOneSaidBeginning(before, "Row 2, column 2: a fork, now joining top, left and bottom; ");
}

TEST_F(AnnouncerTest, CarryingSaysThePickUpTheWayAndTheTileThatArrived) {
    Start();
    Press(KeyCode::Right);
    std::size_t before = SaidCount();
    Press(KeyCode::P);
    Press(KeyCode::Up);
    const std::vector<std::string> carry = SaidSince(before);
    ASSERT_EQ(carry.size(), 2u);
    EXPECT_EQ(carry[0], "Row 2, column 2: picked up a fork.");
    EXPECT_EQ(carry[1],
              "Row 1, column 2: carrying a fork over a fork, joining top, bottom and "
              "right.");
    before = SaidCount();
    Press(KeyCode::P);
    ExpectOneSaidBeginning(before, "Row 1, column 2: now a fork, joining left, bottom and right; ");
}

TEST_F(AnnouncerTest, TheWinIsSaidWhenTheLastTurnLands) {
    const auto [tiles, cell] = OneTapFromSolved();
    ASSERT_FALSE(tiles.empty());
    Start(tiles);
    // From the middle cell to the tile the last turn solves.
    Press(KeyCode::Right);
    for (int step = 1; step < cell / 3; ++step)
        Press(KeyCode::Up);
    for (int step = cell / 3; step < 1; ++step)
        Press(KeyCode::Down);
    for (int step = 1; step < cell % 3; ++step)
        Press(KeyCode::Right);
    for (int step = cell % 3; step < 1; ++step)
        Press(KeyCode::Left);
    ASSERT_EQ(cursor->GetCell(), (Cell{cell / 3, cell % 3}));
    const std::size_t before = SaidCount();
    Press(KeyCode::Space);
    Frame(1.0);
    Frame();
    ASSERT_TRUE(manager->IsLevelSolved());
    ASSERT_FALSE(SaidSince(before).empty());
    const std::string said = SaidSince(before).back();
    EXPECT_NE(said.find(WinWords("Level 1")), std::string::npos) << said;
}

}  // namespace
}  // namespace nt::test
