#pragma once
// The game's look in one table: every colour of its screens and cards, and the geometry the
// cards share. Components read `Theme` instead of writing colours of their own, so a change of
// look (a palette of higher contrast, say) is a change here. The level colours and palettes are
// the puzzle's own (levels/) and stay there.

#include "base/Color.h"

namespace nt {

struct Style {
    // ---- the canvas ----

    // Behind everything: a deep blue that lets the level colours glow.
    Color Background = Color::FromBytes(30, 36, 54);
    // Words and marks on a bright face (a solved cell, today's solved puzzle, the code card's
    // open key): the background's own colour.
    Color Ink = Background;
    // Button glyphs, on the bar and on the settings card: near white, so they read on the
    // background in every level.
    Color Glyph{0.92f, 0.93f, 0.96f, 1.0f};
    // A bar button that keeps its place but cannot act now (undo with nothing to undo): the
    // glyph faded well back, still there to be found.
    Color InactiveGlyph{0.92f, 0.93f, 0.96f, 0.28f};
    // Second lines in small type: the share code under the level number, the level grid's
    // entries.
    Color Detail{0.80f, 0.82f, 0.88f, 1.0f};
    // Faint faces on the background, white at a low alpha over the rounded panel picture:
    // behind the level number, behind the share code, the board's frame and each rule's panel.
    Color NumberFace{1.0f, 1.0f, 1.0f, 0.05f};
    Color StripFace{1.0f, 1.0f, 1.0f, 0.06f};
    Color BoardFace{1.0f, 1.0f, 1.0f, 0.06f};
    Color RuleFace{1.0f, 1.0f, 1.0f, 0.08f};
    // A traced track and the marks round the animals it joins: white strokes whose pictures
    // carry their own dark halo, so they read on every tile, on the background and in grey.
    Color Trace{1.0f, 1.0f, 1.0f, 1.0f};

    // ---- cards ----

    // The dimming backdrop over the game, the panel, its headings and its text.
    Color Backdrop{0.0f, 0.0f, 0.0f, 0.72f};
    Color Panel{0.13f, 0.16f, 0.22f, 1.0f};
    Color Heading{1.0f, 0.84f, 0.40f, 1.0f};
    Color Text{0.95f, 0.95f, 0.95f, 1.0f};
    // Faces on a panel: the code card's keys and its field, the grid's "Code" entry.
    Color KeyFace{1.0f, 1.0f, 1.0f, 0.12f};
    Color FieldFace{1.0f, 1.0f, 1.0f, 0.07f};
    Color EntryFace{1.0f, 1.0f, 1.0f, 0.10f};
    // The code card's placeholder and the reason a code opens nothing.
    Color Placeholder{0.55f, 0.57f, 0.63f, 1.0f};
    Color Refusal = Color::FromBytes(252, 71, 75);
    // The level grid: a locked cell's face and its number and lock, the ring round the level
    // being played, and the alpha of a level's colour on the face of a cell or entry not yet
    // solved.
    Color LockedFace{1.0f, 1.0f, 1.0f, 0.07f};
    Color LockedMark{0.50f, 0.52f, 0.58f, 1.0f};
    Color CurrentRing{1.0f, 1.0f, 1.0f, 0.9f};
    float UnsolvedFaceAlpha = 0.22f;

    // ---- the cards' geometry ----

    // The radius of a panel's rounded corners, as a share of its shorter side.
    float CornerShare = 0.04f;
    // The close button's side, as a share of the width a card measures itself by (its panel's;
    // for how to play, one topic's); the settings card and the advertisement have larger ones.
    float CloseShare = 0.09f;
    // The close button sits in the panel's top right corner, this share of its own side in from
    // the top and from the right.
    float CloseInsetShare = 0.25f;
};

// The look the game is drawn in.
inline constexpr Style Theme{};

}  // namespace nt
