#pragma once
// Arranges a level's constraint pictures in centred rows that fit their area, with the animals
// of every level at one size: that of the level with the most to show.

#include <span>
#include <vector>

#include "engine/Components.h"

namespace nt {

// What a rule's picture holds, which is all its size depends on. Each side's animals stand in a
// block of at most `rows` rows, filled from the top; the arrow sits between the two blocks and
// the badge, when there is one, after the To animals. Sizes are in animal sides.
struct PictureShape {
    int fromCount = 1;
    int toCount = 1;
    bool hasCue = false;

    // More rows than the larger side has animals add nothing.
    int MostRows() const;
    float WidthInUnits(int rows) const;
    float HeightInUnits(int rows) const;
};

// One constraint picture: its From animals, the arrow (with the forbidden sign over it for a
// path that must not exist), its To animals and the badge of its state. The children are, in
// order: the arrow, the forbidden sign when there is one, one group (without a picture of its
// own) holding the From and then the To animals, and the badge when there is one.
class ConstraintPicture : public Component {
  public:
    int fromCount = 1;
    int toCount = 1;
    // True when the second child is the forbidden sign.
    bool hasForbiddenSign = false;
    // True when the last child is the badge.
    bool hasCue = false;

    PictureShape Shape() const { return {fromCount, toCount, hasCue}; }
    // Sizes the picture for animals of side `unit`, each side in at most `rows` rows, and
    // places its children.
    void LayoutChildren(float unit, int rows);

    // Sizes of the parts, in animal sides: the arrow's width, the empty border left and right
    // and above and below, the badge's side and its gap from the last animal.
    static constexpr float ArrowUnits = 1.1f;
    static constexpr float PaddingUnits = 0.18f;
    static constexpr float VerticalPaddingUnits = 0.14f;
    static constexpr float CueUnits = 0.45f;
    static constexpr float CueGapUnits = 0.08f;
};

// Flows the ConstraintPicture children of its object into rows, each row centred, the block
// centred, wrapping a picture's animals into more rows only when it is wider than the area.
// The animal side is the largest at which its own pictures and every set in `sizedWith` fit
// the area, and at most `maxUnitFraction` of the area's longer side. Runs at start and
// whenever the rectangle changes size.
class ConstraintsLayout : public Component {
  public:
    // Largest animal side, as a fraction of the area's longer side, so one short constraint
    // does not fill the whole area.
    float maxUnitFraction = 0.1f;
    // The pictures of the other levels shown in the same area; empty sizes the level alone.
    std::span<const std::vector<PictureShape>> sizedWith;

    // Lays the pictures out for the current size.
    void Layout();

  protected:
    void Start() override { Layout(); }
    void OnRectSizeChanged() override { Layout(); }
};

// The largest animal side, at most `largest`, at which every set of pictures fits `area`; 0
// when one does not fit even at a side of 1.
float CommonUnit(std::span<const std::vector<PictureShape>> sets, Vector2 area, float largest);
// The pictures of every level of the catalogue, each with its badge, in level order.
const std::vector<std::vector<PictureShape>>& CataloguePictureShapes();

}  // namespace nt
