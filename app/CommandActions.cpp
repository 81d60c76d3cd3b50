/*
 * Turns rows of the command table into buttons on a bar and wires each to the component that
 * carries out its command. AddCommandButtons walks the table and creates the object, then
 * GiveAction picks the component by command and fills in its pointers from the kit. Commands that
 * belong together share one controller on the bar, while the others get components on the button
 * itself. The kit is read while the buttons are built, so its fields must be set by then.
 */
#include "app/CommandActions.h"

#include <string>

#include "app/GeneratedLevelControls.h"
#include "app/PlayerControls.h"
#include "app/SceneParts.h"
#include "app/Settings.h"
#include "game/HintButtonController.h"
#include "game/LevelButtonsController.h"
#include "game/LevelNumber.h"
#include "game/RateButtonController.h"
#include "game/UndoButtonsController.h"
#include "view/HelpCard.h"
#include "view/SwitchButton.h"
#include "view/TilesRenderer.h"

namespace nt {

namespace {

// The component of `object` of this type, added the first time one of its buttons asks: the
// controllers that look after a group of buttons sit on the group's object.
template <typename T>
T& Shared(SceneObject& object) {
    // Looking before adding is what makes Undo, Redo and Restart on one bar end up in a single
    // controller with three button pointers. The same commands on different bars would get a
    // controller for each bar.
    T* const found = object.GetComponent<T>();
    return found != nullptr ? *found : object.AddComponent<T>();
}

Sprite Picture(SceneObject& button, const char* file) {
    return button.GetScene().Textures().Load(std::string("art/") + file);
}

// Gives `button` what its command does. A command without a button has its action in
// view/GameControls.cpp instead.
void GiveAction(const CommandRow& row, SceneObject& button, const CommandKit& kit) {
    // The button must already have a parent, as this is dereferenced for every command;
    // AddCommandButtons creates it under the bar.
    SceneObject& group = *button.Parent();
    // There is no default case, so a compiler that checks switches over enumerations can point out
    // a new command that has no entry here.
    switch (row.command) {
        case Command::Undo:
        case Command::Redo:
        case Command::Restart: {
            auto& moves = Shared<UndoButtonsController>(group);
            // Set again by each button of the group, whichever comes first, so the table's order
            // among them does not matter.
            moves.gameManager = kit.gameManager;
            (row.command == Command::Undo   ? moves.undoButton
             : row.command == Command::Redo ? moves.redoButton
                                            : moves.restartButton) = &button;
            return;
        }
        case Command::Hint: {
            auto& hint = button.AddComponent<HintButtonController>();
            hint.hintButton = &button;
            hint.gameManager = kit.gameManager;
            // The pointer is copied now; a renderer put into the kit after this bar is built would
            // not reach this controller.
            hint.tilesRenderer = kit.tilesRenderer;
            hint.adManager = kit.adManager;
            return;
        }
        case Command::PreviousLevel:
        case Command::NextLevel: {
            auto& levels = Shared<LevelButtonsController>(group);
            levels.gameManager = kit.gameManager;
            (row.command == Command::PreviousLevel ? levels.previousLevelButton
                                                   : levels.nextLevelButton) = &button;
            return;
        }
        case Command::LevelGrid:
            button.AddComponent<TextLabel>();
            button.AddComponent<LevelNumber>().GameManager = kit.gameManager;
            // The game manager is dereferenced here, and the options on the next line, so both
            // must be set in the kit before a bar with this command is built.
            OpenLevelGridFromNumber(button, *kit.gameManager, kit.click);
            AddGeneratedLevels(button, *kit.gameManager, *kit.options);
            AddMovesLabel(button, *kit.gameManager);
            return;
        case Command::Help:
            button.AddComponent<HelpButtonController>().showAtFirstStart =
                kit.options->firstStartHelp;
            return;
        case Command::Music: {
            auto& toggle = button.AddComponent<MusicToggleController>();
            // Both file names in the row must be non-null, because Picture appends them to a
            // string; the off picture matters only to the two toggles.
            toggle.MusicOnSprite = Picture(button, row.picture);
            toggle.MusicOffSprite = Picture(button, row.offPicture);
            return;
        }
        case Command::Sound: {
            auto& toggle = button.AddComponent<SoundToggleController>();
            toggle.SoundOnSprite = Picture(button, row.picture);
            toggle.SoundOffSprite = Picture(button, row.offPicture);
            return;
        }
        case Command::Rate:
            button.AddComponent<RateButtonController>().gameManager = kit.gameManager;
            return;
        case Command::Settings:
            AddSettings(button, kit.click);
            return;
        // The board's, the keys card's, the calendar's, sharing's and the game manager's, with
        // no button.
        case Command::Up:
        case Command::Down:
        case Command::Left:
        case Command::Right:
        case Command::Turn:
        case Command::PickUpOrDrop:
        case Command::CarryUp:
        case Command::CarryDown:
        case Command::CarryLeft:
        case Command::CarryRight:
        case Command::Trace:
        case Command::Back:
        case Command::Keys:
        case Command::Calendar:
        case Command::Share:
        case Command::Stats:
        case Command::RulePage:
        case Command::Quit:
            return;
    }
}

}  // namespace

void AddCommandButtons(SceneObject& bar, BarPlace place, const CommandKit& kit,
                       PerCommand<SceneObject*>& buttons) {
    for (const CommandRow& row : Commands) {
        // The second test makes a call with BarPlace::None add nothing, although rows without a
        // bar would match that place.
        if (row.place != place || place == BarPlace::None)
            continue;
        // A row without a picture gets a bare child, without the picture and click passed to
        // MakeButton, and relies on GiveAction for its components.
        SceneObject& button =
            row.picture != nullptr
                ? MakeButton(bar, row.name, std::string("art/") + row.picture, kit.click)
                : bar.CreateChild(row.name);
        GiveAction(row, button, kit);
        // Indexed by the command's value, not by the row's position. Entries for commands placed
        // elsewhere are left alone, so several bars can fill the same array in turn.
        buttons[static_cast<std::size_t>(row.command)] = &button;
    }
}

}  // namespace nt
