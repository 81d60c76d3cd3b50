#pragma once
// The game's words for a screen reader.

#include <array>
#include <string>
#include <vector>

#include "engine/Components.h"
#include "game/Move.h"
#include "model/Board.h"

namespace nt {

class BoardCursor;
class GameManager;
class ModalCard;

// Tells a screen reader what happens (IAppServices::Announce, in the words of
// game/SpokenWords.h): the level and its rules when it starts, what each move of the keys or
// the controller did to the tile under the board cursor (or the tile it came to, or that it
// does not turn), whether the
// rules hold whenever that changes, the win, and each card: its title when it comes up and,
// when it closes, what is in front again. What one frame brings is said at once, at the
// next update, in one text; a frame without news says nothing. The pointer's own moves are
// heard only through the rules and the win, since the cursor hides while the pointer plays.
class Announcer : public Component {
  public:
    // Set in the scene.
    GameManager* gameManager = nullptr;
    BoardCursor* cursor = nullptr;

  protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    struct SeenTile {
        const Tile* tile = nullptr;
        TileRotation rotation = TileRotation::Angle0;
    };

    // Words for the cursor when it moved, woke, picked up or put down, or its tile changed.
    std::string CursorNews(const Board& board) const;
    // Words for a turn key that turned nothing.
    std::string NoTurnNews(const Board& board) const;
    std::string Title() const;
    // Words for a card that came up or closed since the last update.
    std::string CardNews();
    // Remembers the board, the cursor and the rules as they stand now.
    void Remember(const Board& board);
    void Wake();

    struct SeenCard {
        // Compared, never followed: the card may be gone.
        const ModalCard* card = nullptr;
        std::string title;
    };
    // The open cards seen, the bottom one first.
    std::vector<SeenCard> _cards;

    std::array<std::array<SeenTile, Board::Columns>, Board::Rows> _seen{};
    Cell _cell{};
    bool _shown = false;
    const SceneObject* _carried = nullptr;
    const Tile* _carriedTile = nullptr;
    // Set by a turn key or button this frame; a turn that has nothing to turn is said too.
    bool _turnAsked = false;
    std::vector<bool> _holds;
    bool _solved = false;
    bool _levelStarted = true;
    bool _boardChanged = false;
    EventToken _boardToken = 0;
    EventToken _levelToken = 0;
    EventToken _keyToken = 0;
    EventToken _padToken = 0;
};

}  // namespace nt
