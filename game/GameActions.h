#pragma once
// The game's commands beyond the board that keys and controller buttons reach.

#include "engine/Components.h"

namespace nt {

// What a key or a controller button can ask of the game besides moving on the board. Each
// does exactly what the matching control on screen does, and nothing while that control is
// not offered (no hint button, no earlier level unlocked, nothing to undo).
class IGameActions {
  public:
    virtual ~IGameActions() = default;

    virtual void Undo() = 0;
    virtual void Redo() = 0;
    virtual void Restart() = 0;
    virtual void ShowHint() = 0;
    virtual void PreviousLevel() = 0;
    virtual void NextLevel() = 0;
    virtual void OpenLevelGrid() = 0;
    virtual void ShowHelp() = 0;
    virtual void ToggleMusic() = 0;
    virtual void ToggleSound() = 0;
};

// Presses the button on `object` as a click would, if a player could click it now: its
// picture shown and the button enabled and interactable. True when it was pressed.
bool PressOfferedButton(SceneObject* object);

// The objects of the scene's buttons, each a button with its picture; null where the scene
// has none.
struct GameButtons {
    SceneObject* undo = nullptr;
    SceneObject* redo = nullptr;
    SceneObject* restart = nullptr;
    SceneObject* hint = nullptr;
    SceneObject* previousLevel = nullptr;
    SceneObject* nextLevel = nullptr;
    SceneObject* levelGrid = nullptr;
    SceneObject* help = nullptr;
    SceneObject* music = nullptr;
    SceneObject* sound = nullptr;
};

// The game's actions as presses of the scene's own buttons, so that a key plays the click,
// obeys every rule of the button and is withheld exactly when the button is. An action whose
// button the scene does not have does nothing.
class ButtonActions : public Component, public IGameActions {
  public:
    // Set in the scene.
    GameButtons buttons;

    void Undo() override { PressOfferedButton(buttons.undo); }
    void Redo() override { PressOfferedButton(buttons.redo); }
    void Restart() override { PressOfferedButton(buttons.restart); }
    void ShowHint() override { PressOfferedButton(buttons.hint); }
    void PreviousLevel() override { PressOfferedButton(buttons.previousLevel); }
    void NextLevel() override { PressOfferedButton(buttons.nextLevel); }
    void OpenLevelGrid() override { PressOfferedButton(buttons.levelGrid); }
    void ShowHelp() override { PressOfferedButton(buttons.help); }
    void ToggleMusic() override { PressOfferedButton(buttons.music); }
    void ToggleSound() override { PressOfferedButton(buttons.sound); }
};

}  // namespace nt
