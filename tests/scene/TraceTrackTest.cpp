// Tracing the track in the real scene: held animals and rules light tracks and ring animals,
// the release puts it all out, the keys step through them, and none of it is a move.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <memory>
#include <string>

#include "levels/Level.h"
#include "model/BoardSerializer.h"
#include "solve/Trace.h"
#include "tests/soak/NullGame.h"

namespace nt::test {
namespace {

constexpr Vector2 Canvas{720.0f, 1280.0f};
// Level 1, unsolved: the board of the save formats' example.
constexpr const char* Arrangement =
    "Turn,Angle0|Pass,Angle90|Fork,Angle180|Crossing,Angle0|Turn,Angle90|Bridge,Angle0|"
    "Fork,Angle0|Turn,Angle270|Pass,Angle0";

constexpr std::array<const char*, 12> AnimalPictures = {
    "art/animal_fish.png",     "art/animal_cat.png",       "art/animal_bird.png",
    "art/animal_pig.png",      "art/animal_dog.png",       "art/animal_rabbit.png",
    "art/animal_elephant.png", "art/animal_rooster.png",   "art/animal_frog.png",
    "art/animal_mouse.png",    "art/animal_butterfly.png", "art/animal_penguin.png"};
constexpr const char* TrackPictures[] = {"art/trace_turn.png",     "art/trace_pass_0.png",
                                         "art/trace_pass_1.png",   "art/trace_fork.png",
                                         "art/trace_crossing.png", "art/trace_bridge_0.png",
                                         "art/trace_bridge_1.png"};
constexpr const char* Origin = "art/trace_origin.png";
constexpr const char* Joined = "art/trace_joined.png";
constexpr const char* Apart = "art/trace_apart.png";

class TraceTrackTest : public testing::Test {
  protected:
    void SetUp() override {
        NullGameOptions options;
        options.canvas = Canvas;
        options.stored = {{"currentLevel", 0}, {"tiles", std::string(Arrangement)}};
        game = std::make_unique<NullGame>(options);
        game->Settle();
        std::string why;
        tiles = *BoardSerializer::FromText(Arrangement, why);
    }

    void Press(Vector2 at) {
        game->null.events.Pointer(PointerEvent::Type::Down, at);
        game->Settle();
    }
    void Release(Vector2 at) {
        game->null.events.Pointer(PointerEvent::Type::Up, at);
        game->Settle();
    }
    void Key(KeyCode key) {
        game->null.events.Key(key, false, false);
        game->Settle();
    }
    // The animal's picture on the rim: of its pictures (the rules show animals too), the one
    // nearest the cell its path starts from.
    Vector2 AnimalAt(Animal animal) const {
        const Vector2 cell =
            centres[static_cast<std::size_t>(ItemMethods::PathStartRow(animal))]
                   [static_cast<std::size_t>(ItemMethods::PathStartColumn(animal))];
        const auto pictures = game->Sprites(AnimalPictures[static_cast<std::size_t>(animal)]);
        EXPECT_FALSE(pictures.empty()) << "animal " << static_cast<int>(animal) << " not drawn";
        Vector2 nearest{};
        float distance = INFINITY;
        for (const SpriteDraw& picture : pictures) {
            const float d = std::hypot(picture.center.x - cell.x, picture.center.y - cell.y);
            if (d < distance) {
                distance = d;
                nearest = picture.center;
            }
        }
        return nearest;
    }
    // The animal whose picture is centred at `point`, or -1.
    int AnimalUnder(Vector2 point) const {
        for (int a = 0; a < 12; ++a) {
            const Vector2 at = AnimalAt(static_cast<Animal>(a));
            if (std::hypot(at.x - point.x, at.y - point.y) < 1.0f)
                return a;
        }
        return -1;
    }
    // Bit a for each animal ringed with `picture`.
    std::uint16_t Ringed(const char* picture) const {
        std::uint16_t animals = 0;
        for (const SpriteDraw& ring : game->Sprites(picture)) {
            const int a = AnimalUnder(ring.center);
            EXPECT_GE(a, 0) << picture << " drawn away from every animal";
            if (a >= 0)
                animals = static_cast<std::uint16_t>(animals | 1u << a);
        }
        return animals;
    }
    // Lit tracks drawn per cell, 3 x row + column.
    std::array<int, 9> LitPerCell() const {
        std::array<int, 9> lit{};
        for (const char* picture : TrackPictures) {
            for (const SpriteDraw& track : game->Sprites(picture)) {
                const auto cell = CellAt(centres, track.center, 0.5f);
                EXPECT_TRUE(cell) << picture << " drawn off the cells";
                if (cell)
                    ++lit[static_cast<std::size_t>(*cell)];
            }
        }
        return lit;
    }
    // The tracks of each cell's tile that hold a side the trace lights.
    std::array<int, 9> ExpectedLit(const TrackTrace& trace) const {
        std::array<int, 9> lit{};
        for (int cell = 0; cell < 9; ++cell) {
            const auto& tile =
                tiles[static_cast<std::size_t>(cell / 3)][static_cast<std::size_t>(cell % 3)];
            for (ConnectionSet set : tile->GetConnections()) {
                if ((set.Mask() & trace.sides[static_cast<std::size_t>(cell)]) != 0)
                    ++lit[static_cast<std::size_t>(cell)];
            }
        }
        return lit;
    }
    void ExpectNothingTraced() const {
        EXPECT_EQ(LitPerCell(), (std::array<int, 9>{}));
        EXPECT_EQ(Ringed(Origin) | Ringed(Joined) | Ringed(Apart), 0);
    }
    // What a player's move would change.
    std::string Progress() const {
        return std::to_string(game->store.GetInt("boardChanges", -1)) + " " +
               game->store.GetString("tiles").value_or("") + " " +
               game->store.GetString("history").value_or("");
    }

    const std::array<std::array<Vector2, 3>, 3> centres = CellCentres(Canvas);
    std::unique_ptr<NullGame> game;
    TileGrid tiles;
};

// Every animal held down in turn lights its own track and rings what it joins; letting go
// puts everything out, and the board, its count and its history are as they were.
TEST_F(TraceTrackTest, AHeldAnimalLightsItsTrackAndTheReleasePutsItOut) {
    const std::string before = Progress();
    int litSomewhere = 0;
    for (int a = 0; a < 12; ++a) {
        SCOPED_TRACE("animal " + std::to_string(a));
        const auto animal = static_cast<Animal>(a);
        const TrackTrace trace = TraceFrom(tiles, animal);
        Press(AnimalAt(animal));
        EXPECT_EQ(LitPerCell(), ExpectedLit(trace));
        EXPECT_EQ(Ringed(Origin), 1u << a);
        EXPECT_EQ(Ringed(Joined), trace.animals & ~(1u << a));
        EXPECT_EQ(Ringed(Apart), 0);
        litSomewhere += std::popcount(trace.animals) > 1 ? 1 : 0;
        Release(AnimalAt(animal));
        ExpectNothingTraced();
    }
    // The board joins some animals, so the table above is no run of empty traces.
    EXPECT_GT(litSomewhere, 0);
    EXPECT_EQ(Progress(), before);
}

// A held rule rings its From animals as origins and each To animal whole when every From
// animal reaches it, dotted when not, with the From animals' tracks lit.
TEST_F(TraceTrackTest, AHeldRuleMarksItsAnimalsAndWhichPairsJoin) {
    const ConstraintList& rules = Level::Get(0);
    const auto arrows = game->Sprites("art/arrow.png");
    ASSERT_EQ(arrows.size(), rules.size());
    for (std::size_t k = 0; k < rules.size(); ++k) {
        SCOPED_TRACE("rule " + std::to_string(k));
        const Constraint& rule = *rules[k];
        std::uint16_t from = 0;
        for (Animal a : rule.From)
            from = static_cast<std::uint16_t>(from | 1u << static_cast<unsigned>(a));
        std::uint16_t joined = 0;
        std::uint16_t apart = 0;
        for (Animal to : rule.To)
            joined = static_cast<std::uint16_t>(joined | 1u << static_cast<unsigned>(to));
        for (const RulePair& pair : PairsOf(tiles, rule)) {
            if (!pair.joined)
                apart = static_cast<std::uint16_t>(apart | 1u << static_cast<unsigned>(pair.to));
        }
        joined = static_cast<std::uint16_t>(joined & ~apart);
        Press(arrows[k].center);
        EXPECT_EQ(Ringed(Origin), from);
        EXPECT_EQ(Ringed(Joined), joined & ~from);
        EXPECT_EQ(Ringed(Apart), apart & ~from);
        EXPECT_EQ(LitPerCell(), ExpectedLit(TraceRule(tiles, rule)));
        Release(arrows[k].center);
        ExpectNothingTraced();
    }
}

// T steps through the twelve animals clockwise from the fish, then the level's rules, and
// the press after the last rule puts the trace out.
TEST_F(TraceTrackTest, TheKeyStepsThroughTheAnimalsThenTheRulesThenNothing) {
    const std::string before = Progress();
    for (int a = 0; a < 12; ++a) {
        Key(KeyCode::T);
        EXPECT_EQ(Ringed(Origin), 1u << a) << "press " << a + 1;
    }
    const ConstraintList& rules = Level::Get(0);
    for (std::size_t k = 0; k < rules.size(); ++k) {
        Key(KeyCode::T);
        EXPECT_EQ(LitPerCell(), ExpectedLit(TraceRule(tiles, *rules[k]))) << "rule " << k;
    }
    Key(KeyCode::T);
    ExpectNothingTraced();
    EXPECT_EQ(Progress(), before);
}

// An animal is no tile: a tile dragged onto one goes back to its cell, as a release beside
// the board always did, and leaves nothing traced.
TEST_F(TraceTrackTest, ATileDroppedOnAnAnimalGoesBack) {
    const std::string before = Progress();
    game->Drag(centres[2][1], AnimalAt(Animal::Cat));
    EXPECT_EQ(Progress(), before);
    ExpectNothingTraced();
}

}  // namespace
}  // namespace nt::test
