#pragma once
// Arranges a level's constraint pictures in centred rows that fit their area.

#include "engine/Components.h"

namespace nt {

// One constraint picture: its From animals, the arrow (with the forbidden sign over it for a
// path that must not exist), its To animals. The children are, in order: the arrow, the
// forbidden sign when there is one, then one group (without a picture of its own) holding the
// From and then the To animals.
class ConstraintPicture : public Component {
  public:
    int fromCount = 1;
    int toCount = 1;
    // True when the second child is the forbidden sign.
    bool hasForbiddenSign = false;

    // Widths are in animal sizes, so that a row of pictures scales as one.
    float WidthInUnits() const;
    // Sizes the picture for animals of side `unit` and places its children.
    void LayoutChildren(float unit);

    static constexpr float ArrowUnits = 1.1f;
    // Empty border around the content.
    static constexpr float PaddingUnits = 0.18f;
};

// Flows the ConstraintPicture children of its object into rows, as large as fits, each row
// centred, the block centred. Runs at start and whenever the rectangle changes size.
class ConstraintsLayout : public Component {
  public:
    // Largest animal side, as a fraction of the area's longer side, so one short constraint
    // does not fill the whole area.
    float maxUnitFraction = 0.1f;

    void Layout();

  protected:
    void Start() override { Layout(); }
    void OnRectSizeChanged() override { Layout(); }
};

}  // namespace nt
