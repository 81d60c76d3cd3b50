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
    explicit ScriptedAd(std::string unit) : unitId(std::move(unit)) {}

    void LoadAd(const AdRequest&) override { ++loadRequests; }
    bool IsLoaded() const override { return loaded && !destroyed; }
    void Show() override {
        ++shows;
        OnAdOpening.Raise();
    }
    void Destroy() override { destroyed = true; }

    // The load the ad asked for succeeds.
    void FinishLoad() {
        loaded = true;
        OnAdLoaded.Raise();
    }
    // The player dismisses the ad.
    void Close() { OnAdClosed.Raise(); }

    std::string unitId;
    int loadRequests = 0;
    int shows = 0;
    bool loaded = false;
    bool destroyed = false;
};

// Initialisation completes at once; every created advertisement is kept for the test.
class ScriptedAdService : public IAdvertisingService {
  public:
    void Initialize(std::function<void(const AdInitializationStatus&)> onComplete) override {
        ++initializations;
        onComplete(AdInitializationStatus{});
    }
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

    int initializations = 0;
    std::vector<std::shared_ptr<ScriptedAd>> created;
};

}  // namespace nt::test
