#include "view/ConstraintImage.h"

#include "levels/LevelColors.h"

namespace nt {

void ConstraintImage::Awake() {
    const SceneObject& picture = GetObject();
    if (picture.ChildCount() > 0)
        _arrowImage = picture.GetChild(0).GetComponent<Image>();
    if (picture.ChildCount() > 1)
        _forbiddenImage = picture.GetChild(1).GetComponent<Image>();
}

void ConstraintImage::SetMet(int level) {
    Paint(LevelColorProvider::GetLevelColor(level), ForbiddenColor);
}

void ConstraintImage::SetNotMet(int level) {
    Paint(ColorMethods::Desaturated(LevelColorProvider::GetLevelColor(level), NotMetDesaturation),
          ColorMethods::Desaturated(ForbiddenColor, NotMetDesaturation));
}

void ConstraintImage::Paint(Color arrow, Color forbidden) {
    if (_arrowImage != nullptr)
        _arrowImage->color = arrow;
    if (_forbiddenImage != nullptr)
        _forbiddenImage->color = forbidden;
}

}  // namespace nt
