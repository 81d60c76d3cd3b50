// Desktop and browser: the code of CanvasTransform.h.
#include "platform/sdl/CanvasTransform.h"

#include <algorithm>
#include <cmath>

namespace nt {

Vector2 CanvasTransform::PixelScale() const {
    // A window not yet sized (or minimised) reports zero; fall back to a neutral scale so no
    // conversion divides by zero.
    const float sx = windowSize.x > 0.0f ? pixelSize.x / windowSize.x : 1.0f;
    const float sy = windowSize.y > 0.0f ? pixelSize.y / windowSize.y : 1.0f;
    // A drawable size of zero makes the ratio zero, which also becomes 1 here; 1440 pixels over
    // 720 points give 2.
    return {sx > 0.0f ? sx : 1.0f, sy > 0.0f ? sy : 1.0f};
}

Vector2 CanvasTransform::WindowToWorld(Vector2 windowPoint) const {
    return {windowPoint.x, windowSize.y - windowPoint.y};
}

// The flip is its own inverse: at height 1280, y 100 becomes 1180 and 1180 becomes 100 again.
Vector2 CanvasTransform::WorldToWindow(Vector2 world) const {
    return {world.x, windowSize.y - world.y};
}

Vector2 CanvasTransform::NormalizedToWorld(Vector2 normalized) const {
    return {normalized.x * windowSize.x, (1.0f - normalized.y) * windowSize.y};
}

Vector2 CanvasTransform::WorldToPixel(Vector2 world) const {
    const Vector2 scale = PixelScale();
    const Vector2 window = WorldToWindow(world);
    // The flip comes before the scaling because windowSize.y is in points, not pixels.
    return {window.x * scale.x, window.y * scale.y};
}

Vector2 CanvasTransform::WorldSizeToPixels(Vector2 size) const {
    const Vector2 scale = PixelScale();
    // A length has no origin, so it is scaled but not flipped.
    return {size.x * scale.x, size.y * scale.y};
}

Vector2 FitWindowSize(Vector2 wanted, Vector2 usableBounds) {
    float scale = 1.0f;
    // A bound of zero or less does not limit its axis. For 720 x 1280 in 1000 x 800 the height
    // decides: 0.625, giving 450 x 800.
    if (usableBounds.x > 0.0f && wanted.x > 0.0f)
        scale = std::min(scale, usableBounds.x / wanted.x);
    if (usableBounds.y > 0.0f && wanted.y > 0.0f)
        scale = std::min(scale, usableBounds.y / wanted.y);
    return {std::max(1.0f, std::floor(wanted.x * scale)),
            std::max(1.0f, std::floor(wanted.y * scale))};
}

}  // namespace nt
