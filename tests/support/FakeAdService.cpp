/*
 * Lets a test script the advertising side step by step: the service creates ads whose answer to a
 * load is fixed at creation, and the test then moves them through loading, showing, closing and
 * leaving. State that changes is updated before the matching event is raised, so a handler sees
 * the ad as it now is. The service finds its ads by searching `created`, whose shared ownership
 * also keeps the returned raw pointers valid.
 */
#include "tests/support/FakeAdService.h"

#include <utility>

namespace nt::test {

FakeInterstitialAd::FakeInterstitialAd(std::string adUnitId, LoadAnswer answer,
                                       std::string failMessage)
    : unitId(std::move(adUnitId)), _answer(answer), _failMessage(std::move(failMessage)) {}

void FakeInterstitialAd::LoadAd(const AdRequest& request) {
    loadRequests.push_back(request);
    // Loads and Fails raise their event before LoadAd returns, so a handler has to be attached
    // before the call to hear it.
    if (_answer == LoadAnswer::Loads)
        FinishLoading();
    else if (_answer == LoadAnswer::Fails)
        FailLoading(_failMessage);
}

bool FakeInterstitialAd::IsLoaded() const {
    // Neither Show nor Close clears `_loaded`, so an ad already shown still reports loaded until
    // it is destroyed.
    return _loaded && !destroyed;
}

void FakeInterstitialAd::Show() {
    ++shows;
    onScreen = true;
    OnAdOpening.Raise();
}

void FakeInterstitialAd::Destroy() {
    destroyed = true;
}

void FakeInterstitialAd::FinishLoading() {
    _loaded = true;
    OnAdLoaded.Raise();
}

void FakeInterstitialAd::FailLoading(const std::string& message) {
    OnAdFailedToLoad.Raise(message);
}

void FakeInterstitialAd::Close() {
    // Cleared before the event, so a closed handler that calls Shown no longer gets this ad.
    onScreen = false;
    OnAdClosed.Raise();
}

void FakeInterstitialAd::LeaveApplication() {
    OnAdLeavingApplication.Raise();
}

void FakeAdService::Initialize(std::function<void(const AdInitializationStatus&)> onComplete) {
    ++initializeCalls;
    if (initializeAtOnce)
        onComplete(AdInitializationStatus{});
    else
        _pendingInitialization = std::move(onComplete);
}

std::shared_ptr<IInterstitialAd> FakeAdService::CreateInterstitial(const std::string& adUnitId) {
    created.push_back(std::make_shared<FakeInterstitialAd>(adUnitId, loadAnswer, failMessage));
    return created.back();
}

bool FakeAdService::CompleteInitialization() {
    if (!_pendingInitialization)
        return false;
    // Taken out first, so a callback that initialises again keeps its own.
    auto callback = std::exchange(_pendingInitialization, nullptr);
    callback(AdInitializationStatus{});
    return true;
}

FakeInterstitialAd* FakeAdService::Latest(const std::string& adUnitId) const {
    for (auto it = created.rbegin(); it != created.rend(); ++it) {
        if ((*it)->unitId == adUnitId)
            return it->get();
    }
    return nullptr;
}

std::vector<FakeInterstitialAd*> FakeAdService::AdsFor(const std::string& adUnitId) const {
    std::vector<FakeInterstitialAd*> found;
    for (const auto& ad : created) {
        if (ad->unitId == adUnitId)
            found.push_back(ad.get());
    }
    return found;
}

FakeInterstitialAd* FakeAdService::Shown() const {
    // Goes by creation, newest first, not by the order of the Show calls.
    for (auto it = created.rbegin(); it != created.rend(); ++it) {
        if ((*it)->onScreen)
            return it->get();
    }
    return nullptr;
}

bool FakeAdService::CloseShown() {
    FakeInterstitialAd* ad = Shown();
    if (ad == nullptr)
        return false;
    ad->Close();
    return true;
}

}  // namespace nt::test
