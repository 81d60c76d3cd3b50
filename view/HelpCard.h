#pragma once
// The how-to-play card and the button that opens it, also by itself on the first start.

#include <array>
#include <string>

#include "engine/Components.h"
#include "engine/ui/ModalCard.h"
#include "game/ActiveButton.h"

namespace nt {

// The pictures of the card: swap, turn, the rules above the board, the hint.
struct HelpCardArt : ModalCardArt {
    std::array<std::string, 4> pictures{"art/help_swap.png", "art/help_turn.png",
                                        "art/help_rules.png", "art/help_hint.png"};
};

// One topic of the card: a heading and two short lines beside its picture.
struct HelpTopic {
    const char* heading;
    const char* line1;
    const char* line2;
};

// The card's topics, in the order of HelpCardArt::pictures, and the two lines under them.
const std::array<HelpTopic, 4>& HelpTopics();
const std::array<const char*, 2>& HelpClosingLines();

// A card over the game that shows how to play: a heading, the four topics each with its
// picture (one column upright, two side by side on a wide screen) and the rule that solves a
// level. Keys and gamepads close it with Close (ModalCard).
class HelpCard : public CardOf<HelpCard, HelpCardArt> {
  public:
    static constexpr const char* ObjectName = "How to play";

  protected:
    void Layout() override;

  private:
    friend CardOf;
    struct Row {
        SceneObject* picture = nullptr;
        TextLabel* heading = nullptr;
        TextLabel* line1 = nullptr;
        TextLabel* line2 = nullptr;
    };

    void Build(const HelpCardArt& art);

    TextLabel* _title = nullptr;
    std::array<Row, 4> _rows;
    std::array<TextLabel*, 2> _closing{};
};

// Sits on the "?" button: a press opens the card. On the very first start of the game (no
// arrangement saved yet and the card never closed) it opens the card by itself, in the frame
// after the first: the board is on the screen at once, and the card's words and pictures,
// the costliest part of a first picture, follow a frame later. Closing the card, however it
// was opened, stores "helpSeen".
class HelpButtonController : public Component {
  public:
    // Whether the first start opens the card (a scripted or test run may leave it shut).
    bool showAtFirstStart = true;
    HelpCardArt art;

    // Opens the card unless one is open.
    void OpenHelp();
    // True when nothing was played or seen yet.
    static bool IsFirstStart();

  protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    WiredButton _button;
    // Frames to wait before the first start's card opens; none when it is not to open.
    int _framesBeforeFirstCard = -1;
};

}  // namespace nt
