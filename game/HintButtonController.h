#pragma once
// The hint button: offered while the level is unsolved and a hint can be given, it shows the
// hint advertisement and then marks the tiles against the nearest stored solution.

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/Components.h"
#include "model/Tile.h"
#include "solve/SolutionsManager.h"

namespace nt {

class AdManager;
class GameManager;
class IBoardView;

// Keeps the stored solution nearest to the board (from the game manager's Solutions) ready
// after every board change and offers the button at once with advertisements off, or once the
// hint advertisement has loaded (polled once a second). A press withdraws the button until the
// next board change. A generated level's solutions are the records it was made with, which the
// store serves from memory under GeneratedLevelIndex just as it serves a level's resource.
class HintButtonController : public Component {
  public:
    // Seconds between two checks whether the hint advertisement has loaded.
    static constexpr double AdPollSeconds = 1.0;
    // The store's index of the generated level on the board, past the catalogue's.
    static constexpr int GeneratedLevelIndex = 48;

    // The hint button's object, set in the scene: a button and, on it or a child, an image.
    SceneObject* hintButton = nullptr;
    // The game manager, set in the scene.
    GameManager* gameManager = nullptr;
    // The board view that shows the hint, set in the scene.
    IBoardView* tilesRenderer = nullptr;
    // The ad manager, set in the scene; without one the hint shows at once.
    AdManager* adManager = nullptr;

    // Callback of the board's OnBoardChange; also run once in the start phase.
    void OnBoardChange();
    // Click listener of the button.
    void OnHintButtonClick();
    // The polling step of the routine that activates the button once the ad is ready.
    RoutineStep ShowHintButtonWhenAdReady();
    // Sets the button interactable and its image shown, both to `active`.
    void SetHintButtonActive(bool active);

  protected:
    // Prepares the record of which levels' solutions are usable.
    void Awake() override;
    // Finds the button, listens to it and the board, and evaluates the restored board.
    void Start() override;
    // Stops listening to the button and the board.
    void OnDestroy() override;

  private:
    // Whether the level's stored solutions could not be used; each is reported once.
    enum class SolutionsState { Unknown, Usable, Unusable };

    // True when `level`'s solutions are present and every tile in them is a real tile of
    // the set at an allowed rotation; logs one error line the first time they are not. While
    // they are on their way (IResources::Awaited) it is false, and the board is evaluated
    // again once they are in.
    bool SolutionsUsable(int level);
    // True when an ad manager is set and its advertisements are on.
    bool AdsEnabled() const;
    // The store's index of the level on the board, handing a generated level's records to
    // the store when they are not the ones it holds.
    int SolutionsLevel();

    // The button found on hintButton.
    Button* _hintButtonButton = nullptr;
    // The first image on hintButton or its children.
    Image* _hintButtonImage = nullptr;
    // The solution nearest to the board at the last unsolved board change.
    TileGrid _closestSolution{};
    // The running poll for the hint advertisement, if any.
    RoutineHandle _showHintButtonWhenAdReadyRoutine{};
    // The running wait for the level's solutions while they are on their way, if any.
    RoutineHandle _awaitSolutionsRoutine{};
    // Per level: whether its solutions were found usable.
    std::vector<SolutionsState> _solutionsState;
    // The generated level whose records the store holds, by seed and difficulty.
    std::optional<std::pair<std::uint64_t, int>> _held;
    // The subscription to the board's OnBoardChange.
    EventToken _boardChangeToken = 0;
    // The subscription to the button's clicks.
    EventToken _clickToken = 0;
    // Lets an advertisement that closes after this controller is gone find it gone.
    std::shared_ptr<HintButtonController*> _alive;
};

}  // namespace nt
