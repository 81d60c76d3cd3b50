#pragma once
// Easing curves of the tweens.

namespace nt {

// How a tween's progress follows time.
enum class Ease {
    Linear,      // progress equals time
    InOutQuad,   // 2t² for t < 0.5, else 1 − (2 − 2t)² / 2
    InOutQuart,  // 8t⁴ for t < 0.5, else 1 − (2 − 2t)⁴ / 2
};

// Progress in 0..1 for the normalised time `t` in 0..1 (clamped).
double Evaluate(Ease ease, double t);

}  // namespace nt
