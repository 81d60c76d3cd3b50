// The calendar of daily puzzles on the null platform: opened from the level grid, months paged
// by its buttons across a year and held at both ends, days marked, an earlier day played and
// solved without touching today's board or the streak, a solved day's result shared, and the
// time to the next puzzle.
#include <gtest/gtest.h>

#include <span>
#include <string>

#include "game/CalendarCard.h"
#include "game/LevelGrid.h"
#include "game/ShareText.h"
#include "generate/FreshLevels.h"
#include "generate/LevelGenerator.h"
#include "model/BoardSerializer.h"
#include "tests/game/GameSceneTest.h"

namespace nt::test {
namespace {

constexpr std::int64_t Day = 86400;

std::int64_t Noon(const CivilDate& date) {
    return DailyPuzzle::DayNumber(date) * Day + Day / 2;
}

std::string DailyCode(const CivilDate& date) {
    return ShareCode::Encode(FreshLevels::DailySeed(date), GeneratedModes::DailyDifficulty(date));
}

class CalendarCardTest : public GameSceneTest {
  protected:
    void StartAt(std::int64_t utc) {
        engine.reset();
        null.clock.SetUtcSeconds(utc);
        BuildScene(false);
        StartScene();
    }
    // Opens the calendar as a player does: the grid, then its calendar entry.
    CalendarCard& OpenFromGrid() {
        LevelGrid& grid = LevelGrid::Open(scene(), *game);
        Frame();
        Click(grid.EntryOf(LevelGrid::Entry::Calendar));
        Frame();
        CalendarCard* card = CalendarCard::Find(scene());
        EXPECT_NE(card, nullptr);
        EXPECT_EQ(LevelGrid::Find(scene()), nullptr);
        return *card;
    }
    // Solves the generated level on the board with one turn, as a player's last move.
    void SolvePlayed() {
        const GeneratedLevel* level = game->PlayedLevel();
        ASSERT_NE(level, nullptr);
        std::array<std::uint8_t, BoardSerializer::RecordSize> bytes{};
        std::copy_n(level->SolutionRecords.begin(), bytes.size(), bytes.begin());
        Tile& last = ArrangeOneTurnShort(board(), BoardSerializer::FromBytes(bytes));
        board().RotateRight(last);
        ASSERT_TRUE(game->IsLevelSolved());
        Frame();
    }
    std::string Played() const { return game->LevelCode(); }
};

TEST_F(CalendarCardTest, PagesAcrossTheYearAndStopsAtTheFirstPuzzleAndToday) {
    StartAt(Noon({2028, 1, 3}));
    CalendarCard& card = OpenFromGrid();
    EXPECT_EQ(card.MonthText(), "January 2028");
    EXPECT_EQ(card.Selection(), (CivilDate{2028, 1, 3}));
    SceneObject& previous = card.ButtonNamed(CalendarCard::PreviousName);
    SceneObject& next = card.ButtonNamed(CalendarCard::NextName);
    EXPECT_FALSE(next.GetComponent<Button>()->interactable) << "nothing after today's month";
    Click(previous);
    EXPECT_EQ(card.MonthText(), "December 2027");
    EXPECT_EQ(card.Selection(), (CivilDate{2027, 12, 3}));
    EXPECT_TRUE(next.GetComponent<Button>()->interactable);
    for (int i = 0; i < 20; ++i)
        Click(previous);
    EXPECT_EQ(card.MonthText(), "January 2027") << "nothing before the first puzzle's month";
    EXPECT_FALSE(previous.GetComponent<Button>()->interactable);
    Click(next);
    EXPECT_EQ(card.MonthText(), "February 2027");

    // A day and a week at a time, across months and the year's end, held at today.
    card.PageMonths(10);
    EXPECT_EQ(card.MonthText(), "December 2027");
    card.MoveSelection(0, 4);
    EXPECT_EQ(card.Selection(), (CivilDate{2027, 12, 31}));
    card.MoveSelection(1, 0);
    EXPECT_EQ(card.Selection(), (CivilDate{2028, 1, 1}));
    EXPECT_EQ(card.MonthText(), "January 2028");
    card.MoveSelection(0, 5);
    EXPECT_EQ(card.Selection(), (CivilDate{2028, 1, 3})) << "no further than today";
}

TEST_F(CalendarCardTest, DaysShowWhetherTheyHaveAPuzzleAndWhetherItIsSolved) {
    // Today at the month's end, a leap day.
    StartAt(Noon({2028, 2, 29}));
    game->Modes().OpenDaily(game->Flow());
    SolvePlayed();
    CalendarCard& card = OpenFromGrid();
    EXPECT_EQ(card.MonthText(), "February 2028");
    using State = CalendarCard::DayState;
    EXPECT_EQ(card.StateShown(29), State::Solved);
    EXPECT_EQ(card.StateShown(28), State::Playable);
    EXPECT_EQ(card.StateShown(1), State::Playable);
    // February 2028 starts on a Tuesday: the first cell is empty, the second is the 1st.
    EXPECT_EQ(card.CellOfDay(1).Name(), "Cell 1");
    EXPECT_EQ(card.CellOfDay(29).Name(), "Cell 29");
    card.PageMonths(-13);
    EXPECT_EQ(card.MonthText(), "January 2027");
    EXPECT_EQ(card.StateShown(1), State::Playable);
    EXPECT_EQ(card.StateShown(31), State::Playable);
}

TEST_F(CalendarCardTest, AnEarlierDayIsPlayedLateAndMendsNoStreak) {
    // Today's and yesterday's puzzles are solved; the day before is not.
    StartAt(Noon({2027, 1, 9}));
    game->Modes().OpenDaily(game->Flow());
    SolvePlayed();
    StartAt(Noon({2027, 1, 10}));
    game->Modes().OpenDaily(game->Flow());
    SolvePlayed();
    StartAt(Noon({2027, 1, 12}));
    game->Modes().OpenDaily(game->Flow());
    const std::string todaysBoard = store.GetString("dailyTiles").value_or("");
    ASSERT_FALSE(todaysBoard.empty());
    EXPECT_EQ(game->Modes().DailyStreak(), 0);

    CalendarCard& card = OpenFromGrid();
    EXPECT_EQ(card.Selection(), (CivilDate{2027, 1, 12})) << "the day being played";
    // A day after today takes no press; a press selects, a second one plays.
    Click(card.CellOfDay(13));
    EXPECT_EQ(card.Selection(), (CivilDate{2027, 1, 12}));
    Click(card.CellOfDay(11));
    EXPECT_EQ(card.Selection(), (CivilDate{2027, 1, 11}));
    EXPECT_FALSE(card.Share()) << "an unsolved day has nothing to share";
    EXPECT_EQ(card.MessageText(), "Solve this day's puzzle to share it");
    Click(card.CellOfDay(11));
    Frame();
    EXPECT_EQ(CalendarCard::Find(scene()), nullptr);
    EXPECT_EQ(game->Mode(), PlayMode::Shared);
    EXPECT_EQ(Played(), DailyCode({2027, 1, 11}));
    EXPECT_EQ(game->LevelLabel(), "Jan 11");
    SolvePlayed();

    EXPECT_EQ(store.GetString("dailyLateSolved"), "2027-01-11");
    EXPECT_EQ(store.GetString("dailySolved"), "2027-01-09,2027-01-10");
    EXPECT_EQ(game->Modes().DailyStreak(), 0) << "a late solve mends no streak";
    EXPECT_EQ(store.GetString("dailyTiles"), todaysBoard) << "today's board is as it was left";

    // The next run still marks it, and shares it.
    StartAt(Noon({2027, 1, 12}));
    EXPECT_EQ(game->LevelLabel(), "Jan 11");
    CalendarCard& again = OpenFromGrid();
    EXPECT_EQ(again.Selection(), (CivilDate{2027, 1, 11}));
    EXPECT_EQ(again.StateShown(11), CalendarCard::DayState::Solved);
    EXPECT_EQ(again.StateShown(12), CalendarCard::DayState::Playable);
    store.SetInt("code" + DailyCode({2027, 1, 11}) + "Best", 9);
    Click(again.ButtonNamed(CalendarCard::ShareName));
    EXPECT_EQ(null.app.Clipboard(),
              "Nine Tiles \u00b7 Daily Jan 11, 2027\n9 moves\nStreak 0\nCode " +
                  DailyCode({2027, 1, 11}));
    EXPECT_EQ(again.MessageText(), "Result copied");
    // Where the browser has a share sheet, the result goes there and the card says so.
    null.app.SetShareSheet(true);
    Click(again.ButtonNamed(CalendarCard::ShareName));
    EXPECT_EQ(null.app.SharedToSheet(), null.app.Clipboard());
    EXPECT_EQ(again.MessageText(), "Result shared");
    null.app.SetShareSheet(false);

    // Today's puzzle from the calendar is the daily way, resumed as left.
    again.MoveSelection(1, 0);
    Click(again.ButtonNamed(CalendarCard::PlayName));
    Frame();
    EXPECT_EQ(game->Mode(), PlayMode::Daily);
    EXPECT_EQ(store.GetString("dailyTiles"), todaysBoard);
}

TEST_F(CalendarCardTest, TellsTheTimeToTheNextPuzzleAndTurnsTheDayWhileOpen) {
    const std::int64_t lateEvening = DailyPuzzle::DayNumber({2027, 1, 31}) * Day + Day - 90;
    StartAt(lateEvening);
    CalendarCard& card = OpenFromGrid();
    EXPECT_EQ(card.NextText(), "Next puzzle in 1 min");
    null.clock.SetUtcSeconds(lateEvening + 60);
    Frame();
    EXPECT_EQ(card.NextText(), "Next puzzle in under a minute");
    EXPECT_FALSE(card.ButtonNamed(CalendarCard::NextName).GetComponent<Button>()->interactable);
    null.clock.SetUtcSeconds(lateEvening + 120);
    Frame();
    EXPECT_EQ(card.NextText(), "Next puzzle in 23 h 59 min");
    EXPECT_TRUE(card.ButtonNamed(CalendarCard::NextName).GetComponent<Button>()->interactable)
        << "February has begun";
}

}  // namespace
}  // namespace nt::test
