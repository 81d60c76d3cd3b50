#pragma once
// The share code of the generated level on the board, shown small under the level number; a
// tap puts it on the clipboard.

#include <string>

#include "engine/Components.h"
#include "game/LevelNumber.h"

namespace nt {

class GameManager;

// Lives on a child object of the level number, which it places along the number's lower edge
// (a strip of the shares below, kept as the number's size changes). Shows the game manager's
// LevelCode and takes taps while a generated level is played, and shows nothing (taking no tap,
// so the number stays one button) on the ring's levels. A tap copies the code through the
// application services and says "Copied" for CopiedSeconds.
class ShareCodeLabel : public NumberPart {
  public:
    static constexpr double CopiedSeconds = 1.5;
    static constexpr const char* CopiedText = "Copied";
    // The strip's shares of the number's width and height, and the share of the strip's
    // height a line of text takes.
    static constexpr float WidthShare = 0.7f;
    static constexpr float HeightShare = 0.2f;
    static constexpr float TextFill = 0.85f;

    // The game manager, set in the scene.
    GameManager* gameManager = nullptr;

    // The click: puts the code on the clipboard.
    void Copy();
    // The text shown now.
    const std::string& Shown() const;

  protected:
    // Finds its label, face and button and follows level changes.
    void Start() override;
    void OnDestroy() override;
    // Along the number's lower edge.
    void Fit(Vector2 numberSize) override;

  private:
    void Refresh();

    TextLabel* _label = nullptr;
    Image* _face = nullptr;
    Button* _button = nullptr;
    EventToken _levelChangeToken = 0;
    EventToken _clickToken = 0;
    RoutineHandle _copied{};
};

}  // namespace nt
