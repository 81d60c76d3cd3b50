#include "levels/Level.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

namespace nt {

namespace {

using A = Animal;
using Animals = std::vector<Animal>;

template <typename Kind, typename From, typename To>
std::unique_ptr<Constraint> Make(From from, To to) {
    return std::make_unique<Kind>(std::move(from), std::move(to));
}

template <typename... Constraints>
ConstraintList Of(Constraints... constraints) {
    ConstraintList list;
    (list.push_back(std::move(constraints)), ...);
    return list;
}

std::vector<ConstraintList> BuildLevels() {
    std::vector<ConstraintList> levels;
    levels.reserve(48);
    // Index 0, shown as level 1.
    levels.push_back(Of(Make<PathExists>(A::Cat, A::Penguin)));
    // Index 1, shown as level 2.
    levels.push_back(Of(Make<PathExists>(A::Dog, A::Cat)));
    // Index 2, shown as level 3.
    levels.push_back(Of(Make<PathExists>(A::Frog, A::Rabbit)));
    // Index 3, shown as level 4.
    levels.push_back(Of(Make<PathExists>(A::Cat, Animals{A::Frog, A::Penguin})));
    // Index 4, shown as level 5.
    levels.push_back(Of(Make<PathExists>(Animals{A::Rooster, A::Dog}, A::Cat)));
    // Index 5, shown as level 6.
    levels.push_back(Of(Make<PathExists>(Animals{A::Frog, A::Penguin}, A::Bird)));
    // Index 6, shown as level 7.
    levels.push_back(Of(Make<PathExists>(A::Rooster, Animals{A::Fish, A::Elephant})));
    // Index 7, shown as level 8.
    levels.push_back(Of(Make<PathExists>(A::Dog, A::Cat), Make<PathExists>(A::Cat, A::Mouse)));
    // Index 8, shown as level 9.
    levels.push_back(
        Of(Make<PathExists>(A::Rooster, A::Pig), Make<PathExists>(A::Dog, A::Butterfly)));
    // Index 9, shown as level 10.
    levels.push_back(
        Of(Make<PathExists>(A::Penguin, A::Bird), Make<PathExists>(A::Frog, A::Rabbit)));
    // Index 10, shown as level 11.
    levels.push_back(Of(Make<PathExists>(A::Dog, Animals{A::Butterfly, A::Fish, A::Elephant})));
    // Index 11, shown as level 12.
    levels.push_back(Of(Make<PathExists>(A::Dog, A::Cat), Make<PathExists>(A::Cat, A::Penguin),
                        Make<PathExists>(A::Penguin, A::Bird)));
    // Index 12, shown as level 13.
    levels.push_back(
        Of(Make<PathNotExists>(A::Cat, A::Penguin), Make<PathExists>(A::Penguin, A::Rabbit)));
    // Index 13, shown as level 14.
    levels.push_back(Of(Make<PathExists>(A::Rooster, A::Pig),
                        Make<PathNotExists>(A::Rooster, A::Cat),
                        Make<PathExists>(A::Cat, A::Mouse)));
    // Index 14, shown as level 15.
    levels.push_back(Of(Make<PathExists>(A::Dog, A::Butterfly), Make<PathNotExists>(A::Dog, A::Cat),
                        Make<PathExists>(A::Cat, A::Frog)));
    // Index 15, shown as level 16.
    levels.push_back(
        Of(Make<PathExists>(A::Rooster, A::Fish),
           Make<PathNotExists>(A::Rooster, Animals{A::Cat, A::Dog, A::Penguin, A::Frog})));
    // Index 16, shown as level 17.
    levels.push_back(Of(Make<PathNotExists>(A::Dog, A::Frog), Make<PathExists>(A::Dog, A::Mouse),
                        Make<PathExists>(A::Cat, A::Frog), Make<PathNotExists>(A::Cat, A::Mouse)));
    // Index 17, shown as level 18.
    levels.push_back(Of(Make<PathNotExists>(A::Rooster, A::Penguin),
                        Make<PathExists>(A::Rooster, A::Cat), Make<PathNotExists>(A::Cat, A::Frog),
                        Make<PathExists>(A::Penguin, A::Frog)));
    // Index 18, shown as level 19.
    levels.push_back(Of(Make<PathExists>(A::Cat, A::Frog), Make<PathExists>(A::Cat, A::Penguin),
                        Make<PathExists>(A::Frog, Animals{A::Bird, A::Rabbit}),
                        Make<PathExists>(A::Penguin, Animals{A::Bird, A::Rabbit})));
    // Index 19, shown as level 20.
    levels.push_back(Of(Make<PathExists>(Animals{A::Dog, A::Rooster}, A::Penguin),
                        Make<PathExists>(Animals{A::Dog, A::Rooster}, A::Elephant),
                        Make<PathExists>(A::Penguin, A::Rabbit)));
    // Index 20, shown as level 21.
    levels.push_back(Of(Make<PathExists>(Animals{A::Frog, A::Penguin}, A::Fish),
                        Make<PathExists>(Animals{A::Frog, A::Penguin}, A::Bird),
                        Make<PathExists>(Animals{A::Frog, A::Penguin}, A::Elephant),
                        Make<PathExists>(Animals{A::Frog, A::Penguin}, A::Rabbit)));
    // Index 21, shown as level 22.
    levels.push_back(Of(Make<PathExists>(A::Rooster, Animals{A::Pig, A::Fish}),
                        Make<PathNotExists>(A::Rooster, A::Dog),
                        Make<PathExists>(A::Dog, Animals{A::Butterfly, A::Elephant})));
    // Index 22, shown as level 23.
    levels.push_back(Of(Make<PathNotExists>(
        Animals{A::Penguin, A::Frog, A::Dog, A::Rooster, A::Cat},
        Animals{A::Mouse, A::Rabbit, A::Elephant, A::Bird, A::Fish, A::Pig, A::Butterfly})));
    // Index 23, shown as level 24.
    levels.push_back(
        Of(Make<PathExists>(A::Rooster, Animals{A::Fish, A::Pig, A::Elephant, A::Cat, A::Mouse})));
    // Index 24, shown as level 25.
    levels.push_back(Of(Make<PathExists>(A::Cat, A::Mouse), Make<PathNotExists>(A::Rooster, A::Cat),
                        Make<PathExists>(A::Rooster, Animals{A::Penguin, A::Frog, A::Butterfly})));
    // Index 25, shown as level 26.
    levels.push_back(
        Of(Make<PathExists>(Animals{A::Dog, A::Rooster}, Animals{A::Fish, A::Elephant, A::Cat}),
           Make<PathNotExists>(A::Frog, Animals{A::Fish, A::Elephant, A::Cat}),
           Make<PathExists>(A::Frog, A::Bird)));
    // Index 26, shown as level 27.
    levels.push_back(
        Of(Make<PathNotExists>(Animals{A::Dog, A::Rooster}, A::Cat),
           Make<PathNotExists>(Animals{A::Dog, A::Rooster}, Animals{A::Elephant, A::Fish}),
           Make<PathNotExists>(A::Cat, Animals{A::Penguin, A::Frog}),
           Make<PathNotExists>(Animals{A::Penguin, A::Frog}, Animals{A::Elephant, A::Fish})));
    // Index 27, shown as level 28.
    levels.push_back(
        Of(Make<PathExists>(A::Dog, A::Mouse), Make<PathNotExists>(A::Dog, A::Rooster),
           Make<PathExists>(A::Rooster, Animals{A::Cat, A::Rabbit, A::Penguin, A::Elephant})));
    // Index 28, shown as level 29.
    levels.push_back(Of(
        Make<PathExists>(Animals{A::Rooster, A::Dog}, Animals{A::Butterfly, A::Mouse, A::Cat}),
        Make<PathNotExists>(Animals{A::Rooster, A::Dog}, Animals{A::Penguin, A::Rabbit, A::Pig,
                                                                 A::Fish, A::Elephant, A::Bird})));
    // Index 29, shown as level 30.
    levels.push_back(Of(Make<PathExists>(A::Rooster, A::Pig),
                        Make<PathExists>(Animals{A::Dog, A::Cat, A::Penguin},
                                         Animals{A::Butterfly, A::Bird, A::Fish})));
    // Index 30, shown as level 31.
    levels.push_back(Of(Make<PathExists>(A::Penguin, A::Rabbit),
                        Make<PathNotExists>(A::Dog, A::Rabbit),
                        Make<PathExists>(A::Dog, Animals{A::Cat, A::Bird, A::Elephant}),
                        Make<PathExists>(A::Rooster, Animals{A::Butterfly, A::Mouse})));
    // Index 31, shown as level 32.
    levels.push_back(Of(Make<PathExists>(A::Rooster, Animals{A::Fish, A::Elephant}),
                        Make<PathExists>(A::Dog, A::Cat),
                        Make<PathExists>(Animals{A::Penguin, A::Frog}, A::Rabbit)));
    // Index 32, shown as level 33.
    levels.push_back(
        Of(Make<PathExists>(A::Rooster, A::Butterfly), Make<PathNotExists>(A::Rooster, A::Elephant),
           Make<PathNotExists>(A::Rooster, Animals{A::Fish, A::Bird, A::Cat, A::Mouse, A::Pig,
                                                   A::Frog, A::Penguin, A::Rabbit}),
           Make<PathExists>(A::Dog, A::Elephant),
           Make<PathNotExists>(A::Dog, Animals{A::Fish, A::Bird, A::Cat, A::Mouse, A::Pig, A::Frog,
                                               A::Penguin, A::Rabbit})));
    // Index 33, shown as level 34.
    levels.push_back(Of(Make<PathExists>(A::Rooster, A::Pig),
                        Make<PathExists>(A::Dog, Animals{A::Mouse, A::Butterfly, A::Rabbit,
                                                         A::Elephant, A::Fish})));
    // Index 34, shown as level 35.
    levels.push_back(Of(Make<PathExists>(A::Rooster, A::Dog),
                        Make<PathNotExists>(A::Dog, A::Rabbit),
                        Make<PathExists>(Animals{A::Penguin, A::Frog}, A::Bird),
                        Make<PathNotExists>(Animals{A::Penguin, A::Frog},
                                            Animals{A::Fish, A::Pig, A::Cat, A::Mouse})));
    // Index 35, shown as level 36.
    levels.push_back(Of(Make<PathExists>(Animals{A::Dog, A::Rooster},
                                         Animals{A::Mouse, A::Bird, A::Elephant, A::Fish})));
    // Index 36, shown as level 37.
    levels.push_back(Of(
        Make<PathExists>(Animals{A::Rooster, A::Dog, A::Penguin}, A::Fish),
        Make<PathNotExists>(
            Animals{A::Rooster, A::Dog, A::Penguin},
            Animals{A::Butterfly, A::Pig, A::Mouse, A::Elephant, A::Rabbit, A::Bird}),
        Make<PathNotExists>(Animals{A::Cat, A::Frog}, A::Fish),
        Make<PathNotExists>(Animals{A::Cat, A::Frog}, Animals{A::Butterfly, A::Pig, A::Mouse,
                                                              A::Elephant, A::Rabbit, A::Bird})));
    // Index 37, shown as level 38.
    levels.push_back(
        Of(Make<PathNotExists>(A::Dog, A::Elephant), Make<PathExists>(A::Frog, A::Elephant),
           Make<PathExists>(A::Dog, A::Cat), Make<PathNotExists>(A::Frog, A::Rabbit),
           Make<PathNotExists>(A::Rooster, A::Cat), Make<PathExists>(A::Rooster, A::Rabbit),
           Make<PathNotExists>(A::Cat, A::Fish), Make<PathNotExists>(A::Rooster, A::Penguin),
           Make<PathExists>(A::Penguin, A::Fish), Make<PathExists>(A::Penguin, A::Butterfly)));
    // Index 38, shown as level 39.
    levels.push_back(Of(Make<PathExists>(A::Frog, A::Penguin),
                        Make<PathNotExists>(A::Frog, Animals{A::Fish, A::Elephant}),
                        Make<PathExists>(A::Rooster, Animals{A::Fish, A::Elephant}),
                        Make<PathNotExists>(A::Rooster, A::Cat),
                        Make<PathExists>(A::Cat, A::Mouse)));
    // Index 39, shown as level 40.
    levels.push_back(Of(Make<PathExists>(A::Penguin, A::Bird), Make<PathExists>(A::Cat, A::Fish),
                        Make<PathExists>(A::Dog, A::Elephant),
                        Make<PathExists>(A::Frog, A::Butterfly),
                        Make<PathExists>(A::Rooster, A::Rabbit)));
    // Index 40, shown as level 41.
    levels.push_back(Of(Make<PathExists>(A::Frog, A::Fish),
                        Make<PathExists>(A::Dog, Animals{A::Mouse, A::Bird}),
                        Make<PathExists>(A::Rooster, Animals{A::Pig, A::Cat})));
    // Index 41, shown as level 42.
    levels.push_back(
        Of(Make<PathNotExists>(Animals{A::Frog, A::Dog}, Animals{A::Rabbit, A::Mouse, A::Elephant}),
           Make<PathExists>(Animals{A::Penguin, A::Rooster, A::Cat},
                            Animals{A::Pig, A::Butterfly, A::Bird})));
    // Index 42, shown as level 43.
    levels.push_back(Of(Make<PathExists>(A::Frog, Animals{A::Bird, A::Pig, A::Mouse}),
                        Make<PathExists>(A::Cat, A::Penguin),
                        Make<PathNotExists>(A::Penguin, A::Fish),
                        Make<PathExists>(Animals{A::Rooster, A::Dog}, A::Elephant)));
    // Index 43, shown as level 44.
    levels.push_back(Of(Make<PathExists>(A::Cat, A::Penguin),
                        Make<PathNotExists>(A::Cat, Animals{A::Mouse, A::Elephant}),
                        Make<PathExists>(A::Rooster, Animals{A::Mouse, A::Elephant}),
                        Make<PathNotExists>(A::Dog, A::Rooster),
                        Make<PathExists>(A::Dog, Animals{A::Butterfly, A::Fish})));
    // Index 44, shown as level 45.
    levels.push_back(
        Of(Make<PathExists>(A::Cat, A::Rooster),
           Make<PathNotExists>(A::Cat, Animals{A::Dog, A::Penguin, A::Frog}),
           Make<PathNotExists>(A::Rooster, Animals{A::Butterfly, A::Pig, A::Mouse, A::Rabbit,
                                                   A::Elephant, A::Bird, A::Fish}),
           Make<PathNotExists>(
               Animals{A::Dog, A::Penguin, A::Frog},
               Animals{A::Butterfly, A::Pig, A::Mouse, A::Rabbit, A::Elephant, A::Bird, A::Fish})));
    // Index 45, shown as level 46.
    levels.push_back(Of(Make<PathExists>(A::Cat, A::Penguin),
                        Make<PathExists>(A::Rooster, A::Mouse),
                        Make<PathExists>(A::Frog, Animals{A::Rabbit, A::Elephant}),
                        Make<PathExists>(A::Dog, Animals{A::Butterfly, A::Fish})));
    // Index 46, shown as level 47.
    levels.push_back(Of(Make<PathExists>(A::Rooster, Animals{A::Butterfly, A::Elephant}),
                        Make<PathNotExists>(A::Rooster, A::Dog), Make<PathExists>(A::Dog, A::Frog),
                        Make<PathNotExists>(A::Cat, A::Frog), Make<PathExists>(A::Cat, A::Mouse)));
    // Index 47, shown as level 48.
    levels.push_back(Of(Make<PathExists>(A::Dog, A::Mouse), Make<PathExists>(A::Rooster, A::Pig),
                        Make<PathExists>(A::Frog, A::Rabbit),
                        Make<PathExists>(A::Penguin, A::Bird)));
    return levels;
}

}  // namespace

const std::vector<ConstraintList>& Level::Levels() {
    static const std::vector<ConstraintList> levels = BuildLevels();
    return levels;
}

int Level::Count() {
    return static_cast<int>(Levels().size());
}

const ConstraintList& Level::Get(int levelNumber) {
    const auto& levels = Levels();
    if (levelNumber < 0 || static_cast<std::size_t>(levelNumber) >= levels.size()) {
        throw std::out_of_range("level index " + std::to_string(levelNumber));
    }
    return levels[static_cast<std::size_t>(levelNumber)];
}

}  // namespace nt
