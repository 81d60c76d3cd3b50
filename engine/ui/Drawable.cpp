/*
 * Compares two frames' draw lists item by item, in order and by exact value, so the same items in
 * another order count as different.
 */
#include "engine/ui/Drawable.h"

#include <algorithm>

namespace nt {

namespace {

bool Same(const SpriteDraw& a, const SpriteDraw& b) {
    return a.texture == b.texture && a.center == b.center && a.size == b.size &&
           a.rotationDegrees == b.rotationDegrees && a.tint == b.tint;
}

bool Same(const TextDraw& a, const TextDraw& b) {
    return a.text == b.text && a.center == b.center && a.pixelHeight == b.pixelHeight &&
           a.color == b.color;
}

bool SameDraw(const DrawItem& a, const DrawItem& b) {
    // The kinds must match before the values are read: std::get on `b` would throw if it held the
    // other alternative.
    if (a.index() != b.index())
        return false;
    if (const auto* sprite = std::get_if<SpriteDraw>(&a))
        return Same(*sprite, std::get<SpriteDraw>(b));
    return Same(std::get<TextDraw>(a), std::get<TextDraw>(b));
}

}  // namespace

bool SameDraws(const DrawList& a, const DrawList& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), SameDraw);
}

}  // namespace nt
