// Animals, their path starts and the constraint objects.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "base/ArgumentOutOfRange.h"
#include "model/Constraint.h"

namespace nt {
namespace {

using A = Animal;
using D = Direction;

// Row 2 is the top of the board and row 0 the bottom, so the walk goes along the top row, down the
// right column, back along the bottom and up the left column.
TEST(Animals, PathStartsRunClockwiseFromTheTopLeft) {
    const std::vector<std::tuple<A, int, int, D>> starts{
        {A::Fish, 2, 0, D::Up},       {A::Cat, 2, 1, D::Up},         {A::Bird, 2, 2, D::Up},
        {A::Pig, 2, 2, D::Right},     {A::Dog, 1, 2, D::Right},      {A::Rabbit, 0, 2, D::Right},
        {A::Elephant, 0, 2, D::Down}, {A::Rooster, 0, 1, D::Down},   {A::Frog, 0, 0, D::Down},
        {A::Mouse, 0, 0, D::Left},    {A::Butterfly, 1, 0, D::Left}, {A::Penguin, 2, 0, D::Left}};
    // The direction has to be part of the key because corner cells carry two animals: Bird and Pig
    // both start at row 2, column 2, one on the Up side and one on the Right side.
    std::set<std::tuple<int, int, D>> sides;
    for (const auto& [animal, row, column, direction] : starts) {
        SCOPED_TRACE("animal " + std::to_string(static_cast<int>(animal)));
        EXPECT_EQ(ItemMethods::PathStartRow(animal), row);
        EXPECT_EQ(ItemMethods::PathStartColumn(animal), column);
        EXPECT_EQ(ItemMethods::PathStartDirection(animal), direction);
        sides.insert({row, column, direction});
    }
    EXPECT_EQ(sides.size(), 12u);  // no two animals share a cell side
}

TEST(Animals, ValuesOutsideTheEnumerationFail) {
    // Probes both ends of the range: 12 is one past twelve animals counted from 0, and -1 lies
    // below it. The exception must carry the raw number, not just the parameter name.
    for (int value : {12, -1}) {
        try {
            ItemMethods::PathStartRow(static_cast<A>(value));
            ADD_FAILURE() << "no failure for " << value;
        } catch (const ArgumentOutOfRange& e) {
            EXPECT_EQ(e.ParamName(), "animal");
            EXPECT_EQ(e.ActualValue(), value);
        }
    }
}

TEST(Constraints, SingleAnimalsWrapAndArraysMoveIn) {
    const PathExists exists(A::Cat, A::Penguin);
    EXPECT_EQ(exists.From, std::vector{A::Cat});
    EXPECT_EQ(exists.To, std::vector{A::Penguin});
    EXPECT_EQ(exists.Type, ConstraintType::PathExists);

    std::vector<A> to{A::Frog, A::Mouse};
    // Taken before the move, since a moved vector hands over its buffer and the address then shows
    // whether the constraint took it or copied it.
    const A* storage = to.data();
    const PathNotExists notExists(A::Dog, std::move(to));
    EXPECT_EQ(notExists.From, std::vector{A::Dog});
    EXPECT_EQ(notExists.To.data(), storage);  // that very array, not a copy
    EXPECT_EQ(notExists.Type, ConstraintType::PathNotExists);

    const PathNotExists many(std::vector{A::Dog, A::Rooster}, A::Cat);
    EXPECT_EQ(many.From, (std::vector{A::Dog, A::Rooster}));
    EXPECT_EQ(many.To, std::vector{A::Cat});

    // The casts go through the base reference, so they test the object's real class rather than
    // its Type field.
    const Constraint& asBase = many;
    EXPECT_NE(dynamic_cast<const PathNotExists*>(&asBase), nullptr);
    EXPECT_EQ(dynamic_cast<const PathExists*>(&asBase), nullptr);
}

}  // namespace
}  // namespace nt
