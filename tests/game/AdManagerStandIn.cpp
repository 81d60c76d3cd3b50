// Stand-in for the ad manager's definitions, compiled into the game flow tests only while the
// advertising layer has no library yet. It follows the ad manager's documented behaviour in
// the parts the game flow relies on; the real one replaces it as soon as nt_ads exists.
#include "ads/AdManager.h"

namespace nt {

AdManager::AdManager() = default;

bool AdManager::IsHintVideoReady() const {
    return _hintInterstitial != nullptr && _hintInterstitial->IsLoaded();
}

bool AdManager::IsLevelWonAdReady() const {
    return _levelWonInterstitial != nullptr && _levelWonInterstitial->IsLoaded();
}

void AdManager::ShowHintVideo(std::function<void()> onHintInterstitialClosed) {
    _hintInterstitial->OnAdClosed.Add(std::move(onHintInterstitialClosed));
    _hintInterstitial->Show();
}

void AdManager::ShowLevelWonAd() {
    _levelWonInterstitial->Show();
}

void AdManager::LoadLevelWonInterstitial() {
    if (_levelWonInterstitial)
        _levelWonInterstitial->Destroy();
    _levelWonInterstitial = advertisingService->CreateInterstitial(
        testModeEnabled ? testInterstitialAdUnitId : levelWonInterstitialAdUnitId);
    _levelWonInterstitial->LoadAd(CreateAdRequest());
    _levelWonInterstitial->OnAdClosed.Add([this] { LoadLevelWonInterstitial(); });
}

void AdManager::LoadHintInterstitial() {
    _hintInterstitial = advertisingService->CreateInterstitial(
        testModeEnabled ? testInterstitialAdUnitId : hintInterstitialAdUnitId);
    _hintInterstitial->LoadAd(CreateAdRequest());
    _hintInterstitial->OnAdClosed.Add([this] { LoadHintInterstitial(); });
}

void AdManager::LogInterstitialEvents(IInterstitialAd&, const std::string&) {}

AdRequest AdManager::CreateAdRequest() const {
    return AdRequest{};
}

void AdManager::Log(const std::string&) {}

void AdManager::Start() {
    if (!adsEnabled)
        return;
    advertisingService->Initialize([this](const AdInitializationStatus&) {
        LoadLevelWonInterstitial();
        LoadHintInterstitial();
    });
}

}  // namespace nt
