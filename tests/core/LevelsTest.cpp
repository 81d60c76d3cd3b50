// The level catalogue and the level colours.

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "levels/Level.h"
#include "levels/LevelColors.h"

namespace nt {
namespace {

using A = Animal;

// Pins a few hand-picked entries of the table, addressed by zero-based index, so 47 is the last
// level. A reordered or edited table fails here even if it still meets the general rules checked
// by the next test.
TEST(Levels, CatalogueFacts) {
    EXPECT_EQ(Level::Count(), 48);
    const auto& first = Level::Get(0);
    // ASSERT rather than EXPECT: a wrong size ends the test before the indexing below could read
    // past the end of the list.
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0]->Type, ConstraintType::PathExists);
    EXPECT_EQ(first[0]->From, std::vector{A::Cat});
    EXPECT_EQ(first[0]->To, std::vector{A::Penguin});

    const auto& last = Level::Get(47);
    ASSERT_EQ(last.size(), 4u);
    EXPECT_EQ(last[3]->From, std::vector{A::Penguin});
    EXPECT_EQ(last[3]->To, std::vector{A::Bird});

    const auto& ten = Level::Get(37);
    ASSERT_EQ(ten.size(), 10u);
    EXPECT_EQ(ten[0]->Type, ConstraintType::PathNotExists);
    EXPECT_EQ(ten[0]->From, std::vector{A::Dog});
    EXPECT_EQ(ten[0]->To, std::vector{A::Elephant});
    EXPECT_EQ(ten[9]->Type, ConstraintType::PathExists);
    EXPECT_EQ(ten[9]->To, std::vector{A::Butterfly});

    const auto& big = Level::Get(22);
    ASSERT_EQ(big.size(), 1u);
    EXPECT_EQ(big[0]->Type, ConstraintType::PathNotExists);
    EXPECT_EQ(big[0]->From, (std::vector{A::Penguin, A::Frog, A::Dog, A::Rooster, A::Cat}));
    EXPECT_EQ(big[0]->To, (std::vector{A::Mouse, A::Rabbit, A::Elephant, A::Bird, A::Fish, A::Pig,
                                       A::Butterfly}));

    // Repeated calls must hand out the same stored list and the same constraint objects, not fresh
    // copies.
    EXPECT_EQ(&Level::Get(5), &Level::Get(5));
    EXPECT_EQ(Level::Get(5)[0].get(), Level::Get(5)[0].get());
    EXPECT_THROW(Level::Get(48), std::out_of_range);
    EXPECT_THROW(Level::Get(-1), std::out_of_range);
}

TEST(Levels, TablePropertiesHold) {
    std::size_t total = 0;
    // Addresses of the From and To lists seen so far. An insert that reports false means two
    // constraints share one list object.
    std::set<const void*> arrays;
    std::set<A> fromAnimals;
    std::set<A> toAnimals;
    std::vector<int> onlyNotExists;
    for (int level = 0; level < Level::Count(); ++level) {
        const auto& constraints = Level::Get(level);
        EXPECT_GE(constraints.size(), 1u);
        EXPECT_LE(constraints.size(), 10u);
        bool allNot = true;
        for (const auto& c : constraints) {
            ++total;
            // Exactly one of the two casts may succeed, which ties the Type tag to the real class
            // of the object.
            const bool isExists = dynamic_cast<const PathExists*>(c.get()) != nullptr;
            const bool isNot = dynamic_cast<const PathNotExists*>(c.get()) != nullptr;
            EXPECT_NE(isExists, isNot);
            EXPECT_EQ(c->Type,
                      isExists ? ConstraintType::PathExists : ConstraintType::PathNotExists);
            allNot = allNot && isNot;
            EXPECT_TRUE(arrays.insert(&c->From).second);
            EXPECT_TRUE(arrays.insert(&c->To).second);
            // A set drops duplicates, so equal sizes prove that no animal is listed twice on one
            // side.
            const std::set<A> from(c->From.begin(), c->From.end());
            const std::set<A> to(c->To.begin(), c->To.end());
            EXPECT_EQ(from.size(), c->From.size()) << "level " << level;
            EXPECT_EQ(to.size(), c->To.size()) << "level " << level;
            // No animal may stand on both sides, so no constraint asks for a path from an animal
            // to itself.
            for (A a : from) {
                EXPECT_EQ(to.count(a), 0u) << "level " << level;
            }
            fromAnimals.insert(from.begin(), from.end());
            toAnimals.insert(to.begin(), to.end());
        }
        if (allNot)
            onlyNotExists.push_back(level);
    }
    EXPECT_EQ(total, 142u);
    EXPECT_EQ(fromAnimals, (std::set{A::Cat, A::Dog, A::Frog, A::Penguin, A::Rooster}));
    EXPECT_EQ(toAnimals.size(), 12u);
    // The loop runs upwards, so the indices are collected in ascending order and can be compared
    // as a vector.
    EXPECT_EQ(onlyNotExists, (std::vector{22, 26}));
}

TEST(LevelColors, ChosenByIndex) {
    const Color easy = Color::FromBytes(136, 212, 76, 255);
    const Color medium = Color::FromBytes(251, 203, 74, 255);
    const Color hard = Color::FromBytes(176, 141, 213, 255);
    // Both sides of each band edge, 15/16 and 31/32, plus one index beyond each end: unlike
    // Level::Get, the colour lookup accepts -1 and 48 and gives the nearest band.
    const std::vector<std::pair<int, Color>> cases{{-1, easy},   {0, easy},    {15, easy},
                                                   {16, medium}, {31, medium}, {32, hard},
                                                   {47, hard},   {48, hard}};
    for (const auto& [level, color] : cases) {
        EXPECT_EQ(LevelColorProvider::GetLevelColor(level), color) << "level " << level;
    }
}

TEST(LevelColors, DesaturatedMovesTowardsLuminance) {
    const Color red{1.0f, 0.0f, 0.0f, 0.5f};
    const Color washed = ColorMethods::Desaturated(red, 0.7f);
    EXPECT_NEAR(washed.r, 0.44882f, 1e-5f);
    EXPECT_NEAR(washed.g, 0.14882f, 1e-5f);
    EXPECT_NEAR(washed.b, 0.14882f, 1e-5f);
    EXPECT_EQ(washed.a, 1.0f);

    const Color c = LevelColorProvider::ColorMedium;
    // Factor 0 keeps the colour but still makes it opaque.
    const Color same = ColorMethods::Desaturated(Color{c.r, c.g, c.b, 0.25f}, 0.0f);
    EXPECT_EQ(same, (Color{c.r, c.g, c.b, 1.0f}));
    const Color grey = ColorMethods::Desaturated(c, 1.0f);
    const float luminance = 0.7152f * c.g + 0.2126f * c.r + 0.0722f * c.b;
    EXPECT_FLOAT_EQ(grey.r, luminance);
    EXPECT_FLOAT_EQ(grey.g, luminance);
    EXPECT_FLOAT_EQ(grey.b, luminance);
}

}  // namespace
}  // namespace nt
