// Desktop and browser: conversion between window coordinates (origin top left, y down, in window
// points), the drawable's pixels (the same, times the display's pixel density) and engine world
// coordinates (canvas units = window points, origin lower left, y up).

#pragma once

#include "base/Vector.h"

namespace nt {

// The geometry of one window at one moment; every conversion between SDL and the engine
// goes through it so the y flip and the density scale live in one place.
struct CanvasTransform {
    // Logical size of the window in points; also the canvas size in world units.
    Vector2 windowSize{720.0f, 1280.0f};
    // Size of the drawable in pixels (larger than windowSize on a high-density display).
    Vector2 pixelSize{720.0f, 1280.0f};

    // Pixels per window point along each axis (1 when the density is normal or unknown).
    Vector2 PixelScale() const;
    // A window point (origin top left, y down) as a world position.
    Vector2 WindowToWorld(Vector2 windowPoint) const;
    // A world position as a window point.
    Vector2 WorldToWindow(Vector2 world) const;
    // A touch position normalised to 0..1 across the window as a world position.
    Vector2 NormalizedToWorld(Vector2 normalized) const;
    // A world position as a pixel of the drawable (origin top left, y down).
    Vector2 WorldToPixel(Vector2 world) const;
    // A world length along each axis as pixels.
    Vector2 WorldSizeToPixels(Vector2 size) const;
};

// The default window size: `wanted` scaled down, keeping its aspect, to fit inside
// `usableBounds` (the display area free of task bars); never scaled up, at least 1 x 1.
Vector2 FitWindowSize(Vector2 wanted, Vector2 usableBounds);

}  // namespace nt
