#include "view/Cues.h"

#include "engine/ui/Theme.h"

#include <algorithm>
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
// What a badge's colour is lifted to when it has to be, above the least contrast by the share
// its smoothed edges and 8-bit channels lose, and the steps it is lifted in.
constexpr float LiftedCueContrast = 4.0f;
constexpr int LiftSteps = 50;

Color Mix(Color from, Color to, float share) {
    return Color{from.r + (to.r - from.r) * share, from.g + (to.g - from.g) * share,
                 from.b + (to.b - from.b) * share, 1.0f};
}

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

float Contrast(Color a, Color b) {
    const float la = RelativeLuminance(a.r, a.g, a.b);
    const float lb = RelativeLuminance(b.r, b.g, b.b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

Color RulePanelColor() {
    const Color face = Theme.RuleFace;
    return Mix(Theme.Background, Color{face.r, face.g, face.b, 1.0f}, face.a);
}

Color RuleCueInk(Color color, Color panel) {
    const Color opaque{color.r, color.g, color.b, 1.0f};
    if (Contrast(opaque, panel) >= LeastCueContrast)
        return opaque;
    const bool darkPanel = RelativeLuminance(panel.r, panel.g, panel.b) < InkCrossover;
    const Color extreme = darkPanel ? Color{1.0f, 1.0f, 1.0f, 1.0f} : Color{0.0f, 0.0f, 0.0f, 1.0f};
    for (int step = 1; step < LiftSteps; ++step) {
        const Color lifted = Mix(opaque, extreme, static_cast<float>(step) / LiftSteps);
        if (Contrast(lifted, panel) >= LiftedCueContrast)
            return lifted;
    }
    return extreme;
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
    image->color = RuleCueInk(color);
}

}  // namespace nt
