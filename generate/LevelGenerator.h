#pragma once
// Levels made from a seed: constraints in the catalogue's style, kept when the solver finds
// solutions and their grade lies in the band of the asked difficulty. The same seed and
// difficulty give the same level on every run and every target. The work can be spread over
// frames: Step does a bounded amount and picks up where it stopped.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "generate/Difficulty.h"
#include "generate/LevelGrade.h"
#include "generate/Minimizer.h"
#include "generate/SolutionStream.h"
#include "model/Constraint.h"
#include "model/Random.h"

namespace nt {

// A finished level: its rules, every solution and its grade.
struct GeneratedLevel {
    // What it was generated from.
    std::uint64_t Seed = 0;
    Difficulty Tier = Difficulty::Easy;
    // The rules in display order.
    ConstraintList Constraints;
    // Every solution as a 9-byte record, in the solver's order, back to back: the bytes a
    // solutions resource of the level would hold.
    std::vector<std::uint8_t> SolutionRecords;
    // Its measures; Grade.Points lies in the band of Tier.
    LevelGrade Grade;
    // Candidates built before this one was kept, this one included.
    std::uint32_t Candidates = 0;
};

// Builds one level, all at once (Generate) or a bounded slice per call (Step).
class LevelGenerator {
  public:
    // Ready to build the level of `seed` and `difficulty`; does no work yet. Throws
    // ArgumentOutOfRange("difficulty") outside 0..2.
    LevelGenerator(std::uint64_t seed, Difficulty difficulty);

    // Works until about `budget` more units are done or the level is ready; true when it is.
    // A unit is one tile placement tried by the solver or by the board drawing; one call can
    // pass the budget by one step of one of the solver's searches (see SolutionStream). The
    // level does not depend on how the work is split.
    bool Step(std::uint64_t budget);
    // True once the level is ready.
    bool Done() const { return _phase == Phase::Finished; }
    // Units of work done so far.
    std::uint64_t WorkDone() const { return _work; }
    // The level; throws std::logic_error before Done() and after TakeResult().
    const GeneratedLevel& Result() const;
    // Hands the level over, once; throws std::logic_error before Done() and after that.
    GeneratedLevel TakeResult();

    // The level of `seed` and `difficulty`, built in one go.
    static GeneratedLevel Generate(std::uint64_t seed, Difficulty difficulty);

  private:
    // Where the next Step carries on.
    enum class Phase { NewCandidate, AddRule, Count, Minimize, Finished };
    // The pairs the rules so far already demand: animals joined through PathExists rules
    // (by the smallest animal of their group) and groups kept apart by PathNotExists rules.
    struct Implied {
        std::array<int, 12> group{};
        std::vector<std::pair<int, int>> apart;
    };

    // Draws a valid board and the groups of animals its tracks join.
    void PlantBoard();
    // Adds one rule that holds on the planted board, or starts a new candidate.
    void AddRule();
    // Runs the count of the current rules' solutions for about `budget` units.
    void Count(std::uint64_t budget);
    // Judges the finished or stopped count.
    void Judge(bool stopped);
    // Drops the last rule after an overshoot, or the whole candidate when out of retries.
    void Overshoot();
    // Takes out of a level in band every rule and animal that changes nothing, for about
    // `budget` units; then keeps it, or builds on what is left when that grades too low.
    void Minimize(std::uint64_t budget);
    // What the rules of the candidate imply, worked out again from them.
    void RememberAll();
    // A new rule that holds on the board and whose pairs the rules so far do not already
    // demand, so no rule repeats what the others say.
    std::unique_ptr<Constraint> DrawRule();
    std::unique_ptr<Constraint> DrawExists();
    std::unique_ptr<Constraint> DrawNotExists();
    // 1 + how often a side grows past one animal, at most `most`.
    int DrawSize(int most);
    // DrawSize(most) animals, or all there are, taken at random out of `pool`.
    std::vector<Animal> TakeSome(std::vector<Animal>& pool, int most);
    // Whether no pair of `rule` is demanded yet; `Remember` records its pairs.
    bool OnlyNewPairs(const Constraint& rule) const;
    void Remember(const Constraint& rule);

    std::uint64_t _seed;
    Difficulty _difficulty;
    GradeBand _band;
    PortableRandom _random;
    Phase _phase = Phase::NewCandidate;
    std::uint64_t _work = 0;
    std::uint32_t _candidates = 0;

    // The current candidate: the groups of the planted board (the smallest animal of each),
    // its rules, what they imply, the retries left after an overshoot and the fewest points
    // it aims at.
    std::array<int, 12> _groupOf{};
    ConstraintList _constraints;
    Implied _implied;
    Implied _impliedBefore;
    int _retriesLeft = 0;
    int _target = 0;

    // The running count: the solutions, how many came, the most the band allows and their
    // records.
    std::unique_ptr<SolutionStream> _stream;
    std::uint32_t _counted = 0;
    std::uint32_t _mostSolutions = 0;
    std::vector<std::uint8_t> _records;
    // The level in band being made minimal.
    std::unique_ptr<Minimizer> _minimizer;

    std::optional<GeneratedLevel> _result;
};

}  // namespace nt
