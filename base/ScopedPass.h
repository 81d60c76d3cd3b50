#pragma once
// Marks a pass over a list of callbacks, so the list is tidied only when no pass runs.

namespace nt {

// While alive, `depth` counts one more running pass; when the outermost pass ends (also by a
// failure thrown from a callback), `tidy` runs. Events and the lists of tweens and routines use
// it so that a callback may add, remove, stop or kill entries without the list moving under the
// running loop.
template <typename Tidy>
class ScopedPass {
  public:
    ScopedPass(int& depth, Tidy tidy) : _depth(depth), _tidy(tidy) { ++_depth; }
    ScopedPass(const ScopedPass&) = delete;
    ScopedPass& operator=(const ScopedPass&) = delete;
    ~ScopedPass() {
        if (--_depth == 0)
            _tidy();
    }

  private:
    int& _depth;
    Tidy _tidy;
};

}  // namespace nt
