// Desktop and browser: a frame's allowance for work that may wait for a later frame (a line of
// text or a picture drawn for the first time), so that no frame holds the page's one thread for
// long: what does not fit is left out of this frame and drawn in one of the next.

#pragma once

#include <chrono>

namespace nt {

class FrameBudget {
  public:
    // At most about `seconds` of such work a frame, but always one piece, so every frame gets
    // on; negative (the default): everything at once.
    void Limit(double seconds) { _limit = seconds; }
    void BeginFrame() {
        _spent = 0.0;
        _pieces = 0;
        _deferred = false;
    }
    // Whether one more piece may run in this frame; a piece refused marks the frame as having
    // left something out.
    bool Allows() {
        if (_limit < 0.0 || _pieces == 0 || _spent < _limit)
            return true;
        _deferred = true;
        return false;
    }
    // Runs `piece` and counts its time; returns what it returns.
    template <typename Piece>
    auto Run(Piece&& piece) {
        const auto start = std::chrono::steady_clock::now();
        struct Count {
            FrameBudget& budget;
            std::chrono::steady_clock::time_point start;
            ~Count() {
                ++budget._pieces;
                budget._spent +=
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            }
        } count{*this, start};
        return piece();
    }
    // Whether a limit is set.
    bool Limited() const { return _limit >= 0.0; }
    // Something was left out of this frame: another frame should follow.
    bool Deferred() const { return _deferred; }

  private:
    double _limit = -1.0;
    double _spent = 0.0;
    int _pieces = 0;
    bool _deferred = false;
};

}  // namespace nt
