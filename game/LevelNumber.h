#pragma once
// The number of the current level, counted from 1, in the level's difficulty colour; for a
// generated level, its day or its place in the endless run.

#include "engine/Components.h"

namespace nt {

class GameManager;

// Shows "1" … "48" on the text label of its own object and follows level changes and the
// player's palette. A generated level shows the game manager's LevelLabel ("Dec 24", "Endless
// 7") in the colour of its difficulty.
class LevelNumber : public Component {
  public:
    // The game manager, set in the scene (named like its type, hence the qualified type).
    ::nt::GameManager* GameManager = nullptr;

    // Callback of the game manager's OnLevelChange: shows the number and colour of `level`.
    void OnLevelChange(int level);

  protected:
    // Finds the label, shows the current level and follows level changes.
    void Start() override;
    // Stops following level changes.
    void OnDestroy() override;

  private:
    // The text label on this object.
    TextLabel* _textMesh = nullptr;
    // The subscription to OnLevelChange.
    EventToken _levelChangeToken = 0;
    // The subscription to the palette choice.
    EventToken _paletteToken = 0;
};

// A part of the level number on a child object of it (the moves and par, the share code), laid
// out from the number's size: Fit runs at the first Update and again whenever that size
// changes.
class NumberPart : public Component {
  protected:
    void Update() override;
    virtual void Fit(Vector2 numberSize) = 0;

  private:
    Vector2 _numberSize{-1.0f, -1.0f};
};

}  // namespace nt
