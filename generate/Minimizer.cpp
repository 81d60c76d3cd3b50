/*
 * Reduces a constraint list by trial: each candidate drop is made on a copy, and the copy replaces
 * the working list only after every search for a newly admitted board has come up empty. Step
 * drives the loop, StartTrial picks a drop and lists its pairs, and StartSearch opens one search
 * per pair. All progress sits in members, so a search cut off by the budget resumes on the next
 * Step. Between steps the working list therefore still has the solutions of the input.
 */
#include "generate/Minimizer.h"

#include <limits>

namespace nt {

namespace {

std::unique_ptr<Constraint> Made(ConstraintType type, std::vector<Animal> from,
                                 std::vector<Animal> to) {
    if (type == ConstraintType::PathExists)
        return std::make_unique<PathExists>(std::move(from), std::move(to));
    return std::make_unique<PathNotExists>(std::move(from), std::move(to));
}

}  // namespace

Minimizer::Minimizer(const ConstraintList& constraints) : _constraints(Copy(constraints)) {}

// Builds new constraint objects, so the result shares none with the input.
ConstraintList Minimizer::Copy(const ConstraintList& constraints) {
    ConstraintList copy;
    copy.reserve(constraints.size());
    for (const auto& rule : constraints)
        copy.push_back(Made(rule->Type, rule->From, rule->To));
    return copy;
}

ConstraintList Minimizer::Without(const ConstraintList& constraints, RuleDrop drop) {
    ConstraintList result;
    for (std::size_t r = 0; r < constraints.size(); ++r) {
        const Constraint& rule = *constraints[r];
        if (r != drop.Rule) {
            result.push_back(Made(rule.Type, rule.From, rule.To));
            continue;
        }
        if (drop.Animal < 0)
            continue;
        std::vector<Animal> from = rule.From;
        std::vector<Animal> to = rule.To;
        // Must lie below the two sizes added together, which StartTrial ensures. With two animals
        // in From, index 2 is the first of To.
        const auto at = static_cast<std::size_t>(drop.Animal);
        if (at < from.size())
            from.erase(from.begin() + static_cast<std::ptrdiff_t>(at));
        else
            to.erase(to.begin() + static_cast<std::ptrdiff_t>(at - from.size()));
        if (!from.empty() && !to.empty())
            result.push_back(Made(rule.Type, std::move(from), std::move(to)));
    }
    return result;
}

bool Minimizer::StartTrial() {
    for (;;) {
        if (_at.Animal < 0) {
            if (_at.Rule < _constraints.size())
                break;
            // The whole rules are done, so the cursor restarts at the first animal of the first
            // rule.
            _at = {0, 0};
            continue;
        }
        if (_at.Rule >= _constraints.size())
            return false;
        const Constraint& rule = *_constraints[_at.Rule];
        const auto at = static_cast<std::size_t>(_at.Animal);
        if (at >= rule.From.size() + rule.To.size()) {
            _at = {_at.Rule + 1, 0};
            continue;
        }
        // The only animal of a list is skipped, since removing it would take the whole rule, and
        // that was already tried.
        if ((at < rule.From.size() ? rule.From.size() : rule.To.size()) > 1)
            break;
        ++_at.Animal;
    }
    _trial = Without(_constraints, _at);
    const Constraint& rule = *_constraints[_at.Rule];
    _brokenType = rule.Type;
    _pairs.clear();
    const auto freed = [&](Animal from, Animal to) { _pairs.emplace_back(from, to); };
    // A rule with an empty list frees no pairs, so it is dropped without a search. For From {a, b}
    // and To {c, d}, the whole rule frees four pairs, and index 2 frees (a, c) and (b, c).
    if (_at.Animal < 0) {
        for (Animal f : rule.From) {
            for (Animal t : rule.To)
                freed(f, t);
        }
    } else if (const auto at = static_cast<std::size_t>(_at.Animal); at < rule.From.size()) {
        for (Animal t : rule.To)
            freed(rule.From[at], t);
    } else {
        for (Animal f : rule.From)
            freed(f, rule.To[at - rule.From.size()]);
    }
    _pair = 0;
    _trying = true;
    return true;
}

bool Minimizer::StartSearch() {
    if (_pair >= _pairs.size())
        return false;
    _search = Copy(_trial);
    const auto [from, to] = _pairs[_pair++];
    // The opposite of the broken pair: apart where it had to be joined, and joined where it
    // had to stay apart.
    if (_brokenType == ConstraintType::PathExists)
        _search.push_back(std::make_unique<PathNotExists>(from, to));
    else
        _search.push_back(std::make_unique<PathExists>(from, to));
    // The stream refers to this list, so the list must stay untouched until the stream is reset.
    _stream = std::make_unique<SolutionStream>(_search);
    return true;
}

bool Minimizer::Step(std::uint64_t budget) {
    const std::uint64_t start = _work;
    while (!_done && _work - start < budget) {
        if (!_trying && !StartTrial()) {
            _done = true;
            break;
        }
        if (!_stream && !StartSearch()) {
            // No search found a board the drop lets in: nothing changes without it, and what
            // moved into its place is tried next.
            _constraints = std::move(_trial);
            // The cursor stays put because the next rule or animal has shifted into this index;
            // advancing would skip it.
            _trying = false;
            continue;
        }
        // The stream's count is cumulative over its slices, so only the difference is added.
        const std::uint64_t before = _stream->Work();
        const bool found = _stream->Next(budget - (_work - start));
        _work += _stream->Work() - before;
        // The slice is used up; the stream is kept for the next call.
        if (!found && !_stream->Finished())
            continue;
        _stream.reset();
        _search.clear();
        // Without a board the trial stays open, and the next round searches the next pair.
        if (found) {
            // A new board: what the drop would take stays.
            _trying = false;
            _trial.clear();
            if (_at.Animal < 0)
                ++_at.Rule;
            else
                ++_at.Animal;
        }
    }
    return _done;
}

ConstraintList Minimizer::Minimal(const ConstraintList& constraints) {
    Minimizer minimizer(constraints);
    minimizer.Step(std::numeric_limits<std::uint64_t>::max());
    return Copy(minimizer.Constraints());
}

}  // namespace nt
