// The ad manager's definitions for a build whose advertising layer has no library yet. The
// view's tests never give the game manager an ad manager, so nothing here is ever called.
#include "ads/AdManager.h"

namespace nt {

AdManager::AdManager() = default;
bool AdManager::IsHintVideoReady() const {
    return false;
}
bool AdManager::IsLevelWonAdReady() const {
    return false;
}
void AdManager::ShowHintVideo(std::function<void()>) {}
void AdManager::ShowLevelWonAd() {}
void AdManager::LoadLevelWonInterstitial() {}
void AdManager::LoadHintInterstitial() {}
void AdManager::LogInterstitialEvents(IInterstitialAd&, const std::string&) {}
AdRequest AdManager::CreateAdRequest() const {
    return AdRequest{};
}
void AdManager::Log(const std::string&) {}
void AdManager::Start() {}

}  // namespace nt
