#pragma once
// The card of the player's statistics, opened from the level grid.

#include <string>
#include <utility>
#include <vector>

#include "engine/Components.h"
#include "engine/ui/ModalCard.h"
#include "game/PlayerStats.h"

namespace nt {

class GameManager;

// A card over the game with a heading and one line per number of PlayerStats (StatsOf the
// scene's store on the game manager's today), its words on the left and its value on the right.
// Keys and gamepads close it through ModalCard::Close, like every card.
class StatsCard : public CardOf<StatsCard, ModalCardArt, GameManager> {
  public:
    static constexpr const char* ObjectName = "Stats";

    // The card's lines: what each number is, and the number as shown ("4 of 48").
    static std::vector<std::pair<std::string, std::string>> Lines(const PlayerStats& stats,
                                                                  int levelCount);
    const PlayerStats& Shown() const { return _stats; }

  protected:
    void Layout() override;

  private:
    friend CardOf;
    void Build(GameManager& gameManager, const ModalCardArt& art);

    PlayerStats _stats;
    TextLabel* _title = nullptr;
    std::vector<std::pair<TextLabel*, TextLabel*>> _rows;
};

}  // namespace nt
