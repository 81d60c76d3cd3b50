/*
 * Turns what happens in the game into sentences for a screen reader by comparing each frame with
 * the one before. Event handlers only raise flags and ask for a frame; the update then gathers
 * card, cursor and rule news into one string and announces it once. The remembered cards are
 * updated as card news is found, while the board, cursor and rule results are stored at the end of
 * the update, which also clears the flags. That order matters: storing them earlier would make
 * every comparison find nothing new.
 */
#include "view/Announcer.h"

#include <algorithm>
#include <string>

#include "engine/ui/ModalCard.h"
#include "game/GameManager.h"
#include "game/SpokenWords.h"
#include "view/BoardCursor.h"
#include "view/GameControls.h"

namespace nt {

namespace {

// Returns null for an empty cell; the board keeps ownership, so the pointer is for looking only.
const Tile* TileAt(const Board& board, Cell cell) {
    return board.Tiles[static_cast<std::size_t>(cell.row)][static_cast<std::size_t>(cell.column)]
        .get();
}

// A card's title in words, by its object's name.
std::string CardTitle(const ModalCard& card) {
    struct Title {
        std::string_view name;
        const char* words;
    };
    static constexpr Title Titles[] = {
        {"Code card", "Share code"},
        {"Calendar", "Daily calendar"},
        {"House advertisement", "Advertisement"},
    };
    const std::string& name = card.GetObject().Name();
    for (const Title& title : Titles) {
        if (title.name == name)
            return title.words;
    }
    // A card not listed above is spoken by its object's own name.
    return name;
}

}  // namespace

void Announcer::Start() {
    if (!Wired(gameManager, "gameManager", "nothing is said for a screen reader"))
        return;
    Wired(cursor, "cursor", "the keys' moves are not said for a screen reader");
    _boardToken = gameManager->GetBoard().OnBoardChange.Add([this] {
        _boardChanged = true;
        Wake();
    });
    _levelToken = gameManager->OnLevelChange.Add([this](int) {
        _levelStarted = true;
        Wake();
    });
    InputState& input = GetScene().Input();
    // Only notes that a turn was asked for; whether it did anything is judged in Update. Repeats
    // from a held key are ignored.
    _keyToken = input.onKey.Add([this](const KeyEvent& key) {
        if (key.down && !key.repeat && CommandForKey(key) == Command::Turn)
            _turnAsked = true;
    });
    _padToken = input.onGamepad.Add([this](const GamepadEvent& event) {
        if (event.type == GamepadEvent::Type::ButtonDown &&
            CommandForButton(event.button) == Command::Turn)
            _turnAsked = true;
    });
}

void Announcer::OnDestroy() {
    GetScene().Input().onKey.Remove(_keyToken);
    GetScene().Input().onGamepad.Remove(_padToken);
    _keyToken = _padToken = 0;
    if (gameManager == nullptr)
        return;
    // A zero token means Start never subscribed here.
    if (_boardToken != 0)
        gameManager->GetBoard().OnBoardChange.Remove(_boardToken);
    if (_levelToken != 0)
        gameManager->OnLevelChange.Remove(_levelToken);
    _boardToken = _levelToken = 0;
}

// A board change may come after this frame's update (a turn ends in the tweens): the next
// frame says it, even when nothing else would wake the loop.
void Announcer::Wake() {
    GetScene().RequestFrameIn(0.0);
}

std::string Announcer::Title() const {
    return LevelTitle(gameManager->Mode(), gameManager->GetCurrentLevel(),
                      gameManager->LevelLabel());
}

void Announcer::Update() {
    if (gameManager == nullptr)
        return;
    const Board& board = gameManager->GetBoard();
    std::string said = CardNews();
    // Joins the pieces with single spaces and skips empty ones, so silence from one source leaves
    // no gap.
    const auto add = [&said](const std::string& words) {
        if (!words.empty())
            said += (said.empty() ? "" : " ") + words;
    };
    // A new level is described whole, so cursor and rule news from the same frame are dropped;
    // Remember still records that state as the new baseline.
    if (_levelStarted) {
        add(LevelWords(Title(), gameManager->GetCurrentConstraints(), board));
    } else {
        if (const std::string news = CursorNews(board); !news.empty())
            add(Sentence(news));
        else if (_turnAsked)
            add(NoTurnNews(board));
        if (_boardChanged) {
            const std::vector<bool> holds =
                RulesHolding(board, gameManager->GetCurrentConstraints());
            const bool solved = gameManager->IsLevelSolved();
            std::string rules;
            // Winning words are said only on the change from unsolved to solved. Otherwise the
            // rules are spoken only when one of them, or the solved state, differs from what was
            // last remembered.
            if (solved && !_solved)
                rules = WinWords(Title());
            else if (holds != _holds || solved != _solved)
                rules = Sentence(RulesHoldWords(holds, board.IsValid()));
            add(rules);
        }
    }
    Remember(board);
    if (!said.empty())
        GetScene().App().Announce(said);
}

std::string Announcer::CardNews() {
    ModalCard* const top = ModalCard::FindOpen(GetScene());
    // The last entry of _cards is the card last known to be on top, so an unchanged top, or still
    // no card at all, has no news.
    if (top == (_cards.empty() ? nullptr : _cards.back().card))
        return {};
    const auto under = std::find_if(_cards.begin(), _cards.end(),
                                    [top](const SeenCard& seen) { return seen.card == top; });
    if (top != nullptr && under == _cards.end()) {
        _cards.push_back({top, CardTitle(*top)});
        // A card goes at the end of a frame that may be the last for a while: the next one says
        // so. The scene outlives the card.
        top->onClosed = [closed = std::move(top->onClosed), &scene = GetScene()] {
            if (closed)
                closed();
            scene.RequestFrameIn(0.0);
        };
        return CardOpenWords(_cards.back().title);
    }
    // The cards above `top` (every card, when none is open) have closed.
    const std::string closed = _cards.back().title;
    // With cards A, B and C remembered and A now on top, B and C are erased, C is named as closed
    // and A as the place returned to. With none open, the level's title is named instead.
    _cards.erase(top == nullptr ? _cards.begin() : under + 1, _cards.end());
    return CardClosedWords(closed, top == nullptr ? Title() : _cards.back().title + " card");
}

// A turn that started says itself when it lands; one that found nothing to turn (a crossing,
// a bridge, a solved board) would otherwise be silence.
std::string Announcer::NoTurnNews(const Board& board) const {
    // Says nothing while a tile is or was just carried, a card is open, or the cursor was hidden
    // last frame.
    if (cursor == nullptr || !cursor->IsShown() || !_shown || cursor->CarriedTile() != nullptr ||
        _carried != nullptr || ModalCard::FindOpen(GetScene()) != nullptr)
        return {};
    const Cell cell = cursor->GetCell();
    const Tile* tile = TileAt(board, cell);
    const bool solved = gameManager->IsLevelSolved();
    if (tile == nullptr || (tile->CanRotate() && !solved))
        return {};
    return Sentence(NoTurnWords(board, cell.row, cell.column, solved));
}

std::string Announcer::CursorNews(const Board& board) const {
    if (cursor == nullptr || !cursor->IsShown())
        return {};
    const Cell cell = cursor->GetCell();
    const Tile* tile = TileAt(board, cell);
    const SeenTile& seen =
        _seen[static_cast<std::size_t>(cell.row)][static_cast<std::size_t>(cell.column)];
    const SceneObject* carried = cursor->CarriedTile();
    if (carried != nullptr) {
        if (carried != _carried)
            return PickUpWords(board, cell.row, cell.column);
        // A carried tile is reported again only when the cursor reaches another cell or has just
        // reappeared.
        if (cell == _cell && _shown)
            return {};
        return _carriedTile != nullptr ? CarryWords(*_carriedTile, board, cell.row, cell.column)
                                       : std::string{};
    }
    CellChange change = CellChange::None;
    // Comparing tile pointers first tells a different tile, or a cell now empty, from the same
    // tile with a new rotation.
    if (tile != seen.tile)
        change = CellChange::Arrived;
    else if (tile != nullptr && tile->Rotation != seen.rotation)
        change = CellChange::Turned;
    // The carry ended but this cell holds the same tile at the same rotation as before, so the
    // drop changed nothing here. It is spoken even if the cursor never moved.
    const bool putBack = _carried != nullptr && change == CellChange::None;
    if (change == CellChange::None && cell == _cell && _shown && !putBack)
        return {};
    return (putBack ? "put back; " : "") + CellReport(board, cell.row, cell.column, change);
}

void Announcer::Remember(const Board& board) {
    for (int row = 0; row < Board::Rows; ++row) {
        for (int column = 0; column < Board::Columns; ++column) {
            const Tile* tile = TileAt(board, {row, column});
            _seen[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] = {
                tile, tile != nullptr ? tile->Rotation : TileRotation::Angle0};
        }
    }
    const SceneObject* carried = cursor != nullptr ? cursor->CarriedTile() : nullptr;
    if (cursor != nullptr) {
        // Taken in the frame the carry begins, while the cursor is still on the tile's cell; later
        // the cursor may be over another tile.
        if (carried != nullptr && carried != _carried)
            _carriedTile = TileAt(board, cursor->GetCell());
        _cell = cursor->GetCell();
        _shown = cursor->IsShown();
    }
    _carried = carried;
    if (carried == nullptr)
        _carriedTile = nullptr;
    // Rule results are refreshed only when the level or board changed, the same events that lead
    // Update to compare them.
    if (_levelStarted || _boardChanged) {
        _holds = RulesHolding(board, gameManager->GetCurrentConstraints());
        _solved = gameManager->IsLevelSolved();
    }
    _levelStarted = false;
    _boardChanged = false;
    _turnAsked = false;
}

}  // namespace nt
