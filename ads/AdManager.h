#pragma once
// Brings up the advertising service and keeps the two interstitial advertisements loaded.

#include <functional>
#include <memory>
#include <string>

#include "ads/AdvertisingService.h"
#include "engine/Components.h"

namespace nt {

// Keeps a level-won and a hint interstitial loaded, reloads each as soon as it is closed and
// logs every event of both when logging is on.
class AdManager : public Component {
  public:
    // Fills the configuration with the build's settings.
    AdManager();

    // Configuration. In test mode both advertisements use the test unit; the video unit is
    // kept as configuration only, nothing reads it.
    std::string testInterstitialAdUnitId;
    std::string testVideoAdUnitId;
    std::string levelWonInterstitialAdUnitId;
    std::string hintInterstitialAdUnitId;
    // Comma-separated keywords sent with every load request.
    std::string keywords = "game,puzzle,casual";
    // When false the service is never started and no advertisement exists.
    bool adsEnabled = true;
    bool testModeEnabled = false;
    // Gates every log line of the ad manager.
    bool loggingEnabled = true;
    // Set in the scene.
    IAdvertisingService* advertisingService = nullptr;

    // True exactly when that advertisement exists and is loaded.
    bool IsHintVideoReady() const;
    bool IsLevelWonAdReady() const;
    // The show operations do not test readiness; their callers do. The callback is attached
    // to the closing of the hint advertisement shown, after the log and reload handlers.
    void ShowHintVideo(std::function<void()> onHintInterstitialClosed);
    void ShowLevelWonAd();
    // Each creates and loads a new advertisement of its kind; the level-won one destroys its
    // predecessor first.
    void LoadLevelWonInterstitial();
    void LoadHintInterstitial();
    // The five log handlers.
    void LogInterstitialEvents(IInterstitialAd& ad, const std::string& adName);
    // The keywords split at every comma, empty pieces kept.
    AdRequest CreateAdRequest() const;
    void Log(const std::string& message);

  protected:
    void Start() override;

  private:
    // None before the service's initialisation completed.
    std::shared_ptr<IInterstitialAd> _levelWonInterstitial;
    std::shared_ptr<IInterstitialAd> _hintInterstitial;
    // Expires with the component, so handlers left on advertisements the service still holds
    // do nothing afterwards.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace nt
