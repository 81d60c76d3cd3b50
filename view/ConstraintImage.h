#pragma once
// One constraint picture: an arrow and, for a forbidden path, a forbidden sign.

#include "engine/Components.h"

namespace nt {

class RuleCue;

// Colours its picture in the level's colour while its constraint holds and washed out while
// it does not. The arrow is the image of the first child object, the optional forbidden sign
// that of the second; both are found once, in the creation phase, with the RuleCue on the
// picture's object or below it, if there is one, which shows the same state as a badge. The
// colours are the player's palette's; the standard palette's are the level colours, the
// forbidden red and their desaturation.
class ConstraintImage : public Component {
  public:
    // The forbidden sign keeps its own red whatever the level; a constraint that does not hold
    // washes the arrow and the sign out by the same fixed factor.
    static constexpr Color ForbiddenColor = Color::FromBytes(252, 71, 75, 255);
    static constexpr float NotMetDesaturation = 0.7f;

    // `level` is a level index; it picks the colour.
    void SetMet(int level);
    void SetNotMet(int level);

  protected:
    void Awake() override;

  private:
    void Paint(Color arrow, Color forbidden, bool met);

    Image* _arrowImage = nullptr;
    Image* _forbiddenImage = nullptr;
    RuleCue* _cue = nullptr;
};

}  // namespace nt
