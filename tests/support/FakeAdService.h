#pragma once
// An advertising service for tests: every answer of the service comes when the test says so.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ads/AdvertisingService.h"

namespace nt::test {

// How a fake advertisement answers a load request.
enum class LoadAnswer {
    Waits,  // nothing happens until the test calls FinishLoading or FailLoading
    Loads,  // it reports loaded at once, inside LoadAd
    Fails,  // it reports the failure at once, inside LoadAd
};

// One advertisement of the fake service. It records its unit, its load requests and shows.
class FakeInterstitialAd : public IInterstitialAd {
  public:
    // A not yet loaded advertisement that answers loads as `answer` (with `failMessage`).
    FakeInterstitialAd(std::string adUnitId, LoadAnswer answer, std::string failMessage);

    // Records the request and answers as the service was told to.
    void LoadAd(const AdRequest& request) override;
    // True once loaded and while not destroyed.
    bool IsLoaded() const override;
    // Counts the show, marks the ad on screen and raises the opening event.
    void Show() override;
    // Marks the ad destroyed; a destroyed ad is never loaded again.
    void Destroy() override;

    // The pending load succeeds: raises the loaded event.
    void FinishLoading();
    // The pending load fails with `message`: raises the failed-to-load event.
    void FailLoading(const std::string& message);
    // The player dismisses the ad: it leaves the screen and the closed event is raised.
    void Close();
    // The player follows the ad out of the application.
    void LeaveApplication();

    // The unit identifier the ad was created for.
    const std::string unitId;
    // Every load request, in order.
    std::vector<AdRequest> loadRequests;
    // Number of Show calls.
    int shows = 0;
    // True between Show and Close.
    bool onScreen = false;
    // True once Destroy was called.
    bool destroyed = false;

  private:
    LoadAnswer _answer;
    std::string _failMessage;
    bool _loaded = false;
};

// The scriptable service. It owns a reference to every advertisement it created for its whole
// life, so an ad stays alive while it raises its events even when a handler drops the game's
// last reference to it.
class FakeAdService : public IAdvertisingService {
  public:
    // Runs `onComplete` at once, or keeps it for CompleteInitialization when
    // `initializeAtOnce` is false.
    void Initialize(std::function<void(const AdInitializationStatus&)> onComplete) override;
    // A new fake advertisement that answers loads as `loadAnswer` says at the time of creation.
    std::shared_ptr<IInterstitialAd> CreateInterstitial(const std::string& adUnitId) override;

    // Runs the kept initialisation callback; false when none waits.
    bool CompleteInitialization();

    // The newest advertisement of `adUnitId`, or null.
    FakeInterstitialAd* Latest(const std::string& adUnitId) const;
    // Every advertisement of `adUnitId`, oldest first.
    std::vector<FakeInterstitialAd*> AdsFor(const std::string& adUnitId) const;
    // The advertisement shown most recently and still on screen, or null.
    FakeInterstitialAd* Shown() const;
    // Closes the advertisement on screen; false when none is.
    bool CloseShown();

    // When false, Initialize waits for CompleteInitialization.
    bool initializeAtOnce = true;
    // How advertisements created from now on answer their loads.
    LoadAnswer loadAnswer = LoadAnswer::Waits;
    // The message of failed loads.
    std::string failMessage = "No fill";
    // Number of Initialize calls.
    int initializeCalls = 0;
    // Every advertisement created, oldest first.
    std::vector<std::shared_ptr<FakeInterstitialAd>> created;

  private:
    std::function<void(const AdInitializationStatus&)> _pendingInitialization;
};

}  // namespace nt::test
