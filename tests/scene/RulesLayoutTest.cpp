// The rules above the board: on every level and every screen shape each animal and sign is
// drawn at least as large as on the levels with a single rule, and no picture overlaps
// another or the board.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/ConstraintsLayout.h"
#include "levels/Level.h"
#include "tests/soak/NullGame.h"
#include "tests/support/Sweep.h"

namespace nt::test {
namespace {

// DrawRules asks for sprites by these paths, so an animal picture that is absent from the list
// goes uncounted, and the check of drawn animals against the rules' own count then fails. The
// static is filled on the first call and shared by the later ones.
const std::vector<std::string>& AnimalPictures() {
    static const std::vector<std::string> pictures = {
        "art/animal_fish.png",     "art/animal_cat.png",       "art/animal_bird.png",
        "art/animal_pig.png",      "art/animal_dog.png",       "art/animal_rabbit.png",
        "art/animal_elephant.png", "art/animal_rooster.png",   "art/animal_frog.png",
        "art/animal_mouse.png",    "art/animal_butterfly.png", "art/animal_penguin.png"};
    return pictures;
}

// A rectangle in canvas units with y growing upwards, so top is the larger number.
struct Box {
    float left, bottom, right, top;

    // Sprites are given by centre and size, so the edges lie half a size away: centre (100, 50)
    // with size (40, 20) gives left 80, bottom 40, right 120 and top 60.
    static Box Of(const SpriteDraw& sprite) {
        const Vector2 half = sprite.size * 0.5f;
        return {sprite.center.x - half.x, sprite.center.y - half.y, sprite.center.x + half.x,
                sprite.center.y + half.y};
    }
    // The edges count as inside.
    bool Holds(Vector2 point) const {
        return point.x >= left && point.x <= right && point.y >= bottom && point.y <= top;
    }
    bool Overlaps(const Box& other) const {
        // A shared edge is not an overlap.
        constexpr float Slack = 0.5f;
        // Boxes overlap when they cut into each other by more than the slack on both axes. With
        // one box ending at 100, a neighbour starting at 99.6 passes as touching, while one
        // starting at 99.4 overlaps if their heights meet too.
        return left < other.right - Slack && other.left < right - Slack &&
               bottom < other.top - Slack && other.bottom < top - Slack;
    }
};

// What the rules of one level look like on one screen.
struct DrawnRules {
    std::vector<Box> panels;
    // Panels with no arrow inside, the board's frame aside.
    std::vector<Box> others;
    Box board{};
    std::vector<float> animals;
    std::vector<float> arrows;
    std::vector<float> signs;
    int badges = 0;
    std::vector<float> badgeSides;
};

// The rules of the frame `game` drew last.
DrawnRules ReadRules(const NullGame& game) {
    DrawnRules drawn;
    // The board's frame is the largest panel; a rule's panel is one with an arrow inside.
    const std::vector<SpriteDraw> panels = game.Sprites("art/panel.png");
    const std::vector<SpriteDraw> arrowSprites = game.Sprites("art/arrow.png");
    const auto frame = std::max_element(
        panels.begin(), panels.end(),
        [](const auto& a, const auto& b) { return a.size.x * a.size.y < b.size.x * b.size.y; });
    drawn.board = Box::Of(*frame);
    for (const SpriteDraw& panel : panels) {
        const Box box = Box::Of(panel);
        if (&panel == &*frame)
            continue;
        if (std::any_of(arrowSprites.begin(), arrowSprites.end(),
                        [&](const SpriteDraw& arrow) { return box.Holds(arrow.center); }))
            drawn.panels.push_back(box);
        else
            drawn.others.push_back(box);
    }
    const auto inRule = [&](const SpriteDraw& sprite) {
        return std::any_of(drawn.panels.begin(), drawn.panels.end(),
                           [&](const Box& panel) { return panel.Holds(sprite.center); });
    };
    for (const std::string& path : AnimalPictures()) {
        for (const SpriteDraw& animal : game.Sprites(path)) {
            if (inRule(animal))
                drawn.animals.push_back(std::min(animal.size.x, animal.size.y));
        }
    }
    for (const SpriteDraw& arrow : game.Sprites("art/arrow.png"))
        drawn.arrows.push_back(arrow.size.x);
    for (const SpriteDraw& sign : game.Sprites("art/forbidden.png"))
        drawn.signs.push_back(sign.size.x);
    for (const char* badge : {"art/cue_met.png", "art/cue_not_met.png"}) {
        for (const SpriteDraw& sprite : game.Sprites(badge)) {
            ++drawn.badges;
            drawn.badgeSides.push_back(std::min(sprite.size.x, sprite.size.y));
        }
    }
    return drawn;
}

NullGameOptions OnLevel(int level, Vector2 canvas) {
    NullGameOptions options;
    options.canvas = canvas;
    options.stored = {{"currentLevel", level}, {"lastUnlockedLevel", level}};
    return options;
}

DrawnRules DrawRules(int level, Vector2 canvas) {
    NullGame game(OnLevel(level, canvas));
    game.Settle();
    return ReadRules(game);
}

// No rule's panel covers the board, another rule or another panel (the strip that turns the
// pages), and each is inside the screen.
void ExpectApartOnScreen(const DrawnRules& drawn, Vector2 canvas) {
    for (std::size_t i = 0; i < drawn.panels.size(); ++i) {
        const Box& panel = drawn.panels[i];
        EXPECT_FALSE(panel.Overlaps(drawn.board)) << "rule " << i + 1 << " covers the board";
        EXPECT_TRUE(panel.left >= 0.0f && panel.bottom >= 0.0f && panel.right <= canvas.x &&
                    panel.top <= canvas.y)
            << "rule " << i + 1 << " leaves the screen";
        for (std::size_t j = i + 1; j < drawn.panels.size(); ++j)
            EXPECT_FALSE(panel.Overlaps(drawn.panels[j])) << "rules " << i + 1 << ", " << j + 1;
        for (const Box& other : drawn.others)
            EXPECT_FALSE(panel.Overlaps(other)) << "rule " << i + 1 << " covers another panel";
    }
}

// Zero for an empty list makes the size checks fail when nothing was drawn, instead of reading
// past the end.
float Smallest(const std::vector<float>& sizes) {
    return sizes.empty() ? 0.0f : *std::min_element(sizes.begin(), sizes.end());
}
// Zero for an empty list leaves the running maximum as it was.
float Largest(const std::vector<float>& sizes) {
    return sizes.empty() ? 0.0f : *std::max_element(sizes.begin(), sizes.end());
}

struct Screen {
    const char* name;
    Vector2 canvas;
};

// Holds no state: each screen is one run of the test, and every level is drawn anew.
class RulesLayout : public ::testing::TestWithParam<Screen> {};

TEST_P(RulesLayout, NoLevelDrawsItsAnimalsOrSignsSmallerThanASingleRuleLevel) {
    const Vector2 canvas = GetParam().canvas;
    // Every level is drawn; under the sanitizers the levels with one rule (the measure) and
    // every fourth of the others.
    const int stride = test::SweepCount(1, 4);
    const auto isDrawn = [&](int level) {
        return Level::Get(level).size() == 1 || level % stride == 0;
    };
    std::vector<DrawnRules> levels(static_cast<std::size_t>(Level::Count()));
    for (int level = 0; level < Level::Count(); ++level) {
        if (isDrawn(level))
            levels[static_cast<std::size_t>(level)] = DrawRules(level, canvas);
    }

    // The sizes to keep: the largest drawn on any level with one rule.
    float animal = 0.0f;
    float arrow = 0.0f;
    float sign = 0.0f;
    for (int level = 0; level < Level::Count(); ++level) {
        if (Level::Get(level).size() != 1)
            continue;
        const DrawnRules& single = levels[static_cast<std::size_t>(level)];
        animal = std::max(animal, Largest(single.animals));
        arrow = std::max(arrow, Largest(single.arrows));
        sign = std::max(sign, Largest(single.signs));
    }
    ASSERT_GT(animal, 0.0f);
    ASSERT_GT(sign, 0.0f);

    for (int level = 0; level < Level::Count(); ++level) {
        if (!isDrawn(level))
            continue;
        SCOPED_TRACE("level " + std::to_string(level + 1));
        const DrawnRules& drawn = levels[static_cast<std::size_t>(level)];
        const ConstraintList& rules = Level::Get(level);
        std::size_t animals = 0;
        std::size_t forbidden = 0;
        for (const auto& rule : rules) {
            animals += rule->From.size() + rule->To.size();
            forbidden += rule->Type == ConstraintType::PathNotExists ? 1 : 0;
        }
        ASSERT_EQ(drawn.panels.size(), rules.size());
        EXPECT_EQ(drawn.animals.size(), animals) << "an animal is outside its rule's panel";
        EXPECT_EQ(drawn.signs.size(), forbidden);
        EXPECT_EQ(drawn.badges, static_cast<int>(rules.size()));
        EXPECT_GE(Smallest(drawn.animals), animal - 0.5f);
        EXPECT_GE(Smallest(drawn.arrows), arrow - 0.5f);
        if (forbidden > 0) {
            EXPECT_GE(Smallest(drawn.signs), sign - 0.5f);
        }
        ExpectApartOnScreen(drawn, canvas);
    }
    RecordProperty("animal", std::to_string(animal));
    std::printf("%s: animals %.1f px, arrows %.1f px, signs %.1f px\n", GetParam().name, animal,
                arrow, sign);
}

INSTANTIATE_TEST_SUITE_P(Screens, RulesLayout,
                         ::testing::Values(Screen{"Upright", {720.0f, 1280.0f}},
                                           Screen{"Wide", {1280.0f, 720.0f}},
                                           Screen{"SmallUpright", {360.0f, 640.0f}},
                                           Screen{"Tablet", {1024.0f, 768.0f}}),
                         [](const ::testing::TestParamInfo<Screen>& screen) {
                             // Becomes the end of the test's name, so it must be unique and hold
                             // no spaces.
                             return std::string(screen.param.name);
                         });

// Where the rules would be drawn under the smallest legible size they are shown a page at a
// time instead; the pages hold every rule once and turn by a tap on their mark.
struct SmallScreen {
    const char* name;
    Vector2 canvas;
    // Whether the rules of the level with the most need pages there.
    bool paged;
};

// The page count the pager shows ("Rules 1 of 3"), or 0 when it shows none.
int PagesShown(const NullGame& game) {
    for (int pages = 2; pages <= 16; ++pages) {
        if (game.Text("Rules 1 of " + std::to_string(pages)))
            return pages;
    }
    return 0;
}

class SmallRules : public ::testing::TestWithParam<SmallScreen> {};

TEST_P(SmallRules, AnimalsAndBadgesStayLegibleAndEveryRuleIsOnAPage) {
    const Vector2 canvas = GetParam().canvas;
    int mostPages = 0;
    // The levels with the most rules, and under the sanitizers every fourth of the others.
    std::size_t most = 0;
    for (int level = 0; level < Level::Count(); ++level)
        most = std::max(most, Level::Get(level).size());
    const int stride = test::SweepCount(8, 24);
    for (int level = 0; level < Level::Count(); ++level) {
        const std::size_t rules = Level::Get(level).size();
        if (rules != most && level % stride != 0)
            continue;
        SCOPED_TRACE("level " + std::to_string(level + 1));
        NullGame game(OnLevel(level, canvas));
        game.Settle();
        const int pages = std::max(PagesShown(game), 1);
        mostPages = std::max(mostPages, pages);
        std::size_t seen = 0;
        for (int page = 1; page <= pages; ++page) {
            SCOPED_TRACE("page " + std::to_string(page));
            const DrawnRules drawn = ReadRules(game);
            EXPECT_FALSE(drawn.panels.empty()) << "an empty page";
            EXPECT_EQ(drawn.badges, static_cast<int>(drawn.panels.size()));
            seen += drawn.panels.size();
            EXPECT_GE(Smallest(drawn.animals), SmallestRuleAnimal - 0.01f);
            EXPECT_GE(Smallest(drawn.badgeSides), SmallestRuleBadge - 0.01f);
            ExpectApartOnScreen(drawn, canvas);
            const std::string mark =
                "Rules " + std::to_string(page) + " of " + std::to_string(pages);
            if (pages > 1) {
                ASSERT_TRUE(game.TapText(mark)) << mark;
            }
        }
        EXPECT_EQ(seen, rules) << "a rule is on no page, or on two";
        if (pages > 1) {
            EXPECT_TRUE(game.Text("Rules 1 of " + std::to_string(pages)))
                << "after the last page comes the first";
        }
    }
    EXPECT_EQ(mostPages > 1, GetParam().paged) << "pages: " << mostPages;
    std::printf("%s: %d pages at most\n", GetParam().name, mostPages);
}

// A controller has no key for the pages; tracing each rule in turn shows the page that holds it.
TEST(SmallRulesTrace, TracingARuleShowsItsPage) {
    int level = 0;
    for (int other = 1; other < Level::Count(); ++other) {
        if (Level::Get(other).size() > Level::Get(level).size())
            level = other;
    }
    NullGame game(OnLevel(level, {270.0f, 480.0f}));
    game.Settle();
    const int pages = PagesShown(game);
    ASSERT_GT(pages, 1);
    // The rim's twelve animals come first, then the rules in order.
    std::vector<int> shown;
    for (int press = 0; press < 12 + static_cast<int>(Level::Get(level).size()); ++press) {
        game.null.events.Key(KeyCode::T);
        game.Settle();
        for (int page = 1; page <= pages; ++page) {
            if (game.Text("Rules " + std::to_string(page) + " of " + std::to_string(pages)) &&
                (shown.empty() || shown.back() != page))
                shown.push_back(page);
        }
    }
    std::vector<int> inOrder(static_cast<std::size_t>(pages));
    for (int page = 1; page <= pages; ++page)
        inOrder[static_cast<std::size_t>(page - 1)] = page;
    EXPECT_EQ(shown, inOrder) << "every page in turn, as its rules are traced";
}

INSTANTIATE_TEST_SUITE_P(Screens, SmallRules,
                         ::testing::Values(SmallScreen{"Smallest", {270.0f, 480.0f}, true},
                                           SmallScreen{"Narrow", {300.0f, 534.0f}, true},
                                           SmallScreen{"Phone", {320.0f, 568.0f}, true},
                                           SmallScreen{"SmallUpright", {360.0f, 640.0f}, false},
                                           SmallScreen{"LowestWide", {480.0f, 270.0f}, true},
                                           SmallScreen{"LowWide", {568.0f, 320.0f}, true},
                                           SmallScreen{"SmallWide", {640.0f, 360.0f}, false}),
                         [](const ::testing::TestParamInfo<SmallScreen>& screen) {
                             return std::string(screen.param.name);
                         });

}  // namespace
}  // namespace nt::test
