/*
 * Turns a level and a met or not met state into colours for the picture's parts. SetMet and
 * SetNotMet read the palette preference on each call and hand finished colours to Paint, so a new
 * palette shows at the next call. Awake has to run first, as Paint skips parts whose pointers are
 * still null.
 */
#include "view/ConstraintImage.h"

#include "game/PalettePreference.h"
#include "levels/Palette.h"
#include "view/Cues.h"

namespace nt {

namespace {

Color ForbiddenColorOf(Palette palette) {
    return palette == Palette::ColorBlindSafe ? ColorBlindSafeColors::ForbiddenColor
                                              : ConstraintImage::ForbiddenColor;
}

}  // namespace

void ConstraintImage::Awake() {
    const SceneObject& picture = GetObject();
    if (picture.ChildCount() > 0)
        _arrowImage = picture.GetChild(0).GetComponent<Image>();
    // With a single child the sign's pointer stays null and Paint colours just the arrow.
    if (picture.ChildCount() > 1)
        _forbiddenImage = picture.GetChild(1).GetComponent<Image>();
    _cue = GetComponentInChildren<RuleCue>();
}

void ConstraintImage::SetMet(int level) {
    const Palette palette = PalettePreference::Current();
    Paint(PaletteMethods::LevelColor(palette, level), ForbiddenColorOf(palette), true);
}

void ConstraintImage::SetNotMet(int level) {
    const Palette palette = PalettePreference::Current();
    Paint(PaletteMethods::Washed(palette, PaletteMethods::LevelColor(palette, level),
                                 NotMetDesaturation),
          PaletteMethods::Washed(palette, ForbiddenColorOf(palette), NotMetDesaturation), false);
}

void ConstraintImage::Paint(Color arrow, Color forbidden, bool met) {
    if (_arrowImage != nullptr)
        _arrowImage->color = arrow;
    if (_forbiddenImage != nullptr)
        _forbiddenImage->color = forbidden;
    // The cue gets the arrow's final colour, already washed out when the constraint is not met.
    if (_cue != nullptr)
        _cue->Show(met, arrow);
}

}  // namespace nt
