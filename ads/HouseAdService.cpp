/*
 * Implements the advertising interface with delayed scene routines and a card opened in the scene.
 * An advertisement goes from created through loading to loaded, and a successful show uses that
 * state up, after which it may be loaded again. Initialisation and loading both report through
 * RunLater, so a caller can still subscribe after asking. The service and its advertisements share
 * one block with the scene reference and the tip counter, which stays valid when the service goes
 * first.
 */
#include "ads/HouseAdService.h"

#include <optional>
#include <utility>

#include "engine/Components.h"

namespace nt {

namespace {

// Runs `action` from the first routine pass at least `seconds` after now, never at once.
void RunLater(Scene& scene, double seconds, std::function<void()> action) {
    scene.Routines().Start(
        [seconds, action = std::move(action), waited = false]() mutable -> std::optional<double> {
            // The first call only hands back the delay; the second runs the action and ends the
            // routine.
            if (!waited) {
                waited = true;
                return seconds;
            }
            action();
            return std::nullopt;
        });
}

// One house advertisement. The load routine and the card's button hold it only weakly, so
// dropping the last reference ends both quietly.
class HouseInterstitialAd final : public IInterstitialAd,
                                  public std::enable_shared_from_this<HouseInterstitialAd> {
  public:
    HouseInterstitialAd(std::shared_ptr<HouseAdService::Shared> shared, double loadDelaySeconds,
                        HouseAdArt art)
        : _shared(std::move(shared)), _loadDelaySeconds(loadDelaySeconds), _art(std::move(art)) {}

    void LoadAd(const AdRequest&) override {
        // A repeated request while loading or loaded starts no second routine, so one load raises
        // OnAdLoaded once.
        if (_destroyed || _loaded || _loading)
            return;
        _loading = true;
        RunLater(_shared->scene, _loadDelaySeconds, [weak = weak_from_this()] {
            if (auto self = weak.lock())
                self->FinishLoading();
        });
    }

    bool IsLoaded() const override { return _loaded && !_destroyed; }

    void Show() override {
        Scene& scene = _shared->scene;
        // A refused show returns before anything changes: the advertisement stays loaded and no
        // tip is used up.
        if (!IsLoaded() || HouseAdCard::Find(scene) != nullptr)
            return;
        // Shown once: a closed advertisement is replaced, not shown again.
        _loaded = false;
        const auto tips = HouseAdTips();
        // The counter only grows and the remainder wraps it: with five tips, count 5 gives index 0
        // again.
        const HouseAdTip& tip = tips[_shared->nextTip++ % tips.size()];
        std::weak_ptr<HouseInterstitialAd> weak = weak_from_this();
        HouseAdCard::Open(scene, tip, _art).onClosed = [weak] {
            if (auto self = weak.lock(); self && !self->_destroyed)
                self->OnAdClosed.Raise();
        };
        // An opening handler may drop the last outside reference while the event is still running.
        const auto keepAlive = shared_from_this();
        OnAdOpening.Raise();
    }

    void Destroy() override { _destroyed = true; }

  private:
    void FinishLoading() {
        _loading = false;
        if (_destroyed)
            return;
        _loaded = true;
        const auto keepAlive = shared_from_this();
        OnAdLoaded.Raise();
    }

    std::shared_ptr<HouseAdService::Shared> _shared;
    double _loadDelaySeconds;
    HouseAdArt _art;
    bool _loading = false;
    bool _loaded = false;
    bool _destroyed = false;
};

}  // namespace

HouseAdService::HouseAdService(Scene& scene) : _shared(std::make_shared<Shared>(Shared{scene})) {}

void HouseAdService::Initialize(std::function<void(const AdInitializationStatus&)> onComplete) {
    RunLater(_shared->scene, 0.0,
             [onComplete = std::move(onComplete)] { onComplete(AdInitializationStatus{}); });
}

std::shared_ptr<IInterstitialAd> HouseAdService::CreateInterstitial(const std::string&) {
    return std::make_shared<HouseInterstitialAd>(_shared, loadDelaySeconds, art);
}

}  // namespace nt
