#pragma once
// Takes out of a level every rule and every listed animal that changes nothing: whatever is
// dropped leaves the solutions as they were, so every rule and every animal a player reads
// narrows the boards down. The work can be spread over frames like the generator's.

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "generate/SolutionStream.h"
#include "model/Constraint.h"

namespace nt {

// Where one drop takes place: a whole rule (Animal < 0) or one animal of a rule's lists,
// counted over From and then To.
struct RuleDrop {
    std::size_t Rule = 0;
    int Animal = -1;
};

// Steps through the rules, then through the animals of lists of two or more, dropping each
// one whose removal lets no new board in. A rule or animal that lets boards in still does once
// others are gone (the rules only get weaker), so one pass leaves nothing more to drop.
//
// A drop lets a board in when the board keeps every other rule (and what is left of the
// rule) but breaks the rule as it stands: for a path that must exist, one of the pairs the
// drop frees is apart; for one that must not, one of them is joined. So each drop is one
// search per pair it frees, for a single board that keeps the other rules plus that pair's
// opposite rule; the drop is made when none of them finds one.
class Minimizer {
  public:
    // Ready to reduce `constraints`; does no work yet.
    explicit Minimizer(const ConstraintList& constraints);
    // Its trial list is searched in place.
    Minimizer(const Minimizer&) = delete;
    // Its trial list is searched in place.
    Minimizer& operator=(const Minimizer&) = delete;

    // Works until about `budget` more units are done (placements tried by the solver) or no
    // drop is left; true when done.
    bool Step(std::uint64_t budget);
    bool Done() const { return _done; }
    std::uint64_t Work() const { return _work; }
    // The rules so far; minimal once Done().
    const ConstraintList& Constraints() const { return _constraints; }
    ConstraintList TakeConstraints() { return std::move(_constraints); }

    // The minimal form of `constraints`, in one go.
    static ConstraintList Minimal(const ConstraintList& constraints);
    // A copy of `constraints`, and one with `drop` made (a list left empty takes its rule).
    static ConstraintList Copy(const ConstraintList& constraints);
    static ConstraintList Without(const ConstraintList& constraints, RuleDrop drop);

  private:
    // Moves `_at` on, from where it stands, to a drop that can be made (a rule, or an animal
    // of a list of two or more) and lists its searches; false when none is left.
    bool StartTrial();
    // Starts the next search of the trial; false when none is left.
    bool StartSearch();

    ConstraintList _constraints;
    // The next drop to try: whole rules first, then the animals rule by rule.
    RuleDrop _at{0, -1};
    // The rules with the drop made, the pairs it frees, and the search for a board that
    // keeps those rules and breaks the pair (at `_pair`, one list per search).
    ConstraintList _trial;
    std::vector<std::pair<Animal, Animal>> _pairs;
    ConstraintType _brokenType = ConstraintType::PathExists;
    bool _trying = false;
    std::size_t _pair = 0;
    ConstraintList _search;
    std::unique_ptr<SolutionStream> _stream;
    std::uint64_t _work = 0;
    bool _done = false;
};

}  // namespace nt
