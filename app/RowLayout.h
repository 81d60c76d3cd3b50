#pragma once
// Lays its children out side by side in equal cells: square buttons and stretched labels.

#include <vector>

#include "engine/Components.h"

namespace nt {

// Splits its object's rectangle into one cell per child, left to right, widths by `weights`
// (1 each when missing). A child is drawn as a centred square of `fill` × the row's height,
// unless it carries a TextLabel or a RowLayout of its own: then it fills its cell (and a
// label's text is sized to the row).
//
// Every child keeps its cell whatever it shows: a button that cannot act now, or whose picture
// is hidden, stays where it is (or leaves its cell empty), so nothing moves under the finger
// and the layout depends on the row's size alone. With `widestCell` above 0 no cell is wider
// than that many times the row's height, and the cells sit centred in the row.
class RowLayout : public Component {
  public:
    // Relative cell widths, one per child; missing entries count 1.
    std::vector<float> weights;
    // Side of a square child as a fraction of the row's height.
    float fill = 0.72f;
    // Text height as a fraction of the row's height.
    float textFill = 0.55f;
    // The widest cell as a multiple of the row's height; 0: as wide as the row makes it.
    float widestCell = 0.0f;

    void Layout();

  protected:
    void Start() override { Layout(); }
    void OnRectSizeChanged() override { Layout(); }
};

}  // namespace nt
