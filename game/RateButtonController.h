#pragma once
// The button that opens the game's page in the application store once the player has got far.

#include <string>

#include "engine/Components.h"

namespace nt {

class GameManager;

// Offers its own object's button once the last unlocked level index reaches firstLevelNumber,
// and opens the store page on each press.
class RateButtonController : public Component {
  public:
    // The game manager, set in the scene.
    GameManager* gameManager = nullptr;
    // When false, the button is never offered.
    bool buttonEnabled = true;
    // The button is offered once the last unlocked level index is at least this.
    int firstLevelNumber = 8;

    // The store page: "https://" + host + "/store/apps/details?id=" + application id.
    static std::string StorePageUrl();

    // Callback of the game manager's OnLastUnlockedLevelChange: recomputes the button.
    void OnLastUnlockedLevelChange();
    // Sets the button interactable and its image shown, both to `active`.
    void SetRateButtonActive(bool active);
    // Click listener: asks the platform to open the store page.
    void OpenStorePage();

  protected:
    // Finds the button, listens to it and the game manager, and sets its state.
    void Start() override;
    // Stops listening to the game manager and the button.
    void OnDestroy() override;

  private:
    // The button on this object.
    Button* _button = nullptr;
    // The first image on this object or its children.
    Image* _buttonImage = nullptr;
    // The subscription to OnLastUnlockedLevelChange.
    EventToken _lastUnlockedToken = 0;
    // The subscription to the button's clicks.
    EventToken _clickToken = 0;
};

}  // namespace nt
