#pragma once
// The moves from the deal and the par of the deal, shown small under the level number, and on
// a win the stars the solve earned.

#include <array>
#include <optional>
#include <string>

#include "engine/Components.h"
#include "game/LevelNumber.h"
#include "game/LevelProgress.h"

namespace nt {

class GameManager;

// Lives on a child object of the level number, which it fills (kept as the number's size
// changes): "Moves 3" in the number's left part, "Par 5" in its right part (nothing there when
// the level's par is unknown, or until its solutions arrive where they come later), and a row of
// three small stars along its top edge.
//
// The moves are those of the current line of play (MovesInLine), so an undo takes one back
// and a restart starts again. The par is Par::Of the line's deal among the level's solutions
// (the game manager's, which the hint button reads too), worked out once per deal. When the
// game manager says a board change won the level, the solve is recorded (RecordSolve, under
// the level's index or its share code; not when an undo or a redo came back to a win already
// recorded) and the moment comes: the stars won light one after another, StarStep seconds
// apart. Nothing of the win's own course waits for it. The stars stay while the board stays
// solved, and go with the next change that leaves it unsolved.
class MovesLabel : public NumberPart {
  public:
    static constexpr double StarStep = 0.18;
    static constexpr const char* StarPicture = "art/star.png";
    // The shares of the number's width each text takes at either end, and of its height a
    // line of text and a star take.
    static constexpr float SideShare = 0.3f;
    static constexpr float TextShare = 0.2f;
    static constexpr float StarShare = 0.2f;

    // The game manager, set in the scene.
    GameManager* gameManager = nullptr;

    MovesLabel();
    ~MovesLabel() override;

    // The texts shown now, and how many stars are lit and shown.
    const std::string& MovesShown() const;
    const std::string& ParShown() const;
    int StarsLit() const { return _lit; }
    bool StarsShown() const { return _starsShown; }
    // The par of the line's deal, or none.
    std::optional<int> Par() const { return _par; }

  protected:
    void Start() override;
    void OnDestroy() override;
    void Fit(Vector2 numberSize) override;

  private:
    // The place the level on the board keeps its record.
    ProgressPlace Place() const;
    // Works out the par again when the deal or the level changed, and writes the line.
    void Refresh();
    void Won();
    void ShowStars(bool shown);

    TextLabel* _moves = nullptr;
    TextLabel* _parLabel = nullptr;
    std::array<Image*, 3> _stars{};
    EventToken _historyToken = 0;
    EventToken _levelToken = 0;
    EventToken _wonToken = 0;
    RoutineHandle _moment{};
    // The running wait for the level's solutions while they are on their way, if any.
    RoutineHandle _awaitSolutions{};
    // What the par was worked out for: the level's place and the deal.
    std::string _parFor;
    std::optional<int> _par;
    int _lit = 0;
    bool _starsShown = false;
};

}  // namespace nt
