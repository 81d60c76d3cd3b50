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

    // The service's way of building a request: one keyword at a time, kept exactly as given,
    // empty ones too.
    class Builder {
      public:
        Builder& AddKeyword(std::string keyword) {
            _keywords.push_back(std::move(keyword));
            return *this;
        }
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
    virtual void LoadAd(const AdRequest& request) = 0;
    // True once loaded and showable.
    virtual bool IsLoaded() const = 0;
    // Full screen; OnAdClosed follows when the player dismisses it.
    virtual void Show() = 0;
    // The ad is not used again.
    virtual void Destroy() = 0;

    Event<> OnAdLoaded;
    // Carries the service's message.
    Event<const std::string&> OnAdFailedToLoad;
    Event<> OnAdOpening;
    Event<> OnAdClosed;
    // The player followed the ad out of the application.
    Event<> OnAdLeavingApplication;
};

class IAdvertisingService {
  public:
    virtual ~IAdvertisingService() = default;
    // `onComplete` runs once, on the main thread, when the service is ready.
    virtual void Initialize(std::function<void(const AdInitializationStatus&)> onComplete) = 0;
    // Not yet loaded.
    virtual std::shared_ptr<IInterstitialAd> CreateInterstitial(const std::string& adUnitId) = 0;
};

}  // namespace nt
