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
// With `collapseHidden`, a child whose picture is hidden (an inactive button) takes no cell:
// the others share the row, each cell at most `widestCell` × the row's height wide, and sit
// centred in it, so the row stays balanced as buttons come and go. It is laid out again in the
// frame after a child shows or hides.
class RowLayout : public Component {
  public:
    // Relative cell widths, one per child; missing entries count 1.
    std::vector<float> weights;
    // Side of a square child as a fraction of the row's height.
    float fill = 0.72f;
    // Text height as a fraction of the row's height.
    float textFill = 0.55f;
    // Whether hidden children give up their cells.
    bool collapseHidden = false;
    // With collapseHidden, the widest cell as a multiple of the row's height.
    float widestCell = 1.6f;

    void Layout();

  protected:
    void Start() override { Layout(); }
    void Update() override;
    void OnRectSizeChanged() override { Layout(); }

  private:
    // Which children were shown at the last layout.
    std::vector<bool> _shown;
};

}  // namespace nt
