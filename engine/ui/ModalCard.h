#pragma once
// The game's full-screen cards (the level grid, how to play, the keys, settings, the code card
// and the house advertisement): one frame, one close, one way to open and to find them.

#include <array>
#include <functional>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/Theme.h"

namespace nt {

class Image;

// The pictures of a card's frame.
struct ModalCardArt {
    // A white disc: the panel's rounded corners, which keep their roundness on a panel of any
    // shape (its middle is plain rectangles).
    std::string cornerPicture = "art/disc.png";
    // The close button's picture.
    std::string closePicture = "art/close.png";
    // When set, the panel's face is this one white picture stretched over the whole panel and
    // tinted, instead of the rounded face (the house advertisement's panel).
    std::string panelPicture;
};

// The face of a panel: two crossed rectangles and four discs at the corners, so that the corners
// keep their roundness on a panel of any shape. Shared by the cards and the game's notices.
class RoundedFace {
  public:
    // Adds the face's pictures as children of `panel`, behind anything added after them;
    // `takesHits` false lets the pointer pass through the face.
    void Build(SceneObject& panel, const std::string& cornerPicture, Color color,
               bool takesHits = true);
    // Fits the face to a panel of `size` with corners of `radius`.
    void Place(Vector2 size, float radius) const;

  private:
    std::array<SceneObject*, 6> _parts{};
};

// Lives on a card's object, a child of the root over the whole canvas: a dimming backdrop that
// takes every tap, so nothing under the card moves, a centred panel in the theme's colours,
// and a close button in the panel's top right corner. A card derives from CardOf, which opens
// and finds it; it fills the panel and lays it out for the canvas.
//
// For keys and gamepads: FindOpen tells whether a card is up (keys then belong to it, not to
// the board), and Close closes it as its button does.
class ModalCard : public Component {
  public:
    // The topmost card of the scene that is open and not being removed, or null.
    static ModalCard* FindOpen(Scene& scene);

    // Removes the card (at the end of the frame), then runs onClosed; only once.
    void Close();

    SceneObject& Panel() const { return *_panel; }
    SceneObject& CloseButton() const { return *_close; }

    // Runs once, when the card has closed.
    std::function<void()> onClosed;

  protected:
    // The topmost open card for which `isKind` holds, or null.
    static ModalCard* FindOpen(Scene& scene, bool (*isKind)(const ModalCard&));
    // The backdrop, the panel with its face and the close button.
    void BuildFrame(const ModalCardArt& art);
    // Sizes the panel to `size` in the middle of the canvas, with the close button a
    // `closeSide` square in its top right corner.
    void PlacePanel(Vector2 size, float closeSide);
    // Places the panel as wide as the canvas allows (94 % of it either way) for a height that
    // is `heightShare` of its width, with the theme's close button, and gives that width.
    float PlacePanelOfShare(float heightShare);
    // Lays the card out for the canvas size; also runs whenever the canvas changes size.
    virtual void Layout() = 0;
    void OnRectSizeChanged() override { Layout(); }

  private:
    SceneObject* _panel = nullptr;
    // The rounded face, unless the art stretches one picture over the panel.
    bool _rounded = true;
    RoundedFace _face;
    SceneObject* _close = nullptr;
    bool _closed = false;
};

// How every card is opened and found. `Card` names its object with a static `ObjectName`,
// builds what it shows inside the frame in `Build(needs..., art)` (`friend CardOf;` lets this
// call it) and lays it out in `Layout`. `Needs` are what it is built from beside its art (the
// game manager, the tip to show), passed to Open before the art.
template <typename Card, typename Art = ModalCardArt, typename... Needs>
class CardOf : public ModalCard {
  public:
    // Puts a new card over the whole canvas, drawn above everything there is now.
    static Card& Open(Scene& scene, Needs&... needs, const Art& art = {}) {
        SceneObject& object = scene.Root().CreateChild(Card::ObjectName);
        object.FillParent();
        Card& card = object.AddComponent<Card>();
        card.BuildFrame(art);
        card.Build(needs..., art);
        card.Layout();
        return card;
    }

    // The topmost open card of this kind, or null.
    static Card* Find(Scene& scene) {
        return static_cast<Card*>(FindOpen(scene, [](const ModalCard& card) {
            return dynamic_cast<const Card*>(&card) != nullptr;
        }));
    }
};

// Places `object` in its parent with its centre at `centre`, measured from the parent's top left
// corner (x right, y down), and the given size.
void PlaceFromTopLeft(SceneObject& object, Vector2 centre, Vector2 size);

// Places `object` as a `side` square on cell `index` of a grid of `columns` cells a row, read
// left to right and down, whose cells are `pitch` apart from `firstCell` (its top left corner,
// measured as PlaceFromTopLeft does).
void PlaceOnGridCell(SceneObject& object, Vector2 firstCell, float pitch, int columns, int index,
                     float side);

// Four thin bars round what keys or a controller have reached on a card (a switch's row, a
// key of the keypad), in the headings' colour; they take no taps. Hidden until placed.
class FocusFrame {
  public:
    // Adds the frame as the last child of `panel`, over what is already there.
    void Build(SceneObject& panel);
    // Round `target`, a child of the panel placed with PlaceFromTopLeft, `thickness` wide
    // and as far out again.
    void Place(const SceneObject& target, float thickness);
    void Hide();
    bool Shown() const;

  private:
    SceneObject* _frame = nullptr;
    std::array<Image*, 4> _bars{};
};

// A child label of one line.
TextLabel& AddLabel(SceneObject& parent, const std::string& name, const std::string& text,
                    Color color);

}  // namespace nt
