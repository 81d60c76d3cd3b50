/*
 * Builds the fixed level table once and hands out its constraint lists by index. BuildLevels makes
 * each constraint through Make and gathers a level's constraints with Of. Levels keeps the result
 * in a static, and Count and Get both go through it, so whichever is called first pays for the
 * building. A level is known only by its position: inserting or moving a statement renumbers the
 * levels behind it, while appending leaves the existing indices alone.
 */
#include "levels/Level.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

namespace nt {

namespace {

// Shorthands that keep the table below one level per statement.
using A = Animal;
using Animals = std::vector<Animal>;

// Kind is named by the caller while From and To are deduced separately, so either side can be a
// single Animal or an Animals list, provided Kind has a constructor for that pair. Returning the
// base pointer lets PathExists and PathNotExists stand side by side in one level.
template <typename Kind, typename From, typename To>
std::unique_ptr<Constraint> Make(From from, To to) {
    return std::make_unique<Kind>(std::move(from), std::move(to));
}

// The comma fold runs left to right, so the list keeps the argument order. The pointers are moved
// in one at a time because a unique_ptr cannot be copied and an initializer list offers only const
// elements.
template <typename... Constraints>
ConstraintList Of(Constraints... constraints) {
    ConstraintList list;
    (list.push_back(std::move(constraints)), ...);
    return list;
}

std::vector<ConstraintList> BuildLevels() {
    std::vector<ConstraintList> levels;
    // Matches the 48 statements below, indices 0 to 47, so the vector does not reallocate while it
    // fills. A longer table would still work, at the price of a reallocation.
    levels.reserve(48);
    // One entry per level in index order (the player sees index + 1), each constraint list in
    // the order the constraint display pairs with its pictures.
    levels.push_back(Of(Make<PathExists>(A::Cat, A::Penguin)));
    levels.push_back(Of(Make<PathExists>(A::Dog, A::Cat)));
    levels.push_back(Of(Make<PathExists>(A::Frog, A::Rabbit)));
    // A constraint with a two-animal list is still one rule to LevelGrading. Split into one for
    // Frog and one for Penguin, RuleCount would rise from 1 to 2, and the rule part of the grade
    // by a point.
    levels.push_back(Of(Make<PathExists>(A::Cat, Animals{A::Frog, A::Penguin})));
    levels.push_back(Of(Make<PathExists>(Animals{A::Rooster, A::Dog}, A::Cat)));
    levels.push_back(Of(Make<PathExists>(Animals{A::Frog, A::Penguin}, A::Bird)));
    levels.push_back(Of(Make<PathExists>(A::Rooster, Animals{A::Fish, A::Elephant})));
    // Cat stands in both constraints but CountAnimals counts it once: 2 rules and 3 animals add 1
    // + 1 points to SolutionBits.
    levels.push_back(Of(Make<PathExists>(A::Dog, A::Cat), Make<PathExists>(A::Cat, A::Mouse)));
    levels.push_back(
        Of(Make<PathExists>(A::Rooster, A::Pig), Make<PathExists>(A::Dog, A::Butterfly)));
    levels.push_back(
        Of(Make<PathExists>(A::Penguin, A::Bird), Make<PathExists>(A::Frog, A::Rabbit)));
    levels.push_back(Of(Make<PathExists>(A::Dog, Animals{A::Butterfly, A::Fish, A::Elephant})));
    levels.push_back(Of(Make<PathExists>(A::Dog, A::Cat), Make<PathExists>(A::Cat, A::Penguin),
                        Make<PathExists>(A::Penguin, A::Bird)));
    levels.push_back(
        Of(Make<PathNotExists>(A::Cat, A::Penguin), Make<PathExists>(A::Penguin, A::Rabbit)));
    levels.push_back(Of(Make<PathExists>(A::Rooster, A::Pig),
                        Make<PathNotExists>(A::Rooster, A::Cat),
                        Make<PathExists>(A::Cat, A::Mouse)));
    levels.push_back(Of(Make<PathExists>(A::Dog, A::Butterfly), Make<PathNotExists>(A::Dog, A::Cat),
                        Make<PathExists>(A::Cat, A::Frog)));
    levels.push_back(
        Of(Make<PathExists>(A::Rooster, A::Fish),
           Make<PathNotExists>(A::Rooster, Animals{A::Cat, A::Dog, A::Penguin, A::Frog})));
    // Dog and Cat are each tied to Frog and Mouse with the kinds crossed, so four rules need only
    // four animals: 3 + 2 points besides SolutionBits.
    levels.push_back(Of(Make<PathNotExists>(A::Dog, A::Frog), Make<PathExists>(A::Dog, A::Mouse),
                        Make<PathExists>(A::Cat, A::Frog), Make<PathNotExists>(A::Cat, A::Mouse)));
    levels.push_back(Of(Make<PathNotExists>(A::Rooster, A::Penguin),
                        Make<PathExists>(A::Rooster, A::Cat), Make<PathNotExists>(A::Cat, A::Frog),
                        Make<PathExists>(A::Penguin, A::Frog)));
    levels.push_back(Of(Make<PathExists>(A::Cat, A::Frog), Make<PathExists>(A::Cat, A::Penguin),
                        Make<PathExists>(A::Frog, Animals{A::Bird, A::Rabbit}),
                        Make<PathExists>(A::Penguin, Animals{A::Bird, A::Rabbit})));
    levels.push_back(Of(Make<PathExists>(Animals{A::Dog, A::Rooster}, A::Penguin),
                        Make<PathExists>(Animals{A::Dog, A::Rooster}, A::Elephant),
                        Make<PathExists>(A::Penguin, A::Rabbit)));
    // The same source pair is repeated for four single targets instead of one list of four. That
    // gives the display four entries and the grade 3 rule points, where one merged constraint
    // would give none.
    levels.push_back(Of(Make<PathExists>(Animals{A::Frog, A::Penguin}, A::Fish),
                        Make<PathExists>(Animals{A::Frog, A::Penguin}, A::Bird),
                        Make<PathExists>(Animals{A::Frog, A::Penguin}, A::Elephant),
                        Make<PathExists>(Animals{A::Frog, A::Penguin}, A::Rabbit)));
    levels.push_back(Of(Make<PathExists>(A::Rooster, Animals{A::Pig, A::Fish}),
                        Make<PathNotExists>(A::Rooster, A::Dog),
                        Make<PathExists>(A::Dog, Animals{A::Butterfly, A::Elephant})));
    // The widest constraint of the table: 5 sources and 7 targets name twelve animals. Being a
    // single rule it adds 0 + 10 points to SolutionBits.
    levels.push_back(Of(Make<PathNotExists>(
        Animals{A::Penguin, A::Frog, A::Dog, A::Rooster, A::Cat},
        Animals{A::Mouse, A::Rabbit, A::Elephant, A::Bird, A::Fish, A::Pig, A::Butterfly})));
    levels.push_back(
        Of(Make<PathExists>(A::Rooster, Animals{A::Fish, A::Pig, A::Elephant, A::Cat, A::Mouse})));
    levels.push_back(Of(Make<PathExists>(A::Cat, A::Mouse), Make<PathNotExists>(A::Rooster, A::Cat),
                        Make<PathExists>(A::Rooster, Animals{A::Penguin, A::Frog, A::Butterfly})));
    levels.push_back(
        Of(Make<PathExists>(Animals{A::Dog, A::Rooster}, Animals{A::Fish, A::Elephant, A::Cat}),
           Make<PathNotExists>(A::Frog, Animals{A::Fish, A::Elephant, A::Cat}),
           Make<PathExists>(A::Frog, A::Bird)));
    // Like index 22, this level (index 26) has no PathExists at all. Seven animals in four rules
    // add 3 + 5 points.
    levels.push_back(
        Of(Make<PathNotExists>(Animals{A::Dog, A::Rooster}, A::Cat),
           Make<PathNotExists>(Animals{A::Dog, A::Rooster}, Animals{A::Elephant, A::Fish}),
           Make<PathNotExists>(A::Cat, Animals{A::Penguin, A::Frog}),
           Make<PathNotExists>(Animals{A::Penguin, A::Frog}, Animals{A::Elephant, A::Fish})));
    levels.push_back(
        Of(Make<PathExists>(A::Dog, A::Mouse), Make<PathNotExists>(A::Dog, A::Rooster),
           Make<PathExists>(A::Rooster, Animals{A::Cat, A::Rabbit, A::Penguin, A::Elephant})));
    // The two target lists have no animal in common, so no pair stands under both kinds. Keep it
    // that way when moving an animal from one list to the other.
    levels.push_back(Of(
        Make<PathExists>(Animals{A::Rooster, A::Dog}, Animals{A::Butterfly, A::Mouse, A::Cat}),
        Make<PathNotExists>(Animals{A::Rooster, A::Dog}, Animals{A::Penguin, A::Rabbit, A::Pig,
                                                                 A::Fish, A::Elephant, A::Bird})));
    levels.push_back(Of(Make<PathExists>(A::Rooster, A::Pig),
                        Make<PathExists>(Animals{A::Dog, A::Cat, A::Penguin},
                                         Animals{A::Butterfly, A::Bird, A::Fish})));
    levels.push_back(Of(Make<PathExists>(A::Penguin, A::Rabbit),
                        Make<PathNotExists>(A::Dog, A::Rabbit),
                        Make<PathExists>(A::Dog, Animals{A::Cat, A::Bird, A::Elephant}),
                        Make<PathExists>(A::Rooster, Animals{A::Butterfly, A::Mouse})));
    levels.push_back(Of(Make<PathExists>(A::Rooster, Animals{A::Fish, A::Elephant}),
                        Make<PathExists>(A::Dog, A::Cat),
                        Make<PathExists>(Animals{A::Penguin, A::Frog}, A::Rabbit)));
    // Rooster and Dog each get one PathExists target and the same eight animals under
    // PathNotExists. Rooster with Dog and Dog with Butterfly are named by no constraint here. Five
    // rules over twelve animals add 4 + 10 points.
    levels.push_back(
        Of(Make<PathExists>(A::Rooster, A::Butterfly), Make<PathNotExists>(A::Rooster, A::Elephant),
           Make<PathNotExists>(A::Rooster, Animals{A::Fish, A::Bird, A::Cat, A::Mouse, A::Pig,
                                                   A::Frog, A::Penguin, A::Rabbit}),
           Make<PathExists>(A::Dog, A::Elephant),
           Make<PathNotExists>(A::Dog, Animals{A::Fish, A::Bird, A::Cat, A::Mouse, A::Pig, A::Frog,
                                               A::Penguin, A::Rabbit})));
    levels.push_back(Of(Make<PathExists>(A::Rooster, A::Pig),
                        Make<PathExists>(A::Dog, Animals{A::Mouse, A::Butterfly, A::Rabbit,
                                                         A::Elephant, A::Fish})));
    levels.push_back(Of(Make<PathExists>(A::Rooster, A::Dog),
                        Make<PathNotExists>(A::Dog, A::Rabbit),
                        Make<PathExists>(Animals{A::Penguin, A::Frog}, A::Bird),
                        Make<PathNotExists>(Animals{A::Penguin, A::Frog},
                                            Animals{A::Fish, A::Pig, A::Cat, A::Mouse})));
    levels.push_back(Of(Make<PathExists>(Animals{A::Dog, A::Rooster},
                                         Animals{A::Mouse, A::Bird, A::Elephant, A::Fish})));
    // The sources are split 3 and 2, and both groups are set against Fish and the same six other
    // animals. Together the constraints cover 3 x 7 + 2 x 7 = 35 pairs, so a change to one
    // six-animal list usually belongs in the other as well.
    levels.push_back(Of(
        Make<PathExists>(Animals{A::Rooster, A::Dog, A::Penguin}, A::Fish),
        Make<PathNotExists>(
            Animals{A::Rooster, A::Dog, A::Penguin},
            Animals{A::Butterfly, A::Pig, A::Mouse, A::Elephant, A::Rabbit, A::Bird}),
        Make<PathNotExists>(Animals{A::Cat, A::Frog}, A::Fish),
        Make<PathNotExists>(Animals{A::Cat, A::Frog}, Animals{A::Butterfly, A::Pig, A::Mouse,
                                                              A::Elephant, A::Rabbit, A::Bird})));
    // The longest list of the table, ten constraints with one animal on each side. Nine distinct
    // animals make it 9 + 7 points besides SolutionBits. The two kinds are mixed, so take care to
    // keep the order when editing.
    levels.push_back(
        Of(Make<PathNotExists>(A::Dog, A::Elephant), Make<PathExists>(A::Frog, A::Elephant),
           Make<PathExists>(A::Dog, A::Cat), Make<PathNotExists>(A::Frog, A::Rabbit),
           Make<PathNotExists>(A::Rooster, A::Cat), Make<PathExists>(A::Rooster, A::Rabbit),
           Make<PathNotExists>(A::Cat, A::Fish), Make<PathNotExists>(A::Rooster, A::Penguin),
           Make<PathExists>(A::Penguin, A::Fish), Make<PathExists>(A::Penguin, A::Butterfly)));
    levels.push_back(Of(Make<PathExists>(A::Frog, A::Penguin),
                        Make<PathNotExists>(A::Frog, Animals{A::Fish, A::Elephant}),
                        Make<PathExists>(A::Rooster, Animals{A::Fish, A::Elephant}),
                        Make<PathNotExists>(A::Rooster, A::Cat),
                        Make<PathExists>(A::Cat, A::Mouse)));
    // Five separate pairs without a shared animal, so ten animals are named: 4 + 8 points.
    levels.push_back(Of(Make<PathExists>(A::Penguin, A::Bird), Make<PathExists>(A::Cat, A::Fish),
                        Make<PathExists>(A::Dog, A::Elephant),
                        Make<PathExists>(A::Frog, A::Butterfly),
                        Make<PathExists>(A::Rooster, A::Rabbit)));
    levels.push_back(Of(Make<PathExists>(A::Frog, A::Fish),
                        Make<PathExists>(A::Dog, Animals{A::Mouse, A::Bird}),
                        Make<PathExists>(A::Rooster, Animals{A::Pig, A::Cat})));
    levels.push_back(
        Of(Make<PathNotExists>(Animals{A::Frog, A::Dog}, Animals{A::Rabbit, A::Mouse, A::Elephant}),
           Make<PathExists>(Animals{A::Penguin, A::Rooster, A::Cat},
                            Animals{A::Pig, A::Butterfly, A::Bird})));
    levels.push_back(Of(Make<PathExists>(A::Frog, Animals{A::Bird, A::Pig, A::Mouse}),
                        Make<PathExists>(A::Cat, A::Penguin),
                        Make<PathNotExists>(A::Penguin, A::Fish),
                        Make<PathExists>(Animals{A::Rooster, A::Dog}, A::Elephant)));
    levels.push_back(Of(Make<PathExists>(A::Cat, A::Penguin),
                        Make<PathNotExists>(A::Cat, Animals{A::Mouse, A::Elephant}),
                        Make<PathExists>(A::Rooster, Animals{A::Mouse, A::Elephant}),
                        Make<PathNotExists>(A::Dog, A::Rooster),
                        Make<PathExists>(A::Dog, Animals{A::Butterfly, A::Fish})));
    // Rooster and the group of Dog, Penguin and Frog are set against the same seven targets. Cat
    // is not: its constraints name only the other four sources.
    levels.push_back(
        Of(Make<PathExists>(A::Cat, A::Rooster),
           Make<PathNotExists>(A::Cat, Animals{A::Dog, A::Penguin, A::Frog}),
           Make<PathNotExists>(A::Rooster, Animals{A::Butterfly, A::Pig, A::Mouse, A::Rabbit,
                                                   A::Elephant, A::Bird, A::Fish}),
           Make<PathNotExists>(
               Animals{A::Dog, A::Penguin, A::Frog},
               Animals{A::Butterfly, A::Pig, A::Mouse, A::Rabbit, A::Elephant, A::Bird, A::Fish})));
    levels.push_back(Of(Make<PathExists>(A::Cat, A::Penguin),
                        Make<PathExists>(A::Rooster, A::Mouse),
                        Make<PathExists>(A::Frog, Animals{A::Rabbit, A::Elephant}),
                        Make<PathExists>(A::Dog, Animals{A::Butterfly, A::Fish})));
    levels.push_back(Of(Make<PathExists>(A::Rooster, Animals{A::Butterfly, A::Elephant}),
                        Make<PathNotExists>(A::Rooster, A::Dog), Make<PathExists>(A::Dog, A::Frog),
                        Make<PathNotExists>(A::Cat, A::Frog), Make<PathExists>(A::Cat, A::Mouse)));
    // The last entry, index 47; a new level goes after it to keep the earlier numbers.
    levels.push_back(Of(Make<PathExists>(A::Dog, A::Mouse), Make<PathExists>(A::Rooster, A::Pig),
                        Make<PathExists>(A::Frog, A::Rabbit),
                        Make<PathExists>(A::Penguin, A::Bird)));
    return levels;
}

}  // namespace

// The static is initialised on the first call, and the language makes that safe when threads
// arrive together. The vector is not changed afterwards, so references from Levels and Get hold
// until the statics are destroyed, which suits a SolutionStream that keeps a reference to its
// list.
const std::vector<ConstraintList>& Level::Levels() {
    static const std::vector<ConstraintList> levels = BuildLevels();
    return levels;
}

int Level::Count() {
    return static_cast<int>(Levels().size());
}

// Takes the index counted from 0, not the number the player sees: 47 gives the last level and 48
// throws. The result refers into the shared table, so a caller need not keep a copy.
const ConstraintList& Level::Get(int levelNumber) {
    const auto& levels = Levels();
    // The sign is tested before the cast, which would turn a negative index into a huge unsigned
    // one.
    if (levelNumber < 0 || static_cast<std::size_t>(levelNumber) >= levels.size()) {
        throw std::out_of_range("level index " + std::to_string(levelNumber));
    }
    return levels[static_cast<std::size_t>(levelNumber)];
}

}  // namespace nt
