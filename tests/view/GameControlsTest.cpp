// Which key and controller button asks for what, how a held controller direction steps the
// cursor, and where the game's actions go.
#include "ads/HouseAdCard.h"
#include "game/CalendarCard.h"
#include "game/LevelGrid.h"
#include "tests/view/KeyboardFixture.h"
#include "view/DragAndDropHandler.h"
#include "view/HelpCard.h"
#include "view/KeysCard.h"

namespace nt::test {
namespace {

// Checks the controls in two layers. The table tests hand single key events and buttons to
// CommandForKey and CommandForButton and compare the command that comes back, with no board
// involved. The ControlsTest cases run a started board instead: they push key, button and stick
// events, let frames pass, and then read the cursor's cell, the carried tile, the open card and
// the list of actions in done. That list and the cursor are shared through the fixture, so a test
// clears done before it counts afresh and reckons its steps from the middle cell where SetUp
// leaves the cursor.
struct KeyCase {
    const char* name;
    KeyEvent key;
    std::optional<Command> command;
};

// The flags run shift, ctrl, repeat here, but KeyEvent takes repeat before the modifiers.
// Down(KeyCode::Left, true, false, true) therefore builds {Left, true, true, true, false}: a held
// Shift+Left, without Ctrl.
KeyEvent Down(KeyCode key, bool shift = false, bool ctrl = false, bool repeat = false) {
    return KeyEvent{key, true, repeat, shift, ctrl};
}

class KeyTable : public ::testing::TestWithParam<KeyCase> {};

// Both sides are optionals, so a row with nullopt demands that the key asks for nothing at all,
// not merely for some other command.
TEST_P(KeyTable, KeyAsksFor) {
    EXPECT_EQ(CommandForKey(GetParam().key), GetParam().command);
}

// Many rows come in pairs that fix one modifier's effect: Ctrl+Z undoes while Z alone is nothing,
// R redoes while Ctrl+R restarts. The repeat rows let a held plain arrow go on stepping, but a
// held Shift+arrow, Space or Ctrl+Z counts once, so holding it down cannot carry, turn or undo
// again.
const KeyCase KeyCases[] = {
    {"Up", Down(KeyCode::Up), Command::Up},
    {"Down", Down(KeyCode::Down), Command::Down},
    {"Left", Down(KeyCode::Left), Command::Left},
    {"Right", Down(KeyCode::Right), Command::Right},
    {"ShiftUpCarries", Down(KeyCode::Up, true), Command::CarryUp},
    {"ShiftDownCarries", Down(KeyCode::Down, true), Command::CarryDown},
    {"ShiftLeftCarries", Down(KeyCode::Left, true), Command::CarryLeft},
    {"ShiftRightCarries", Down(KeyCode::Right, true), Command::CarryRight},
    {"AHeldArrowRepeats", Down(KeyCode::Left, false, false, true), Command::Left},
    {"AHeldShiftArrowDoesNotCarryAgain", Down(KeyCode::Left, true, false, true), std::nullopt},
    {"SpaceTurns", Down(KeyCode::Space), Command::Turn},
    {"EnterTurns", Down(KeyCode::Enter), Command::Turn},
    {"AHeldSpaceTurnsOnce", Down(KeyCode::Space, false, false, true), std::nullopt},
    {"PPicksUp", Down(KeyCode::P), Command::PickUpOrDrop},
    {"CtrlZUndoes", Down(KeyCode::Z, false, true), Command::Undo},
    {"CtrlShiftZRedoes", Down(KeyCode::Z, true, true), Command::Redo},
    {"ZAloneDoesNothing", Down(KeyCode::Z), std::nullopt},
    {"UUndoes", Down(KeyCode::U), Command::Undo},
    {"CtrlYRedoes", Down(KeyCode::Y, false, true), Command::Redo},
    {"YAloneDoesNothing", Down(KeyCode::Y), std::nullopt},
    {"RRedoes", Down(KeyCode::R), Command::Redo},
    {"CtrlRRestarts", Down(KeyCode::R, false, true), Command::Restart},
    {"AHeldUndoUndoesOnce", Down(KeyCode::Z, false, true, true), std::nullopt},
    {"HHints", Down(KeyCode::H), Command::Hint},
    {"CtrlHDoesNothing", Down(KeyCode::H, false, true), std::nullopt},
    {"PageUpGoesBack", Down(KeyCode::PageUp), Command::PreviousLevel},
    {"LeftBracketGoesBack", Down(KeyCode::LeftBracket), Command::PreviousLevel},
    {"PageDownGoesOn", Down(KeyCode::PageDown), Command::NextLevel},
    {"RightBracketGoesOn", Down(KeyCode::RightBracket), Command::NextLevel},
    {"GOpensTheGrid", Down(KeyCode::G), Command::LevelGrid},
    {"F1ShowsTheKeys", Down(KeyCode::F1), Command::Keys},
    {"IShowsTheStats", Down(KeyCode::I), Command::Stats},
    {"QuestionMarkShowsTheKeys", Down(KeyCode::Question), Command::Keys},
    {"MSwitchesMusic", Down(KeyCode::M), Command::Music},
    {"SSwitchesSound", Down(KeyCode::S), Command::Sound},
    {"CtrlSDoesNothing", Down(KeyCode::S, false, true), std::nullopt},
    {"EscapeQuitsThroughTheGameManager", Down(KeyCode::Back), Command::Quit},
    {"ShiftQuestionMarkShowsTheKeys", Down(KeyCode::Question, true), Command::Keys},
    {"ShiftSSwitchesSound", Down(KeyCode::S, true), Command::Sound},
    {"CtrlShiftRRestarts", Down(KeyCode::R, true, true), Command::Restart},
    {"OtherKeysDoNothing", Down(KeyCode::Other), std::nullopt},
    {"AKeyGoingUpDoesNothing", KeyEvent{KeyCode::Space, false, false, false, false}, std::nullopt},
};
// googletest needs the generated case names to be unique within the suite and made of letters,
// digits and underscores, which is why the rows are named in run-together words.
INSTANTIATE_TEST_SUITE_P(Keys, KeyTable, ::testing::ValuesIn(KeyCases), CaseName());

struct ButtonCase {
    const char* name;
    GamepadButton button;
    // Empty when the button asks for nothing.
    std::optional<Command> command;
};

class ButtonTable : public ::testing::TestWithParam<ButtonCase> {};

TEST_P(ButtonTable, ButtonAsksFor) {
    EXPECT_EQ(CommandForButton(GetParam().button), GetParam().command);
}

// Three things are called Back and must be kept apart: button B asks for Command::Back, the
// controller's own Back button asks for Command::Keys, and KeyCode::Back in the key table is
// Escape and asks for Command::Quit.
const ButtonCase ButtonCases[] = {
    {"ATurns", GamepadButton::A, Command::Turn},
    {"XPicksUp", GamepadButton::X, Command::PickUpOrDrop},
    {"BGoesBack", GamepadButton::B, Command::Back},
    {"YHints", GamepadButton::Y, Command::Hint},
    {"LeftShoulderGoesBack", GamepadButton::LeftShoulder, Command::PreviousLevel},
    {"RightShoulderGoesOn", GamepadButton::RightShoulder, Command::NextLevel},
    {"StartOpensTheGrid", GamepadButton::Start, Command::LevelGrid},
    {"BackShowsTheKeys", GamepadButton::Back, Command::Keys},
    {"TheDpadIsTheCursorsSteering", GamepadButton::DpadUp, Command::Up},
    {"OtherButtonsDoNothing", GamepadButton::Other, std::nullopt},
};
INSTANTIATE_TEST_SUITE_P(Buttons, ButtonTable, ::testing::ValuesIn(ButtonCases), CaseName());

class ControlsTest : public KeyboardTest {
  protected:
    // The first arrow only brings the cursor out and does not step it, so the tests start at cell
    // (1, 1). A further Left then goes from column 1 to column 0.
    void SetUp() override {
        KeyboardTest::SetUp();
        null.events.PadPlugged(true);
        Press(KeyCode::Left);  // the cursor out, in the middle
    }
    // Delivers one half of a button press and runs a frame. A direction stays held until its
    // ButtonUp is sent or the controller is unplugged, so tests that let time pass afterwards have
    // to release it.
    void PadButton(GamepadButton button, GamepadEvent::Type type) {
        GamepadEvent event;
        event.type = type;
        event.button = button;
        null.events.Push(event);
        Frame();
    }
    // The stick keeps this position through later frames until the next call, which is how a test
    // holds a direction.
    void Stick(float x, float y) {
        null.events.PadStick(x, y);
        Frame();
    }
    int Column() const { return cursor->GetCell().column; }
};

// Every command with a button and a key or a controller button presses that button and no
// other, and leaves the cursor where it was.
TEST_F(ControlsTest, EveryBoundCommandWithAButtonPressesIt) {
    for (const CommandRow& row : Commands) {
        // A row whose first key slot is KeyCode::Other has no key, so it counts as bound only if
        // it has a controller button.
        const bool bound = row.pad || row.keys[0].key != KeyCode::Other;
        if (row.place == BarPlace::None || !bound)
            continue;
        SCOPED_TRACE(row.name);
        // Emptied for each row so that the comparison below also catches a second action pressed
        // by the same command.
        done.clear();
        controls->Execute(row.command);
        EXPECT_EQ(done, std::vector<std::string>{row.name});
        EXPECT_EQ(cursor->GetCell(), (Cell{1, 1})) << "the cursor stays put";
    }
    done.clear();
    // Back has no action of its own to report: it is passed on as Undo here because no tile is
    // being carried.
    controls->Execute(Command::Back);
    EXPECT_EQ(done, std::vector<std::string>{"Undo"}) << "B undoes when nothing is carried";
    done.clear();
    // Picks up the middle tile and carries it one cell up, so that Escape is tried while there is
    // something it could wrongly put back.
    Walk(KeyCode::P, KeyCode::Up);
    const SceneObject* const carried = cursor->CarriedTile();
    ASSERT_NE(carried, nullptr);
    Press(KeyCode::Back);
    EXPECT_TRUE(done.empty()) << "quitting is the game manager's";
    EXPECT_EQ(cursor->CarriedTile(), carried) << "Escape leaves a carried tile alone";
}

TEST_F(ControlsTest, BackPutsACarriedTileBackInsteadOfUndoing) {
    const Tile& picked = TileAt(1, 1);
    Walk(KeyCode::P, KeyCode::Up);
    // The first B is used up by the carried tile, which returns to (1, 1) with nothing undone. The
    // second finds nothing carried and undoes.
    PadButton(GamepadButton::B, GamepadEvent::Type::ButtonDown);
    EXPECT_EQ(cursor->CarriedTile(), nullptr);
    EXPECT_EQ(&TileAt(1, 1), &picked);
    ExpectObjectsFollowModel(1);
    EXPECT_TRUE(done.empty());
    PadButton(GamepadButton::B, GamepadEvent::Type::ButtonDown);
    EXPECT_EQ(done, std::vector<std::string>{"Undo"});
}

TEST_F(ControlsTest, AnyActionPutsACarriedTileBackFirst) {
    const Tile& picked = TileAt(1, 1);
    Walk(KeyCode::P, KeyCode::Down);
    Press(KeyCode::PageDown);
    EXPECT_EQ(cursor->CarriedTile(), nullptr);
    EXPECT_EQ(&TileAt(1, 1), &picked);
    // Picking up plays the drag sound, and so does putting back; the drop sound belongs to a
    // completed swap. Two drag clips thus show that the tile went home rather than being dropped
    // where it was carried.
    EXPECT_EQ(PlayedClips(), (std::vector<ClipId>{dragClip.id, dragClip.id}));
    EXPECT_EQ(done, std::vector<std::string>{"Next"});
    ExpectObjectsFollowModel(1);
}

TEST_F(ControlsTest, TheControllerTurnsCarriesAndDropsAsTheKeysDo) {
    Tile& picked = TileAt(1, 1);
    PadButton(GamepadButton::X, GamepadEvent::Type::ButtonDown);
    PadButton(GamepadButton::DpadLeft, GamepadEvent::Type::ButtonDown);
    // Let go before the second X, so that the direction is not still held during the one-second
    // frame at the end.
    PadButton(GamepadButton::DpadLeft, GamepadEvent::Type::ButtonUp);
    PadButton(GamepadButton::X, GamepadEvent::Type::ButtonDown);
    EXPECT_EQ(&TileAt(1, 0), &picked);
    EXPECT_EQ(PlayedClips(), (std::vector<ClipId>{dragClip.id, dropClip.id}));
    PadButton(GamepadButton::A, GamepadEvent::Type::ButtonDown);
    EXPECT_EQ(scene().Tweens().Count(), 1u) << "the tile under the cursor turns";
    Frame(1.0);
    // One change for the swap of (1, 1) with (1, 0) and one for the turn.
    EXPECT_EQ(GamePreferences::BoardChanges(), 2);
}

TEST_F(ControlsTest, AHeldDpadStepsAtOnceThenRepeatsAndTheLoopWakesForIt) {
    Press(KeyCode::Left);
    ASSERT_EQ(Column(), 0);
    PadButton(GamepadButton::DpadRight, GamepadEvent::Type::ButtonDown);
    EXPECT_EQ(Column(), 1);
    // The wait is counted from the frame that made the first step. The loop may sleep for this
    // long, so a value too large would delay the repeat and one too small would wake it for
    // nothing.
    EXPECT_NEAR(engine.SecondsUntilDue(), GameControls::RepeatDelaySeconds, 1e-6);
    // Stops 0.05 seconds short of the delay to show that no step comes early; the next frame
    // supplies the rest and brings the step from column 1 to 2.
    Frame(GameControls::RepeatDelaySeconds - 0.05);
    EXPECT_EQ(Column(), 1);
    Frame(0.05);
    EXPECT_EQ(Column(), 2);
    EXPECT_NEAR(engine.SecondsUntilDue(), GameControls::RepeatIntervalSeconds, 1e-6)
        << "then at the repeat rate";
    PadButton(GamepadButton::DpadRight, GamepadEvent::Type::ButtonUp);
    // A new direction steps at once, from column 2 back to 1, instead of waiting out the interval
    // left over from the old one.
    PadButton(GamepadButton::DpadLeft, GamepadEvent::Type::ButtonDown);
    EXPECT_EQ(Column(), 1);
    PadButton(GamepadButton::DpadLeft, GamepadEvent::Type::ButtonUp);
    Frame(1.0);
    EXPECT_EQ(Column(), 1) << "let go: no more steps";
    // A negative time stands for no deadline, unlike zero or more, which would tell the loop when
    // to wake.
    EXPECT_LT(engine.SecondsUntilDue(), 0.0) << "nothing due: the loop may sleep";
}

TEST_F(ControlsTest, TheStickPointsPastItsDeadZoneAndRestsWellInsideIt) {
    Press(KeyCode::Left);
    // Coming from rest, 0.45 is not enough to point, yet further down 0.4 keeps an already
    // pointing stick going. The two thresholds differ so that a stick wavering near the edge does
    // not start and stop over and over.
    Stick(0.45f, 0.1f);
    EXPECT_EQ(Column(), 0) << "inside the dead zone";
    Stick(0.6f, 0.1f);
    EXPECT_EQ(Column(), 1);
    // Easing off to 0.4 still points, so the held stick repeats.
    Stick(0.4f, 0.0f);
    Frame(GameControls::RepeatDelaySeconds);
    EXPECT_EQ(Column(), 2);
    Stick(0.2f, 0.0f);
    // Easing to 0.2 comes first, then the larger axis decides: y at 0.9 outweighs x at -0.1, so
    // the row goes from 1 to 2 and the column stays 2.
    Stick(-0.1f, 0.9f);
    EXPECT_EQ(cursor->GetCell(), (Cell{2, 2})) << "upwards is towards the top row";
}

TEST_F(ControlsTest, UnpluggingAControllerThatHoldsADirectionStopsTheSteps) {
    Press(KeyCode::Left);
    PadButton(GamepadButton::DpadRight, GamepadEvent::Type::ButtonDown);
    ASSERT_EQ(Column(), 1);
    // No ButtonUp arrives for the held d-pad, so the unplugging itself has to end the hold;
    // otherwise the long frame below would step on from column 1.
    null.events.PadPlugged(false);
    Frame(1.0);
    EXPECT_EQ(Column(), 1);
    // Plugged in again, it starts from rest.
    null.events.PadPlugged(true);
    // Steps at once from column 1 to 2 although the earlier press was never released, which shows
    // that the old hold was forgotten.
    PadButton(GamepadButton::DpadRight, GamepadEvent::Type::ButtonDown);
    EXPECT_EQ(Column(), 2);
}

TEST_F(ControlsTest, AnAdvertisementCardHoldsTheBoardAndTheActionsAndTheTurnKeysCloseIt) {
    const Cell before = cursor->GetCell();
    for (const KeyCode closing : {KeyCode::Enter, KeyCode::Space}) {
        bool closed = false;
        // The callback writes to a local of this pass, so the card must have closed before the
        // pass ends.
        HouseAdCard::Open(scene(), HouseAdTips()[0]).onClosed = [&closed] { closed = true; };
        Frame();
        // One key each for moving, picking up, hinting and changing level; none may reach the
        // board or the actions while the card is open.
        Walk(KeyCode::Right, KeyCode::P, KeyCode::H, KeyCode::PageDown);
        EXPECT_EQ(cursor->GetCell(), before);
        EXPECT_EQ(cursor->CarriedTile(), nullptr);
        EXPECT_TRUE(done.empty());
        Press(closing);
        EXPECT_TRUE(closed);
        Frame();
        EXPECT_EQ(HouseAdCard::Find(scene()), nullptr);
    }
    HouseAdCard::Open(scene(), HouseAdTips()[0]);
    Frame();
    // With no card open and nothing carried, B would undo, so the empty done list below proves
    // that the card took the button.
    PadButton(GamepadButton::B, GamepadEvent::Type::ButtonDown);
    EXPECT_EQ(HouseAdCard::Find(scene()), nullptr);
    EXPECT_TRUE(done.empty()) << "closing the card undoes nothing";
}

TEST_F(ControlsTest, OnTheLevelGridTheKeysMoveTheSelectionChooseAndClose) {
    GamePreferences::SetLastUnlockedLevel(3);
    LevelGrid* grid = &LevelGrid::Open(scene(), *manager);
    Frame();
    // Read from the grid so that the expected selection holds for whatever width it lays out.
    const int columns = grid->Columns();
    Walk(KeyCode::Right, KeyCode::Right);
    EXPECT_EQ(grid->Selection(), 2);
    EXPECT_TRUE(grid->SelectionShown());
    // The d-pad and the stick move it as well; rows run downwards on the grid.
    PadButton(GamepadButton::DpadDown, GamepadEvent::Type::ButtonDown);
    PadButton(GamepadButton::DpadDown, GamepadEvent::Type::ButtonUp);
    EXPECT_EQ(grid->Selection(), 2 + columns);
    // The selection is now one row below level 2, past the last unlocked level 3, so Enter leaves
    // the grid open. Up takes it back to 2, which Space may choose.
    Press(KeyCode::Enter);
    EXPECT_EQ(LevelGrid::Find(scene()), grid) << "a locked level is not chosen";
    Press(KeyCode::Up);
    Press(KeyCode::Space);
    Frame();
    EXPECT_EQ(LevelGrid::Find(scene()), nullptr);
    EXPECT_EQ(manager->GetCurrentLevel(), 2);
    EXPECT_EQ(cursor->GetCell(), (Cell{1, 1})) << "the board's cursor stayed put";
    EXPECT_TRUE(done.empty());

    for (const bool byKey : {true, false}) {
        LevelGrid::Open(scene(), *manager);
        Frame();
        // The key and the button that open the grid also close it, and the level chosen above
        // stays current.
        if (byKey)
            Press(KeyCode::G);
        else
            PadButton(GamepadButton::Start, GamepadEvent::Type::ButtonDown);
        Frame();
        EXPECT_EQ(LevelGrid::Find(scene()), nullptr) << (byKey ? "G" : "Start") << " closes it";
        EXPECT_EQ(manager->GetCurrentLevel(), 2);
    }
    EXPECT_TRUE(done.empty()) << "closing the grid opens nothing";
}

TEST_F(ControlsTest, TheCalendarOpensByKeyAndItsKeysStepPageShareAndPlay) {
    // Whole days times 86400 seconds plus 3600 sets the clock to 01:00 UTC on 10 February 2027,
    // which makes that date today for the calendar.
    null.clock.SetUtcSeconds(DailyPuzzle::DayNumber({2027, 2, 10}) * 86400 + 3600);
    Press(KeyCode::C);
    CalendarCard* card = CalendarCard::Find(scene());
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->Selection(), (CivilDate{2027, 2, 10}));
    // Arrows a day and a week (rows run downwards), across the month's start.
    Walk(KeyCode::Left, KeyCode::Up, KeyCode::Up);
    EXPECT_EQ(card->Selection(), (CivilDate{2027, 1, 26}));
    EXPECT_EQ(card->MonthText(), "January 2027");
    // A month on from 26 January would be 26 February, which is still to come, so the selection
    // stops at 10 February. Paging back then lands on 10 January, and the d-pad's step right on
    // the 11th.
    Press(KeyCode::PageDown);
    EXPECT_EQ(card->Selection(), (CivilDate{2027, 2, 10})) << "held at today";
    Press(KeyCode::LeftBracket);
    EXPECT_EQ(card->MonthText(), "January 2027");
    // The pad: the d-pad steps, the shoulders page.
    PadButton(GamepadButton::DpadRight, GamepadEvent::Type::ButtonDown);
    PadButton(GamepadButton::DpadRight, GamepadEvent::Type::ButtonUp);
    EXPECT_EQ(card->Selection(), (CivilDate{2027, 1, 11}));
    PadButton(GamepadButton::RightShoulder, GamepadEvent::Type::ButtonDown);
    EXPECT_EQ(card->MonthText(), "February 2027");
    PadButton(GamepadButton::LeftShoulder, GamepadEvent::Type::ButtonDown);
    // On the board P picks up a tile; here it asks to share the selected day, which is refused
    // with a message because that day is unsolved.
    Press(KeyCode::P);
    EXPECT_EQ(card->MessageText(), "Solve this day's puzzle to share it");
    EXPECT_EQ(cursor->GetCell(), (Cell{1, 1})) << "the board's cursor stayed put";
    EXPECT_TRUE(done.empty());

    // B closes it; from the grid C opens it; Enter plays the selected day.
    PadButton(GamepadButton::B, GamepadEvent::Type::ButtonDown);
    Frame();
    EXPECT_EQ(CalendarCard::Find(scene()), nullptr);
    LevelGrid::Open(scene(), *manager);
    Frame();
    Press(KeyCode::C);
    Frame();
    // Looked up again because the earlier card is gone and its pointer must not be used. The new
    // card starts at today, so one Left selects 9 February.
    card = CalendarCard::Find(scene());
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(LevelGrid::Find(scene()), nullptr);
    Press(KeyCode::Left);
    Press(KeyCode::Enter);
    Frame();
    EXPECT_EQ(CalendarCard::Find(scene()), nullptr);
    EXPECT_EQ(manager->Mode(), PlayMode::Shared);
    EXPECT_EQ(manager->LevelLabel(), "Feb 9");
    EXPECT_TRUE(done.empty());

    // Ctrl+C shares the level being played.
    Press(KeyCode::C, false, true);
    // Only the start of the text is compared, leaving whatever follows the streak open.
    EXPECT_TRUE(null.app.Clipboard().starts_with("Nine Tiles \u00b7 Daily Feb 9, 2027\nStreak 0"))
        << null.app.Clipboard();
}

TEST_F(ControlsTest, F1AndQuestionMarkShowTheKeysWhoseCardLeadsOnToHowToPlay) {
    for (const bool confirm : {true, false}) {
        Press(confirm ? KeyCode::F1 : KeyCode::Question);
        ASSERT_NE(KeysCard::Find(scene()), nullptr);
        Walk(KeyCode::Right, KeyCode::PageDown);
        EXPECT_EQ(cursor->GetCell(), (Cell{1, 1}));
        EXPECT_TRUE(done.empty());
        // Enter confirms and goes on to the Help action, while B just closes the card and leaves
        // done empty.
        if (confirm)
            Press(KeyCode::Enter);
        else
            PadButton(GamepadButton::B, GamepadEvent::Type::ButtonDown);
        Frame();
        EXPECT_EQ(KeysCard::Find(scene()), nullptr);
        EXPECT_EQ(done, confirm ? std::vector<std::string>{"Help"} : std::vector<std::string>{});
        done.clear();
    }
    PadButton(GamepadButton::Back, GamepadEvent::Type::ButtonDown);
    EXPECT_NE(KeysCard::Find(scene()), nullptr) << "the gamepad's Back shows them too";
}

TEST_F(ControlsTest, TheHowToPlayCardTakesTheKeysAndClosesOnTheConfirmingOnes) {
    for (const KeyCode closing : {KeyCode::F1, KeyCode::Question, KeyCode::Space, KeyCode::P}) {
        HelpCard::Open(scene());
        Frame();
        Walk(KeyCode::Right, KeyCode::PageDown, KeyCode::H);
        EXPECT_EQ(cursor->GetCell(), (Cell{1, 1}));
        EXPECT_TRUE(done.empty());
        // Checked before the closing key, so that the card's disappearance can be put down to that
        // key and not to one of the three before it.
        ASSERT_NE(HelpCard::Find(scene()), nullptr);
        Press(closing);
        Frame();
        EXPECT_EQ(HelpCard::Find(scene()), nullptr);
    }
}

}  // namespace
}  // namespace nt::test
