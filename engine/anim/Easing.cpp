/*
 * Maps normalised time to eased progress; both quad and quart curves bend the same way about their
 * midpoint, 0.5.
 */
#include "engine/anim/Easing.h"

#include <algorithm>

namespace nt {

double Evaluate(Ease ease, double t) {
    t = std::clamp(t, 0.0, 1.0);
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InOutQuad: {
            if (t < 0.5)
                return 2.0 * t * t;
            // At t = 0.75, u is 0.5 and the progress is 1 - 0.125 = 0.875.
            const double u = 2.0 - 2.0 * t;
            return 1.0 - u * u / 2.0;
        }
        case Ease::InOutQuart: {
            if (t < 0.5)
                return 8.0 * t * t * t * t;
            const double u = 2.0 - 2.0 * t;
            return 1.0 - u * u * u * u / 2.0;
        }
    }
    return t;
}

}  // namespace nt
