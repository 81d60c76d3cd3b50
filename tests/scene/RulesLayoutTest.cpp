// The rules above the board: on every level and every screen shape each animal and sign is
// drawn at least as large as on the levels with a single rule, and no picture overlaps
// another or the board.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "levels/Level.h"
#include "tests/soak/NullGame.h"
#include "tests/support/Sweep.h"

namespace nt::test {
namespace {

const std::vector<std::string>& AnimalPictures() {
    static const std::vector<std::string> pictures = {
        "art/animal_fish.png",     "art/animal_cat.png",       "art/animal_bird.png",
        "art/animal_pig.png",      "art/animal_dog.png",       "art/animal_rabbit.png",
        "art/animal_elephant.png", "art/animal_rooster.png",   "art/animal_frog.png",
        "art/animal_mouse.png",    "art/animal_butterfly.png", "art/animal_penguin.png"};
    return pictures;
}

struct Box {
    float left, bottom, right, top;

    static Box Of(const SpriteDraw& sprite) {
        const Vector2 half = sprite.size * 0.5f;
        return {sprite.center.x - half.x, sprite.center.y - half.y, sprite.center.x + half.x,
                sprite.center.y + half.y};
    }
    bool Holds(Vector2 point) const {
        return point.x >= left && point.x <= right && point.y >= bottom && point.y <= top;
    }
    bool Overlaps(const Box& other) const {
        // A shared edge is not an overlap.
        constexpr float Slack = 0.5f;
        return left < other.right - Slack && other.left < right - Slack &&
               bottom < other.top - Slack && other.bottom < top - Slack;
    }
};

// What the rules of one level look like on one screen.
struct DrawnRules {
    std::vector<Box> panels;
    Box board{};
    std::vector<float> animals;
    std::vector<float> arrows;
    std::vector<float> signs;
    int badges = 0;
};

DrawnRules DrawRules(int level, Vector2 canvas) {
    NullGameOptions options;
    options.canvas = canvas;
    options.stored = {{"currentLevel", level}, {"lastUnlockedLevel", level}};
    NullGame game(options);
    game.Settle();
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
        if (&panel != &*frame &&
            std::any_of(arrowSprites.begin(), arrowSprites.end(),
                        [&](const SpriteDraw& arrow) { return box.Holds(arrow.center); }))
            drawn.panels.push_back(box);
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
    drawn.badges = static_cast<int>(game.Sprites("art/cue_met.png").size() +
                                    game.Sprites("art/cue_not_met.png").size());
    return drawn;
}

float Smallest(const std::vector<float>& sizes) {
    return sizes.empty() ? 0.0f : *std::min_element(sizes.begin(), sizes.end());
}
float Largest(const std::vector<float>& sizes) {
    return sizes.empty() ? 0.0f : *std::max_element(sizes.begin(), sizes.end());
}

struct Screen {
    const char* name;
    Vector2 canvas;
};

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
        for (std::size_t i = 0; i < drawn.panels.size(); ++i) {
            const Box& panel = drawn.panels[i];
            EXPECT_FALSE(panel.Overlaps(drawn.board)) << "rule " << i + 1 << " covers the board";
            EXPECT_TRUE(panel.left >= 0.0f && panel.bottom >= 0.0f && panel.right <= canvas.x &&
                        panel.top <= canvas.y)
                << "rule " << i + 1 << " leaves the screen";
            for (std::size_t j = i + 1; j < drawn.panels.size(); ++j)
                EXPECT_FALSE(panel.Overlaps(drawn.panels[j])) << "rules " << i + 1 << ", " << j + 1;
        }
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
                             return std::string(screen.param.name);
                         });

}  // namespace
}  // namespace nt::test
