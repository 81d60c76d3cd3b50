/*
 * Starts the advertising service and, once it reports completion, creates and requests one
 * level-won and one hint interstitial. Each load also subscribes itself to the closing of the ad
 * it made, so dismissing an ad brings in its successor and moves the member pointer on to it. The
 * ready checks and show calls act on whichever ad the pointer holds at that moment, and return
 * early while it is null.
 */
#include "ads/AdManager.h"

#include <stdexcept>
#include <utility>

#include "ads/AdSettings.h"

namespace nt {

namespace {

constexpr const char* LevelWonAdName = "Level won interstitial";
constexpr const char* HintAdName = "Hint interstitial";

// Wraps a handler so that it does nothing once its ad manager is gone: the service may keep
// an advertisement, and raise its events, after the scene dropped the component.
template <typename... Args, typename Action>
std::function<void(Args...)> WhileAlive(const std::shared_ptr<bool>& alive, Action action) {
    // The capture has to be weak: a shared one would keep the flag alive as long as the handler,
    // and the test below would never see the component gone.
    return [weak = std::weak_ptr<bool>(alive), action = std::move(action)](Args... args) {
        if (!weak.expired())
            action(args...);
    };
}

}  // namespace

AdManager::AdManager()
    : testInterstitialAdUnitId(ad_settings::TestInterstitialAdUnitId),
      testVideoAdUnitId(ad_settings::TestVideoAdUnitId),
      levelWonInterstitialAdUnitId(ad_settings::LevelWonInterstitialAdUnitId),
      hintInterstitialAdUnitId(ad_settings::HintInterstitialAdUnitId),
      keywords(ad_settings::Keywords),
      adsEnabled(ad_settings::AdsEnabled),
      testModeEnabled(ad_settings::TestModeEnabled),
      loggingEnabled(ad_settings::LoggingEnabled) {}

void AdManager::Start() {
    // Tested before the service pointer, so a scene with ads switched off needs no service. Both
    // ad pointers then stay null.
    if (!adsEnabled)
        return;
    if (advertisingService == nullptr)
        throw std::logic_error("AdManager: advertisingService is not set in the scene");
    Log("Initializing mobile ads");
    // The argument type is spelled out because it cannot be deduced from the lambda; handlers
    // without arguments need no such list.
    advertisingService->Initialize(
        WhileAlive<const AdInitializationStatus&>(_alive, [this](const AdInitializationStatus&) {
            Log("Mobile ads initialized");
            LoadLevelWonInterstitial();
            LoadHintInterstitial();
        }));
}

bool AdManager::IsHintVideoReady() const {
    return _hintInterstitial != nullptr && _hintInterstitial->IsLoaded();
}

bool AdManager::IsLevelWonAdReady() const {
    return _levelWonInterstitial != nullptr && _levelWonInterstitial->IsLoaded();
}

void AdManager::ShowHintVideo(std::function<void()> onHintInterstitialClosed) {
    // Callers check readiness first; without an advertisement there is nothing to show.
    if (_hintInterstitial == nullptr)
        return;
    // Subscribed after the log and reload handlers, so it runs after both.
    _hintInterstitial->OnAdClosed.Add(std::move(onHintInterstitialClosed));
    _hintInterstitial->Show();
}

void AdManager::ShowLevelWonAd() {
    if (_levelWonInterstitial == nullptr)
        return;
    _levelWonInterstitial->Show();
}

void AdManager::LoadLevelWonInterstitial() {
    // Null on the first load. On a reload this runs inside the OnAdClosed of the ad being
    // replaced, whose log handler has already run.
    if (_levelWonInterstitial != nullptr)
        _levelWonInterstitial->Destroy();
    _levelWonInterstitial = advertisingService->CreateInterstitial(
        testModeEnabled ? testInterstitialAdUnitId : levelWonInterstitialAdUnitId);
    // Attached before LoadAd, so an outcome raised during that call would still be logged.
    LogInterstitialEvents(*_levelWonInterstitial, LevelWonAdName);
    _levelWonInterstitial->LoadAd(CreateAdRequest());
    _levelWonInterstitial->OnAdClosed.Add(
        WhileAlive(_alive, [this] { LoadLevelWonInterstitial(); }));
}

void AdManager::LoadHintInterstitial() {
    // The replaced hint advertisement is left to the service: the caller's closing callback
    // is still attached to it and runs after this reload.
    _hintInterstitial = advertisingService->CreateInterstitial(
        testModeEnabled ? testInterstitialAdUnitId : hintInterstitialAdUnitId);
    LogInterstitialEvents(*_hintInterstitial, HintAdName);
    _hintInterstitial->LoadAd(CreateAdRequest());
    // On closing, the order is log line, reload, then the callback from ShowHintVideo. That
    // callback therefore already finds the replacement ad in `_hintInterstitial`.
    _hintInterstitial->OnAdClosed.Add(WhileAlive(_alive, [this] { LoadHintInterstitial(); }));
}

void AdManager::LogInterstitialEvents(IInterstitialAd& ad, const std::string& adName) {
    // The handlers copy `adName`, since the string passed in is a temporary that ends with the
    // load call.
    ad.OnAdLoaded.Add(WhileAlive(_alive, [this, adName] { Log(adName + " loaded"); }));
    ad.OnAdFailedToLoad.Add(
        WhileAlive<const std::string&>(_alive, [this, adName](const std::string& message) {
            Log(adName + " failed to load: " + message);
        }));
    ad.OnAdOpening.Add(WhileAlive(_alive, [this, adName] { Log(adName + " opened"); }));
    ad.OnAdClosed.Add(WhileAlive(_alive, [this, adName] { Log(adName + " closed"); }));
    ad.OnAdLeavingApplication.Add(WhileAlive(
        _alive, [this, adName] { Log(adName + " caused the user to leave application"); }));
}

// Walks from comma to comma without trimming: "game,,puzzle" gives "game", "" and "puzzle", and an
// empty string gives one empty keyword.
AdRequest AdManager::CreateAdRequest() const {
    AdRequest::Builder builder;
    std::string::size_type begin = 0;
    while (true) {
        const std::string::size_type comma = keywords.find(',', begin);
        if (comma == std::string::npos) {
            builder.AddKeyword(keywords.substr(begin));
            break;
        }
        builder.AddKeyword(keywords.substr(begin, comma - begin));
        // At most the string's length, after a trailing comma; substr accepts that position and
        // yields the last, empty piece.
        begin = comma + 1;
    }
    return builder.Build();
}

void AdManager::Log(const std::string& message) {
    if (loggingEnabled)
        GetScene().Log().Info(message);
}

}  // namespace nt
