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

    // Used for both advertisements in test mode.
    std::string testInterstitialAdUnitId;
    // Configuration only; nothing reads it.
    std::string testVideoAdUnitId;
    // The level-won advertisement's unit outside test mode.
    std::string levelWonInterstitialAdUnitId;
    // The hint advertisement's unit outside test mode.
    std::string hintInterstitialAdUnitId;
    // Comma-separated keywords sent with every load request.
    std::string keywords = "game,puzzle,casual";
    // When false the service is never started and no advertisement exists.
    bool adsEnabled = true;
    // Selects the test unit for both advertisements.
    bool testModeEnabled = false;
    // Gates every log line of the ad manager.
    bool loggingEnabled = true;
    // The advertising service, set in the scene.
    IAdvertisingService* advertisingService = nullptr;

    // True exactly when a hint advertisement exists and is loaded.
    bool IsHintVideoReady() const;
    // True exactly when a level-won advertisement exists and is loaded.
    bool IsLevelWonAdReady() const;
    // Attaches the callback to the closing of the current hint advertisement, then shows it.
    void ShowHintVideo(std::function<void()> onHintInterstitialClosed);
    // Shows the current level-won advertisement.
    void ShowLevelWonAd();
    // Creates and loads a new level-won advertisement, destroying the old one first.
    void LoadLevelWonInterstitial();
    // Creates and loads a new hint advertisement.
    void LoadHintInterstitial();
    // Attaches the five log handlers to an advertisement.
    void LogInterstitialEvents(IInterstitialAd& ad, const std::string& adName);
    // The load request with the keywords, split at every comma.
    AdRequest CreateAdRequest() const;
    // Writes the message to the log when logging is on.
    void Log(const std::string& message);

  protected:
    // Starts the advertising service unless advertisements are off.
    void Start() override;

  private:
    // The current level-won advertisement, or none.
    std::shared_ptr<IInterstitialAd> _levelWonInterstitial;
    // The current hint advertisement, or none.
    std::shared_ptr<IInterstitialAd> _hintInterstitial;
    // Expires with the component, so handlers left on advertisements the service still holds
    // do nothing afterwards.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace nt
