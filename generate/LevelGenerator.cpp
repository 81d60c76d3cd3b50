/*
 * Builds a level as a state machine that Step drives: plant a random valid board, add rules that
 * hold on it one at a time, count the solutions after a rule, then minimize the rules and keep the
 * level if its points reach the band. Too many solutions lead to another rule, too many points
 * take the last rule back, and a dead end plants a new board. All phases share the candidate's
 * rules, the pairs they imply and one random generator. The order and number of random draws
 * therefore shape the level: changing either changes what a seed gives.
 */
#include "generate/LevelGenerator.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "generate/TileChoices.h"
#include "model/Board.h"
#include "model/BoardSerializer.h"
#include "model/Tile.h"
#include "solve/Solver.h"

namespace nt {

namespace {

// How the rules of one difficulty look, after the catalogue: green levels have one to three
// rules of one or two animals a side and rarely forbid a path; amber ones up to four, violet
// ones up to five, with longer lists and more forbidden paths.
struct Shape {
    int maxRules;
    std::uint32_t notExistsPercent;  // chance that a rule forbids its paths
    int maxFrom;
    int maxToExists;
    int maxToNotExists;
    std::uint32_t growPercent;  // chance that a side takes one more animal
    int mostTarget;             // the highest points a candidate aims at
};

const Shape& ShapeOf(Difficulty difficulty) {
    static constexpr std::array<Shape, DifficultyMethods::Count> shapes{{
        {3, 15, 2, 3, 4, 30, 12},
        {4, 30, 3, 4, 7, 50, 22},
        {5, 35, 3, 5, 8, 55, 27},
    }};
    return shapes[DifficultyMethods::Index(difficulty)];
}

// Attempts at a rule of new pairs, and overshoots of the band a candidate may take back.
constexpr int kRuleDraws = 8;
// Overshoot and Minimize spend the same retries. Each tests the count before lowering it, so a
// candidate goes back to AddRule four times and the fifth time gives way to a new one.
constexpr int kRetries = 4;

// The catalogue starts every rule at one of these five; paths run both ways, so this only
// keeps the look of its rules.
constexpr std::array<Animal, 5> kSources{Animal::Cat, Animal::Dog, Animal::Rooster, Animal::Frog,
                                         Animal::Penguin};

bool HasSide(const TileChoice& choice, Direction side) {
    return choice.SharedTile->HasConnection(side);
}

template <typename T>
void Shuffle(std::vector<T>& items, PortableRandom& random) {
    // Fisher-Yates from the back, down to two items. It is written out because the standard leaves
    // the result of std::shuffle to each library, and a seed must give the same level everywhere.
    for (std::size_t i = items.size(); i > 1; --i) {
        const std::size_t j = random.Below(static_cast<std::uint32_t>(i));
        std::swap(items[i - 1], items[j]);
    }
}

// Takes one element of `pool` at random out of it.
template <typename T>
T TakeAny(std::vector<T>& pool, PortableRandom& random) {
    // The pool must not be empty. Erasing keeps the order of the rest, on which the meaning of
    // later draws depends.
    const std::size_t at = random.Below(static_cast<std::uint32_t>(pool.size()));
    const T item = pool[at];
    pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(at));
    return item;
}

int IndexOf(Animal animal) {
    return static_cast<int>(animal);
}

}  // namespace

LevelGenerator::LevelGenerator(std::uint64_t seed, Difficulty difficulty)
    : _seed(seed),
      _difficulty(difficulty),
      _band(DifficultyMethods::Band(difficulty)),
      _random(seed) {}

const GeneratedLevel& LevelGenerator::Result() const {
    if (!_result)
        throw std::logic_error("the level is not generated yet, or was taken");
    return *_result;
}

GeneratedLevel LevelGenerator::TakeResult() {
    if (!_result)
        throw std::logic_error("the level is not generated yet, or was taken");
    GeneratedLevel level = std::move(*_result);
    // A moved-from optional still holds a value; without the reset a second call would return an
    // emptied level instead of throwing.
    _result.reset();
    return level;
}

GeneratedLevel LevelGenerator::Generate(std::uint64_t seed, Difficulty difficulty) {
    LevelGenerator generator(seed, difficulty);
    generator.Step(std::numeric_limits<std::uint64_t>::max());
    return generator.TakeResult();
}

bool LevelGenerator::Step(std::uint64_t budget) {
    const std::uint64_t start = _work;
    // The budget is tested only between phases, and planting a board runs to its end once begun.
    // Because the test has just passed, the remainders handed to Count and Minimize are at least 1
    // and cannot wrap around.
    while (!Done() && _work - start < budget) {
        switch (_phase) {
            case Phase::NewCandidate:
                PlantBoard();
                break;
            case Phase::AddRule:
                AddRule();
                break;
            case Phase::Count:
                Count(budget - (_work - start));
                break;
            case Phase::Minimize:
                Minimize(budget - (_work - start));
                break;
            case Phase::Finished:
                break;
        }
    }
    return Done();
}

void LevelGenerator::PlantBoard() {
    ++_candidates;
    _constraints.clear();
    RememberAll();
    _retriesLeft = kRetries;
    // Each candidate aims at its own part of the band, so levels spread over all of it.
    const int mostTarget = std::min(_band.MaxPoints, ShapeOf(_difficulty).mostTarget);
    // The + 1 makes the upper end reachable: for a band starting at 2 and a mostTarget of 12,
    // Below(11) gives 0 to 10 and the target lies in 2 to 12.
    _target = _band.MinPoints + static_cast<int>(_random.Below(
                                    static_cast<std::uint32_t>(mostTarget - _band.MinPoints + 1)));

    // Depth first over the cells in fill order, each trying its choices in a random order;
    // only the neighbours' sides are checked, so this finds a valid board in a few dozen tries.
    const std::vector<TileChoice>& choices = TileChoices();
    // order[k] is the shuffled list of choices for cell k and at[k] the position in it being
    // tried; the entries of the cells before k describe the tiles already placed.
    std::array<std::vector<std::size_t>, 9> order;
    std::array<std::size_t, 9> at{};
    // Tiles of each type not yet on the board; placing takes one and stepping back returns it.
    std::array<int, 5> left{};
    for (const auto& [type, count] : Board::TileSet())
        left[static_cast<std::size_t>(type)] = count;
    int cell = 0;
    order[0].resize(choices.size());
    for (std::size_t i = 0; i < choices.size(); ++i)
        order[0][i] = i;
    Shuffle(order[0], _random);
    while (cell < 9) {
        const auto k = static_cast<std::size_t>(cell);
        bool placed = false;
        while (at[k] < order[k].size() && !placed) {
            const TileChoice& choice = choices[order[k][at[k]]];
            ++_work;
            // A choice fits when a tile of its type is left and each side shared with a placed
            // neighbour is connected on both tiles or on neither. Cells 0, 3 and 6 have no left
            // neighbour and cells 0 to 2 none below, so the k - 1 and k - 3 lookups stay in range.
            placed = left[static_cast<std::size_t>(choice.Type)] > 0 &&
                     (cell % 3 == 0 ||
                      HasSide(choice, Direction::Left) ==
                          HasSide(choices[order[k - 1][at[k - 1]]], Direction::Right)) &&
                     (cell < 3 || HasSide(choice, Direction::Down) ==
                                      HasSide(choices[order[k - 3][at[k - 3]]], Direction::Up));
            if (!placed)
                ++at[k];
        }
        if (placed) {
            --left[static_cast<std::size_t>(choices[order[k][at[k]]].Type)];
            if (++cell < 9) {
                // order[0] is a full permutation of the choices, so a copy of it shuffled again is
                // one too. Each cell reached anew gets a fresh order and starts at its beginning.
                order[k + 1] = order[0];
                Shuffle(order[k + 1], _random);
                at[k + 1] = 0;
            }
        } else {
            // Back to the previous cell's next choice.
            at[k] = 0;
            --cell;
            // The previous cell's tile goes back to the supply before its position moves on; the
            // other way round, the wrong type would be returned.
            const auto back = static_cast<std::size_t>(cell);
            ++left[static_cast<std::size_t>(choices[order[back][at[back]]].Type)];
            ++at[back];
        }
    }
    TileGrid board;
    for (std::size_t k = 0; k < 9; ++k) {
        const TileChoice& choice = choices[order[k][at[k]]];
        board[k / 3][k % 3] = choice.SharedTile;
    }

    // Paths join animals into groups; each group is named by its smallest animal.
    for (int a = 0; a < ItemMethods::Count; ++a) {
        auto& group = _groupOf[static_cast<std::size_t>(a)];
        group = a;
        for (int b = 0; b < a && group == a; ++b) {
            // Comparing with the first animal of each group is enough, since a path to one member
            // is a path to all. If 3 is joined to 0, 3 is skipped here and animal 5 is tested
            // against 0 instead.
            if (_groupOf[static_cast<std::size_t>(b)] != b)
                continue;
            ++_work;
            if (Solver::PathExists(board, static_cast<Animal>(b), static_cast<Animal>(a)))
                group = b;
        }
    }
    _phase = Phase::AddRule;
}

int LevelGenerator::DrawSize(int most) {
    // Growth stops at the first failed chance, so sizes fall off quickly: with 30 percent and most
    // 3, size 1 comes up in 70, size 2 in 21 and size 3 in 9 of 100 draws.
    int size = 1;
    while (size < most && _random.Chance(ShapeOf(_difficulty).growPercent))
        ++size;
    return size;
}

std::vector<Animal> LevelGenerator::TakeSome(std::vector<Animal>& pool, int most) {
    // The size is drawn before the pool is looked at, so a short pool uses up the same chance
    // draws as a long one. The result is empty only when the pool was.
    const int size = DrawSize(most);
    std::vector<Animal> taken;
    while (static_cast<int>(taken.size()) < size && !pool.empty())
        taken.push_back(TakeAny(pool, _random));
    return taken;
}

std::unique_ptr<Constraint> LevelGenerator::DrawExists() {
    const Shape& shape = ShapeOf(_difficulty);
    std::vector<Animal> starts;
    for (Animal s : kSources) {
        const int group = _groupOf[static_cast<std::size_t>(IndexOf(s))];
        const auto members = std::count(_groupOf.begin(), _groupOf.end(), group);
        // A source alone in its group has no path to any other animal, so no rule could start
        // there.
        if (members >= 2)
            starts.push_back(s);
    }
    if (starts.empty())
        return nullptr;
    const Animal first = starts[_random.Below(static_cast<std::uint32_t>(starts.size()))];
    const int group = _groupOf[static_cast<std::size_t>(IndexOf(first))];
    std::vector<Animal> members;
    std::vector<Animal> moreStarts;
    for (int a = 0; a < ItemMethods::Count; ++a) {
        const auto animal = static_cast<Animal>(a);
        if (_groupOf[static_cast<std::size_t>(a)] != group || animal == first)
            continue;
        members.push_back(animal);
        if (std::find(kSources.begin(), kSources.end(), animal) != kSources.end())
            moreStarts.push_back(animal);
    }
    std::vector<Animal> from{first};
    const int fromSize = DrawSize(shape.maxFrom);
    // `members` leaves out `first`, so this last condition keeps at least one animal of the group
    // for the To side. In a group of three, members has 2 entries, From stops at 2 and one animal
    // remains.
    while (static_cast<int>(from.size()) < fromSize && !moreStarts.empty() &&
           from.size() < members.size()) {
        from.push_back(TakeAny(moreStarts, _random));
    }
    // Animals already in From are left out, so none stands on both sides of the rule.
    std::vector<Animal> pool;
    for (Animal a : members) {
        if (std::find(from.begin(), from.end(), a) == from.end())
            pool.push_back(a);
    }
    return std::make_unique<PathExists>(std::move(from), TakeSome(pool, shape.maxToExists));
}

std::unique_ptr<Constraint> LevelGenerator::DrawNotExists() {
    const Shape& shape = ShapeOf(_difficulty);
    std::vector<Animal> starts(kSources.begin(), kSources.end());
    std::vector<Animal> from = TakeSome(starts, shape.maxFrom);
    std::vector<Animal> pool;
    for (int a = 0; a < ItemMethods::Count; ++a) {
        const int group = _groupOf[static_cast<std::size_t>(a)];
        // An animal sharing a group with even one From animal is left out, so every From and To
        // pair is really apart on the planted board and the rule holds there.
        const bool joined = std::any_of(from.begin(), from.end(), [&](Animal f) {
            return _groupOf[static_cast<std::size_t>(IndexOf(f))] == group;
        });
        if (!joined)
            pool.push_back(static_cast<Animal>(a));
    }
    // The From groups can cover all animals; then nothing is left to forbid and DrawRule tries
    // again.
    if (pool.empty())
        return nullptr;
    return std::make_unique<PathNotExists>(std::move(from), TakeSome(pool, shape.maxToNotExists));
}

std::unique_ptr<Constraint> LevelGenerator::DrawRule() {
    // A failed attempt leaves the generator further on, so the next one draws something else.
    // After kRuleDraws failures the null result makes AddRule give the candidate up.
    for (int attempt = 0; attempt < kRuleDraws; ++attempt) {
        std::unique_ptr<Constraint> rule =
            _random.Chance(ShapeOf(_difficulty).notExistsPercent) ? DrawNotExists() : DrawExists();
        if (rule && OnlyNewPairs(*rule))
            return rule;
    }
    return nullptr;
}

bool LevelGenerator::OnlyNewPairs(const Constraint& rule) const {
    // These are the groups the rules imply, not the board's `_groupOf`: two animals joined on the
    // board count as new until a rule says so. One known pair rejects the whole rule.
    const auto groupOf = [&](Animal a) { return _implied.group[static_cast<std::size_t>(a)]; };
    for (Animal f : rule.From) {
        for (Animal t : rule.To) {
            const int gf = groupOf(f);
            const int gt = groupOf(t);
            if (rule.Type == ConstraintType::PathExists) {
                if (gf == gt)
                    return false;
                continue;
            }
            // Forbidden pairs are kept as animals and turned into groups only here, so joins made
            // later still count. When one rule joins Cat and Dog and another keeps Dog from Frog,
            // the pair Cat and Frog is already known, in either order.
            const bool known = std::any_of(_implied.apart.begin(), _implied.apart.end(),
                                           [&](const std::pair<int, int>& p) {
                                               const int a = groupOf(static_cast<Animal>(p.first));
                                               const int b = groupOf(static_cast<Animal>(p.second));
                                               return (a == gf && b == gt) || (a == gt && b == gf);
                                           });
            if (known)
                return false;
        }
    }
    return true;
}

void LevelGenerator::Remember(const Constraint& rule) {
    for (Animal f : rule.From) {
        for (Animal t : rule.To) {
            // Groups are read afresh for each pair, because the pair before may have merged them.
            const int gf = _implied.group[static_cast<std::size_t>(f)];
            const int gt = _implied.group[static_cast<std::size_t>(t)];
            if (rule.Type != ConstraintType::PathExists) {
                _implied.apart.emplace_back(IndexOf(f), IndexOf(t));
                continue;
            }
            // Keeping the smaller number preserves the naming by smallest animal: joining groups 2
            // and 5 turns every 5 into 2. Within one group both are equal and nothing changes.
            const int keep = std::min(gf, gt);
            const int drop = std::max(gf, gt);
            for (int& g : _implied.group) {
                if (g == drop)
                    g = keep;
            }
        }
    }
}

void LevelGenerator::RememberAll() {
    _implied = Implied{};
    // Every animal starts in a group of its own; the rules then merge them.
    for (int a = 0; a < ItemMethods::Count; ++a)
        _implied.group[static_cast<std::size_t>(a)] = a;
    for (const auto& rule : _constraints)
        Remember(*rule);
}

void LevelGenerator::AddRule() {
    if (static_cast<int>(_constraints.size()) >= ShapeOf(_difficulty).maxRules) {
        _phase = Phase::NewCandidate;
        return;
    }
    std::unique_ptr<Constraint> rule = DrawRule();
    if (!rule) {
        _phase = Phase::NewCandidate;
        return;
    }
    // A merge of groups cannot be undone, so the state before it is saved for Overshoot. It covers
    // just the latest rule, which is the only one Overshoot takes back.
    _impliedBefore = _implied;
    Remember(*rule);
    _constraints.push_back(std::move(rule));
    const int rules = static_cast<int>(_constraints.size());
    const int animals = LevelGrading::CountAnimals(_constraints);
    // Points only rise with more rules; past the band on rules and animals alone, no count
    // can help.
    if ((rules - 1) + (animals - 2) > _band.MaxPoints) {
        Overshoot();
        return;
    }
    // The target, not the band's lower end, sets the limit, so a candidate aiming higher needs
    // fewer solutions before its count is accepted. On a limit of 0 the phase stays AddRule and
    // Step comes straight back, until maxRules ends the candidate.
    _mostSolutions = std::min(LevelGrading::MostSolutionsFor(_target, rules, animals),
                              LevelGrading::MostSolutions);
    if (_mostSolutions == 0)
        return;  // even one solution would grade too low: another rule first
    _counted = 0;
    _records.clear();
    _stream = std::make_unique<SolutionStream>(_constraints);
    _phase = Phase::Count;
}

void LevelGenerator::Count(std::uint64_t budget) {
    const std::uint64_t start = _work;
    for (;;) {
        // The stream counts its own work from its start, so only the difference made by this call
        // is added.
        const std::uint64_t before = _stream->Work();
        const bool onSolution = _stream->Next(budget - (_work - start));
        _work += _stream->Work() - before;
        if (!onSolution) {
            // A false Next means either that the search is over or that the budget ran out. In the
            // second case the stream stays in place and the next call goes on from there.
            if (_stream->Finished())
                Judge(false);
            return;
        }
        // One solution past the limit settles the matter, so the count need not run to its end.
        // Exactly `_mostSolutions` is still allowed.
        if (++_counted > _mostSolutions) {
            Judge(true);
            return;
        }
        const auto record = BoardSerializer::ToBytes(_stream->Current());
        _records.insert(_records.end(), record.begin(), record.end());
        if (_work - start >= budget)
            return;
    }
}

void LevelGenerator::Judge(bool stopped) {
    _stream.reset();
    if (stopped) {
        // Too many solutions for the band: another rule narrows them down.
        _records.clear();
        _phase = Phase::AddRule;
        return;
    }
    if (_counted == 0) {
        _phase = Phase::NewCandidate;
        return;
    }
    const int points = LevelGrading::Points(_counted, static_cast<int>(_constraints.size()),
                                            LevelGrading::CountAnimals(_constraints));
    // Only the upper end is tested here. The lower end waits until Minimize has dropped what adds
    // points without changing the solutions.
    if (points > _band.MaxPoints) {
        Overshoot();
        return;
    }
    _minimizer = std::make_unique<Minimizer>(_constraints);
    _phase = Phase::Minimize;
}

void LevelGenerator::Minimize(std::uint64_t budget) {
    const std::uint64_t before = _minimizer->Work();
    const bool done = _minimizer->Step(budget);
    _work += _minimizer->Work() - before;
    if (!done)
        return;
    // The count and the records stay valid for the smaller rule list, because what was taken out
    // changed no solution; only the points have to be worked out again.
    _constraints = _minimizer->TakeConstraints();
    _minimizer.reset();
    const int points = LevelGrading::Points(_counted, static_cast<int>(_constraints.size()),
                                            LevelGrading::CountAnimals(_constraints));
    if (points < _band.MinPoints) {
        // What was dropped only looked hard: build on what is left, while retries last.
        _records.clear();
        // The minimizer may have changed any of the rules, so the saved `_impliedBefore` does not
        // fit and the pairs are derived from the remaining rules.
        RememberAll();
        _phase = _retriesLeft-- > 0 ? Phase::AddRule : Phase::NewCandidate;
        return;
    }
    GeneratedLevel level;
    level.Seed = _seed;
    level.Tier = _difficulty;
    // The grade reads the rules and the records, so it must be taken before both are moved into
    // the level.
    level.Grade = LevelGrading::Grade(_constraints, _records);
    level.Constraints = std::move(_constraints);
    level.SolutionRecords = std::move(_records);
    level.Candidates = _candidates;
    _result = std::move(level);
    _phase = Phase::Finished;
}

void LevelGenerator::Overshoot() {
    // Rule and implied pairs go back together; otherwise OnlyNewPairs would refuse pairs that no
    // remaining rule demands.
    _constraints.pop_back();
    _implied = _impliedBefore;
    _phase = _retriesLeft-- > 0 ? Phase::AddRule : Phase::NewCandidate;
}

}  // namespace nt
