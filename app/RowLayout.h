#pragma once
// Lays its children out side by side in equal cells: square buttons and stretched labels.

#include <vector>

#include "engine/Components.h"

namespace nt {

// Splits its object's rectangle into one cell per child, left to right, widths by `weights`
// (1 each when missing). A child is drawn as a centred square of `fill` × the row's height,
// unless it carries a TextLabel: then it fills its cell and the text is sized to the row.
class RowLayout : public Component {
  public:
    // Relative cell widths, one per child; missing entries count 1.
    std::vector<float> weights;
    // Side of a square child as a fraction of the row's height.
    float fill = 0.72f;
    // Text height as a fraction of the row's height.
    float textFill = 0.55f;

    void Layout();

  protected:
    void Start() override { Layout(); }
    void OnRectSizeChanged() override { Layout(); }
};

}  // namespace nt
