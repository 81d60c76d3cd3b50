#pragma once
// An advertising service whose advertisements load, fail and close when the test says so.

#include <memory>
#include <string>
#include <vector>

#include "ads/AdvertisingService.h"

namespace nt::test {

// One advertisement: loads only on FinishLoad, closes only on Close.
class ScriptedAd : public IInterstitialAd {
  public:
    // An advertisement of the ad unit `unit`.
    explicit ScriptedAd(std::string unit) : unitId(std::move(unit)) {}

    // Counts the request; the load finishes on FinishLoad.
    void LoadAd(const AdRequest&) override { ++loadRequests; }
    // Loaded and not destroyed.
    bool IsLoaded() const override { return loaded && !destroyed; }
    // Counts the show and raises the opening.
    void Show() override {
        ++shows;
        OnAdOpening.Raise();
    }
    // Marks it destroyed.
    void Destroy() override { destroyed = true; }

    // The load the ad asked for succeeds.
    void FinishLoad() {
        loaded = true;
        OnAdLoaded.Raise();
    }
    // The player dismisses the ad.
    void Close() { OnAdClosed.Raise(); }

    // The ad unit it was created for.
    std::string unitId;
    // LoadAd calls.
    int loadRequests = 0;
    // Show calls.
    int shows = 0;
    // Set by FinishLoad.
    bool loaded = false;
    // Set by Destroy.
    bool destroyed = false;
};

// Initialisation completes at once; every created advertisement is kept for the test.
class ScriptedAdService : public IAdvertisingService {
  public:
    // Completes at once.
    void Initialize(std::function<void(const AdInitializationStatus&)> onComplete) override {
        ++initializations;
        onComplete(AdInitializationStatus{});
    }
    // A new scripted advertisement, kept in `created`.
    std::shared_ptr<IInterstitialAd> CreateInterstitial(const std::string& adUnitId) override {
        created.push_back(std::make_shared<ScriptedAd>(adUnitId));
        return created.back();
    }

    // The most recent advertisement of `unitId`, or null.
    ScriptedAd* Latest(const std::string& unitId) const {
        for (auto it = created.rbegin(); it != created.rend(); ++it) {
            if ((*it)->unitId == unitId)
                return it->get();
        }
        return nullptr;
    }
    // Total shows of every advertisement of `unitId`.
    int Shows(const std::string& unitId) const {
        int shows = 0;
        for (const auto& ad : created)
            shows += ad->unitId == unitId ? ad->shows : 0;
        return shows;
    }

    // Initialize calls.
    int initializations = 0;
    // Every advertisement created, oldest first.
    std::vector<std::shared_ptr<ScriptedAd>> created;
};

}  // namespace nt::test
