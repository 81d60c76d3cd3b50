// Constraints as text, checked on catalogue levels as the catalogue table writes them.

#include <gtest/gtest.h>

#include <string>

#include "generate/ConstraintText.h"
#include "levels/Level.h"

namespace nt {
namespace {

TEST(ConstraintText, WritesCatalogueLevels) {
    struct Case {
        int index;
        std::string text;
    };
    const Case cases[] = {
        {0, "E: Cat -> Penguin"},
        {3, "E: Cat -> Frog, Penguin"},
        {21, "E: Rooster -> Pig, Fish; N: Rooster -> Dog; E: Dog -> Butterfly, Elephant"},
        {22,
         "N: Penguin, Frog, Dog, Rooster, Cat -> Mouse, Rabbit, Elephant, Bird, Fish, Pig, "
         "Butterfly"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ConstraintText::Format(Level::Get(c.index)), c.text) << "index " << c.index;
    EXPECT_EQ(ConstraintText::Format(ConstraintList{}), "");
}

}  // namespace
}  // namespace nt
