#pragma once
// Tracing the track: a press on an animal of the rim lights the track that meets it and marks
// every animal it joins; a press on a rule marks the rule's animals and lights the tracks of
// its From animals, so the pairs that join show. It only reads the board: no move, no count,
// no history, no sound, nothing for analytics.

#include <array>
#include <cstdint>
#include <optional>

#include "engine/Components.h"
#include "model/Animal.h"
#include "model/TileRotation.h"
#include "model/TileType.h"
#include "solve/Trace.h"

namespace nt {

class GameManager;
class TilesRenderer;

// On a tile object: the lit tracks of the tile, over its face and turning with it. Each
// track's picture, drawn at rotation 0 like the tile, is on a child of the tile object.
class TrackLight : public Component {
  public:
    // Set in the scene: the tile's type, and one image per connection set of the type at
    // rotation 0, in the set order of the game's connection lists (a pass and a bridge have
    // two); pictures hidden until lit.
    TileType type = TileType::Turn;
    std::array<Image*, 2> tracks{};

    // Lights every track of the tile, lying at `rotation`, that holds a side of `sides`
    // (DirectionBit masks of the board's sides), in `color`; 0 puts every track out.
    void Show(std::uint8_t sides, TileRotation rotation, Color color);
    // Whether track `index` is lit.
    bool IsLit(int index) const;
};

// What a mark round an animal on the rim says.
enum class RimMark { None, Origin, Joined, Apart };

// Draws a trace over the board and the rim, and keeps it true while it is shown: a board
// change draws it again, a level change puts it out.
class TrackTracer : public Component {
  public:
    // Set in the scene.
    GameManager* gameManager = nullptr;
    TilesRenderer* tilesRenderer = nullptr;
    // One image round each animal of the rim, indexed by the animal's value; hidden while
    // unmarked.
    std::array<Image*, ItemMethods::Count> marks{};
    Sprite originSprite;
    Sprite joinedSprite;
    Sprite apartSprite;

    // A press on an animal: its track, the animal marked as the origin, every animal the
    // track joins as joined.
    void TraceAnimal(Animal animal);
    // A press on the current level's rule `index`: the tracks of its From animals lit, those
    // marked as origins, each To animal joined when every From animal reaches it and apart
    // otherwise. An index the level has not puts the trace out.
    void TraceRule(int index);
    // The release of the press, or the end of the keys' round: nothing traced.
    void Clear();
    // The keys' and the controller's way in: each press traces the next of the animals
    // clockwise from the top-left corner, then the level's rules in order, then nothing.
    void TraceNext();

    std::optional<Animal> TracedAnimal() const { return _animal; }
    std::optional<int> TracedRule() const { return _rule; }
    RimMark MarkOf(Animal animal) const { return _marks[static_cast<std::size_t>(animal)]; }
    // What is lit now.
    const TrackTrace& Lit() const { return _lit; }

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    // Works the trace out again on the board as it is and draws it.
    void Redraw();
    void Draw();

    std::optional<Animal> _animal;
    std::optional<int> _rule;
    TrackTrace _lit;
    std::array<RimMark, ItemMethods::Count> _marks{};
    EventToken _boardToken = 0;
    EventToken _levelToken = 0;
};

}  // namespace nt
