/*
 * Shows or hides the store button according to the last unlocked level, and opens the store page
 * when it is pressed. Start subscribes to the button and the game manager, each later unlock
 * recomputes the state, and OnDestroy drops both subscriptions.
 */
#include "game/RateButtonController.h"

#include "game/ActiveButton.h"
#include "game/GameManager.h"
#include "game/StoreSettings.h"

namespace nt {

std::string RateButtonController::StorePageUrl() {
    return std::string("https://") + store_settings::Host +
           "/store/apps/details?id=" + store_settings::AppId;
}

void RateButtonController::Start() {
    _button = GetComponent<Button>();
    _buttonImage = FindButtonImage(GetObject());
    if (_button != nullptr)
        _clickToken = _button->AddListener([this] { OpenStorePage(); });
    _lastUnlockedToken =
        gameManager->OnLastUnlockedLevelChange.Add([this] { OnLastUnlockedLevelChange(); });
    // The event reports only later changes, so the state for the progress already made is set
    // here.
    OnLastUnlockedLevelChange();
}

void RateButtonController::OnDestroy() {
    // The game manager may outlive this object; its notification must not reach it after.
    if (gameManager != nullptr)
        gameManager->OnLastUnlockedLevelChange.Remove(_lastUnlockedToken);
    if (_button != nullptr)
        _button->onClick.Remove(_clickToken);
    _lastUnlockedToken = _clickToken = 0;
}

void RateButtonController::OnLastUnlockedLevelChange() {
    // With firstLevelNumber at 8, a last unlocked index of 7 keeps the button hidden and 8 offers
    // it.
    const bool active = buttonEnabled && GameManager::LastUnlockedLevel() >= firstLevelNumber;
    SetRateButtonActive(active);
}

void RateButtonController::SetRateButtonActive(bool active) {
    SetButtonActive(_button, _buttonImage, active);
}

void RateButtonController::OpenStorePage() {
    GetScene().App().OpenUrl(StorePageUrl());
}

}  // namespace nt
