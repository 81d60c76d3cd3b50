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
        : shared_(std::move(shared)), loadDelaySeconds_(loadDelaySeconds), art_(std::move(art)) {}

    void LoadAd(const AdRequest&) override {
        if (destroyed_ || loaded_ || loading_)
            return;
        loading_ = true;
        RunLater(shared_->scene, loadDelaySeconds_, [weak = weak_from_this()] {
            if (auto self = weak.lock())
                self->FinishLoading();
        });
    }

    bool IsLoaded() const override { return loaded_ && !destroyed_; }

    void Show() override {
        Scene& scene = shared_->scene;
        if (!IsLoaded() || HouseAdCard::Find(scene) != nullptr)
            return;
        // Shown once: a closed advertisement is replaced, not shown again.
        loaded_ = false;
        const auto tips = HouseAdTips();
        const HouseAdTip& tip = tips[shared_->nextTip++ % tips.size()];
        std::weak_ptr<HouseInterstitialAd> weak = weak_from_this();
        HouseAdCard::Open(scene, tip, art_, [weak] {
            if (auto self = weak.lock(); self && !self->destroyed_)
                self->OnAdClosed.Raise();
        });
        const auto keepAlive = shared_from_this();
        OnAdOpening.Raise();
    }

    void Destroy() override { destroyed_ = true; }

  private:
    void FinishLoading() {
        loading_ = false;
        if (destroyed_)
            return;
        loaded_ = true;
        const auto keepAlive = shared_from_this();
        OnAdLoaded.Raise();
    }

    std::shared_ptr<HouseAdService::Shared> shared_;
    double loadDelaySeconds_;
    HouseAdArt art_;
    bool loading_ = false;
    bool loaded_ = false;
    bool destroyed_ = false;
};

}  // namespace

HouseAdService::HouseAdService(Scene& scene) : shared_(std::make_shared<Shared>(Shared{scene})) {}

void HouseAdService::Initialize(std::function<void(const AdInitializationStatus&)> onComplete) {
    RunLater(shared_->scene, 0.0,
             [onComplete = std::move(onComplete)] { onComplete(AdInitializationStatus{}); });
}

std::shared_ptr<IInterstitialAd> HouseAdService::CreateInterstitial(const std::string&) {
    return std::make_shared<HouseInterstitialAd>(shared_, loadDelaySeconds, art);
}

}  // namespace nt
