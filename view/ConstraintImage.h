#pragma once
// One constraint picture: an arrow and, for a forbidden path, a forbidden sign.

#include "engine/Components.h"

namespace nt {

// Colours its picture in the level's colour while its constraint holds and washed out while
// it does not. The arrow is the image of the first child object, the optional forbidden sign
// that of the second.
class ConstraintImage : public Component {
  public:
    // The colour of the forbidden sign of a constraint that holds.
    static constexpr Color ForbiddenColor = Color::FromBytes(252, 71, 75, 255);
    // How far the picture of a constraint that does not hold is washed out.
    static constexpr float NotMetDesaturation = 0.7f;

    // Draws the picture as met in the colour of level index `level`.
    void SetMet(int level);
    // Draws the picture as not met: the same colours washed out.
    void SetNotMet(int level);

  protected:
    // Finds the arrow's and the forbidden sign's images.
    void Awake() override;

  private:
    // Colours the arrow and, if there is one, the forbidden sign.
    void Paint(Color arrow, Color forbidden);

    // The image of the first child: the arrow.
    Image* _arrowImage = nullptr;
    // The image of the second child, the forbidden sign; null when there is no second child.
    Image* _forbiddenImage = nullptr;
};

}  // namespace nt
