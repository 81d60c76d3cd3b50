#pragma once
// The game's own full-screen cards (the level grid, the how-to-play card): one frame, one way
// to find the open one and one way to close it.

#include <array>
#include <functional>
#include <string>

#include "engine/Components.h"

namespace nt {

// The pictures of a card's frame.
struct ModalCardArt {
    // A white disc: the panel's rounded corners, which keep their roundness on a panel of any
    // shape (its middle is plain rectangles).
    std::string cornerPicture = "art/disc.png";
    // The close button's picture.
    std::string closePicture = "art/close.png";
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
// takes every tap, so nothing under the card moves, a centred panel, and a close button in the
// panel's top right corner. A derived card fills the panel and lays it out for the canvas.
//
// For keys and gamepads: FindOpen tells whether a card is up (keys then belong to it, not to
// the board), and Close closes it as its button does.
class ModalCard : public Component {
  public:
    // The card of the scene that is open and not being removed, or null.
    static ModalCard* FindOpen(Scene& scene);

    // Removes the card (at the end of the frame), then runs onClosed; only once.
    void Close();

    SceneObject& Panel() const { return *_panel; }
    SceneObject& CloseButton() const { return *_close; }

    // Runs once, when the card has closed.
    std::function<void()> onClosed;

    // The panel's colours and the heading's, shared by every card.
    static constexpr Color BackdropColor{0.0f, 0.0f, 0.0f, 0.72f};
    static constexpr Color PanelColor{0.13f, 0.16f, 0.22f, 1.0f};
    static constexpr Color HeadingColor{1.0f, 0.84f, 0.40f, 1.0f};
    static constexpr Color TextColor{0.95f, 0.95f, 0.95f, 1.0f};

  protected:
    // A new object over the whole canvas, drawn above everything there is now, with a `Card`.
    template <typename Card>
    static Card& Create(Scene& scene, const std::string& name, const ModalCardArt& art) {
        SceneObject& object = scene.Root().CreateChild(name);
        object.FillParent();
        Card& card = object.AddComponent<Card>();
        card.BuildFrame(art);
        return card;
    }

    // Sizes the panel to `size` in the middle of the canvas, with the close button a
    // `closeSide` square in its top right corner.
    void PlacePanel(Vector2 size, float closeSide);
    // Lays the card out for the canvas size; also runs whenever the canvas changes size.
    virtual void Layout() = 0;
    void OnRectSizeChanged() override { Layout(); }

  private:
    void BuildFrame(const ModalCardArt& art);

    SceneObject* _panel = nullptr;
    RoundedFace _face;
    SceneObject* _close = nullptr;
    bool _closed = false;
};

// Places `object` in its parent with its centre at `centre`, measured from the parent's top left
// corner (x right, y down), and the given size.
void PlaceFromTopLeft(SceneObject& object, Vector2 centre, Vector2 size);

// A child label of one line.
TextLabel& AddLabel(SceneObject& parent, const std::string& name, const std::string& text,
                    Color color);

}  // namespace nt
