// What a screen reader hears of the buttons and cards that keys reach: a key whose button
// cannot act now says so rather than nothing, a card says its title when it comes up, and
// closing one says what is in front again, and turning a page of the rules says its rules.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/soak/NullGame.h"

namespace nt::test {
namespace {

struct Step {
    KeyCode key;
    bool ctrl = false;
    // What the live region is told of the press; empty: nothing that mentions a button or card.
    const char* said = "";
};

// Presses each step's key in turn on a settled `game` and checks what is said of it.
void Play(NullGame& game, const std::vector<Step>& steps) {
    game.Settle();
    for (const Step& step : steps) {
        SCOPED_TRACE(std::string("after the key for \"") + step.said + "\"");
        const std::size_t before = game.null.app.AnnouncedCount();
        game.null.events.Key(step.key, false, step.ctrl);
        game.Settle();
        const std::size_t fresh = game.null.app.AnnouncedCount() - before;
        const auto& kept = game.null.app.LastAnnounced();
        ASSERT_LE(fresh, kept.size());
        std::string said;
        for (auto text = kept.end() - static_cast<std::ptrdiff_t>(fresh); text != kept.end();
             ++text)
            said += *text;
        if (*step.said != '\0') {
            EXPECT_NE(said.find(step.said), std::string::npos) << "heard: " << said;
        } else {
            for (const char* never : {"Nothing to", "card", "is locked", "No "})
                EXPECT_EQ(said.find(never), std::string::npos) << "heard: " << said;
        }
    }
}

class SpokenButtons : public ::testing::Test {
  protected:
    NullGame game{NullGameOptions{}};
};

TEST_F(SpokenButtons, AKeyOnAButtonThatCannotActSaysSo) {
    Play(game, {
                   {KeyCode::U, false, "Nothing to undo"},
                   {KeyCode::Z, true, "Nothing to undo"},
                   {KeyCode::R, false, "Nothing to redo"},
                   {KeyCode::PageUp, false, "No previous level"},
                   {KeyCode::PageDown, false, "The next level is locked"},
                   // Every rule of the level fits this window.
                   {KeyCode::L, false, "Every rule is shown"},
                   // A move, and then undo and redo can act and say nothing of the kind.
                   {KeyCode::Right},
                   {KeyCode::Space},
                   {KeyCode::U},
                   {KeyCode::R},
               });
}

TEST_F(SpokenButtons, ACardSaysItsTitleAndClosingItSaysWhatIsBack) {
    Play(game, {
                   {KeyCode::O, false, "Settings card."},
                   {KeyCode::Back, false, "Settings card closed; back to Level 1."},
                   {KeyCode::F1, false, "Keys card."},
                   {KeyCode::Back, false, "Keys card closed; back to Level 1."},
                   {KeyCode::G, false, "Level grid card."},
                   // A card over a card, and back to the one under it.
                   {KeyCode::I, false, "Stats card."},
                   {KeyCode::Back, false, "Stats card closed; back to Level grid card."},
                   {KeyCode::Back, false, "Level grid card closed; back to Level 1."},
               });
}

// Level 48's four rules take two pages in the smallest window.
TEST(SpokenPages, TurningThePageSaysItsRules) {
    NullGameOptions options;
    options.canvas = {270.0f, 480.0f};
    options.stored = {{"currentLevel", 47}, {"lastUnlockedLevel", 47}};
    NullGame small(options);
    Play(small, {
                    {KeyCode::L, false,
                     "Rules 2 of 2: rule 3, the frog must be joined to the rabbit; rule 4, the "
                     "penguin must be joined to the bird."},
                    {KeyCode::L, false,
                     "Rules 1 of 2: rule 1, the dog must be joined to the mouse; rule 2, the "
                     "rooster must be joined to the pig."},
                });
}

}  // namespace
}  // namespace nt::test
