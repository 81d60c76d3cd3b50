/*
 * Works out an ink from the luminance of a tinted tile face as it appears over its background, and
 * gives the tile and rule cues their pictures and colours; both Show methods record the state
 * before looking for an Image, so the getters stay right without one.
 */
#include "view/Cues.h"

#include <cmath>

namespace nt {

namespace {

float Linear(float channel) {
    return channel <= 0.04045f ? channel / 12.92f : std::pow((channel + 0.055f) / 1.055f, 2.4f);
}

float RelativeLuminance(float r, float g, float b) {
    return 0.2126f * Linear(r) + 0.7152f * Linear(g) + 0.0722f * Linear(b);
}

// Where near-black and near-white inks contrast equally with a face.
constexpr float InkCrossover = 0.18f;
// How much of the face's colour the dark ink keeps, and the light ink's lightness.
constexpr float DarkInkShare = 0.12f;
constexpr float LightInk = 0.97f;

}  // namespace

Color CueInk(Color face, Color behind, float faceGrey) {
    const auto drawn = [&](float tint, float back) {
        return face.a * tint * faceGrey + (1.0f - face.a) * back;
    };
    // An opaque white face over grey 0.66 is drawn at 0.66, a luminance of about 0.39, so it takes
    // the dark ink, 0.12 in each channel.
    const float luminance = RelativeLuminance(drawn(face.r, behind.r), drawn(face.g, behind.g),
                                              drawn(face.b, behind.b));
    if (luminance < InkCrossover)
        return Color{LightInk, LightInk, LightInk, 1.0f};
    return Color{face.r * DarkInkShare, face.g * DarkInkShare, face.b * DarkInkShare, 1.0f};
}

void TileCue::Show(TileLook look, Color face) {
    _look = look;
    Image* image = GetComponent<Image>();
    if (image == nullptr)
        return;
    image->enabled = look != TileLook::DoesNotFit;
    image->sprite = look == TileLook::HintMarked ? HintSprite : FitsSprite;
    image->color = CueInk(face, behind);
}

void RuleCue::Show(bool met, Color color) {
    _met = met;
    Image* image = GetComponent<Image>();
    if (image == nullptr)
        return;
    image->sprite = met ? MetSprite : NotMetSprite;
    // The colour's own alpha is dropped so that the badge is drawn opaque.
    image->color = Color{color.r, color.g, color.b, 1.0f};
}

}  // namespace nt
