/*
 * Turns a choice of animal or rule into lit track pictures on the tiles and marks round the rim.
 * The trace functions only store the choice, at most one of animal and rule, and call Redraw,
 * which derives the lit sides and marks from the board and passes them to Draw. Draw hands each
 * tile's sides to its TrackLight, which matches them against its tracks. Board changes enter at
 * Redraw with the choice kept, while level changes drop it first.
 */
#include "view/TrackTracer.h"

#include "engine/ui/Theme.h"
#include "game/GameManager.h"
#include "model/Tile.h"
#include "view/TilesRenderer.h"

namespace nt {

namespace {

// The side a side becomes when its tile turns a quarter counter-clockwise, as each step of a
// tile's rotation does.
Direction TurnedCounterClockwise(Direction side) {
    switch (side) {
        case Direction::Up:
            return Direction::Left;
        case Direction::Left:
            return Direction::Down;
        case Direction::Down:
            return Direction::Right;
        case Direction::Right:
            return Direction::Up;
    }
    // Reached only by a value outside the four sides, which comes back unchanged.
    return side;
}

// Relies on the rotation's numeric value being its count of quarter turns. With a value of 2, a
// set of Up and Right becomes Down and Left: Up goes by Left to Down, Right by Up to Left.
std::uint8_t Turned(ConnectionSet set, TileRotation rotation) {
    std::uint8_t mask = 0;
    for (Direction side : set) {
        for (int step = 0; step < static_cast<int>(rotation); ++step)
            side = TurnedCounterClockwise(side);
        mask = static_cast<std::uint8_t>(mask | DirectionBit(side));
    }
    return mask;
}

}  // namespace

// The sets are read at rotation 0 and turned here, so an index means the same picture however the
// tile lies.
void TrackLight::Show(std::uint8_t sides, TileRotation rotation, Color color) {
    const ConnectionList& upright = Tile(type, TileRotation::Angle0).GetConnections();
    for (int index = 0; index < static_cast<int>(tracks.size()); ++index) {
        Image* image = tracks[static_cast<std::size_t>(index)];
        if (image == nullptr)
            continue;
        // One shared side is enough to light a track. A type with a single set keeps its second
        // picture dark.
        image->enabled = index < upright.Count() && (Turned(upright[index], rotation) & sides) != 0;
        image->color = color;
    }
}

bool TrackLight::IsLit(int index) const {
    // An index outside the array throws, while an empty slot counts as unlit.
    const Image* image = tracks.at(static_cast<std::size_t>(index));
    return image != nullptr && image->enabled;
}

void TrackTracer::Start() {
    if (!Wired(gameManager, "gameManager", "nothing can be traced") ||
        !Wired(tilesRenderer, "tilesRenderer", "nothing can be traced"))
        return;
    _boardToken = gameManager->GetBoard().OnBoardChange.Add([this] { Redraw(); });
    _levelToken = gameManager->OnLevelChange.Add([this](int) { Clear(); });
    // Nothing is traced yet, so this first drawing hides the pictures and marks.
    Draw();
}

void TrackTracer::OnDestroy() {
    if (gameManager == nullptr)
        return;
    gameManager->GetBoard().OnBoardChange.Remove(_boardToken);
    gameManager->OnLevelChange.Remove(_levelToken);
    _boardToken = _levelToken = 0;
}

void TrackTracer::TraceAnimal(Animal animal) {
    (void)ItemMethods::PathStartRow(animal);  // rejects values outside the enumeration
    _animal = animal;
    _rule.reset();
    Redraw();
}

// The index is stored unchecked; Redraw drops it if the level has no such rule.
void TrackTracer::TraceRule(int index) {
    _animal.reset();
    _rule = index;
    Redraw();
}

void TrackTracer::Clear() {
    _animal.reset();
    _rule.reset();
    Redraw();
}

// With two rules, the last animal leads to rule 0, then rule 1, then nothing, since 1 + 1 is not
// below 2. With no rules, the last animal leads straight to nothing.
void TrackTracer::TraceNext() {
    const int rules =
        gameManager ? static_cast<int>(gameManager->GetCurrentConstraints().size()) : 0;
    if (!_animal && !_rule)
        TraceAnimal(static_cast<Animal>(0));
    else if (_animal && static_cast<int>(*_animal) + 1 < ItemMethods::Count)
        TraceAnimal(static_cast<Animal>(static_cast<int>(*_animal) + 1));
    else if (_animal)
        rules > 0 ? TraceRule(0) : Clear();
    else
        *_rule + 1 < rules ? TraceRule(*_rule + 1) : Clear();
}

void TrackTracer::Redraw() {
    _lit = TrackTrace{};
    _marks.fill(RimMark::None);
    if (gameManager == nullptr) {
        _animal.reset();
        _rule.reset();
        return;
    }
    const TileGrid& tiles = gameManager->GetBoard().Tiles;
    if (_animal) {
        _lit = TraceFrom(tiles, *_animal);
        for (int a = 0; a < ItemMethods::Count; ++a) {
            if (_lit.Reaches(static_cast<Animal>(a)))
                _marks[static_cast<std::size_t>(a)] = RimMark::Joined;
        }
        // Set after the loop, so the origin mark replaces a joined one on the same animal.
        _marks[static_cast<std::size_t>(*_animal)] = RimMark::Origin;
    } else if (_rule) {
        const ConstraintList& rules = gameManager->GetCurrentConstraints();
        // The lit sides and marks were emptied above, so Draw then puts everything out.
        if (*_rule < 0 || *_rule >= static_cast<int>(rules.size())) {
            _rule.reset();
        } else {
            const Constraint& rule = *rules[static_cast<std::size_t>(*_rule)];
            // Qualified because the member of the same name hides the free function.
            _lit = nt::TraceRule(tiles, rule);
            for (Animal to : rule.To)
                _marks[static_cast<std::size_t>(to)] = RimMark::Joined;
            // Later marks overwrite earlier ones, so the order matters. If From holds two animals
            // and only one reaches a To animal, the unjoined pair turns that animal's Joined into
            // Apart.
            for (const RulePair& pair : PairsOf(tiles, rule)) {
                if (!pair.joined)
                    _marks[static_cast<std::size_t>(pair.to)] = RimMark::Apart;
            }
            for (Animal from : rule.From)
                _marks[static_cast<std::size_t>(from)] = RimMark::Origin;
        }
    }
    Draw();
}

void TrackTracer::Draw() {
    if (tilesRenderer != nullptr && gameManager != nullptr) {
        const TileGrid& tiles = gameManager->GetBoard().Tiles;
        for (int row = 0; row < 3; ++row) {
            for (int column = 0; column < 3; ++column) {
                SceneObject* object = tilesRenderer->TileObjectAt(row, column);
                TrackLight* light = object ? object->GetComponent<TrackLight>() : nullptr;
                if (light != nullptr) {
                    light->Show(
                        _lit.SidesAt(row, column),
                        tiles[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)]
                            ->Rotation,
                        Theme.Trace);
                }
            }
        }
    }
    // The rim needs neither the board nor the renderer, so it is drawn even when they are not set.
    for (std::size_t a = 0; a < marks.size(); ++a) {
        Image* image = marks[a];
        if (image == nullptr)
            continue;
        const RimMark mark = _marks[a];
        image->enabled = mark != RimMark::None;
        image->sprite = mark == RimMark::Origin  ? originSprite
                        : mark == RimMark::Apart ? apartSprite
                                                 : joinedSprite;
        image->color = Theme.Trace;
    }
}

}  // namespace nt
