#pragma once
// What the game asks of a mobile advertising service with full-screen (interstitial) ads.

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/Event.h"

namespace nt {

// A load request: the keywords that travel with it.
struct AdRequest {
    std::vector<std::string> keywords;

    // Builds a request one keyword at a time.
    class Builder {
      public:
        // Adds one keyword, kept exactly as given (empty ones too).
        Builder& AddKeyword(std::string keyword) {
            _keywords.push_back(std::move(keyword));
            return *this;
        }
        // The finished request.
        AdRequest Build() const { return AdRequest{_keywords}; }

      private:
        std::vector<std::string> _keywords;
    };
};

// Status handed to the initialisation callback; the game does not look at it, so it carries
// nothing.
struct AdInitializationStatus {};

// One full-screen advertisement. Created not yet loaded; Load starts loading and the outcome
// arrives as OnAdLoaded or OnAdFailedToLoad. Each event runs its handlers once, in order of
// subscription, on the main thread. A service keeps the ad alive while it raises its events,
// so a handler may drop the game's last reference to it.
class IInterstitialAd {
  public:
    virtual ~IInterstitialAd() = default;
    // Starts loading with the request.
    virtual void LoadAd(const AdRequest& request) = 0;
    // True once loaded and showable.
    virtual bool IsLoaded() const = 0;
    // Shows the ad full screen; OnAdClosed follows when the player dismisses it.
    virtual void Show() = 0;
    // Releases the ad; it is not used again.
    virtual void Destroy() = 0;

    // The ad finished loading.
    Event<> OnAdLoaded;
    // Loading failed; carries the service's message.
    Event<const std::string&> OnAdFailedToLoad;
    // The ad is being shown.
    Event<> OnAdOpening;
    // The player closed the ad.
    Event<> OnAdClosed;
    // The player followed the ad out of the application.
    Event<> OnAdLeavingApplication;
};

// The advertising service.
class IAdvertisingService {
  public:
    virtual ~IAdvertisingService() = default;
    // Starts the service; `onComplete` runs once, on the main thread, when it is ready.
    virtual void Initialize(std::function<void(const AdInitializationStatus&)> onComplete) = 0;
    // A new, not yet loaded interstitial for an ad unit identifier.
    virtual std::shared_ptr<IInterstitialAd> CreateInterstitial(const std::string& adUnitId) = 0;
};

}  // namespace nt
