#pragma once
// The game's own advertising service: cards about the game, nothing over the network.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "ads/AdvertisingService.h"
#include "ads/HouseAdCard.h"

namespace nt {

// Serves house advertisements inside the scene. Initialisation completes from the frame
// loop, never inside Initialize; an advertisement reports loaded `loadDelaySeconds` after its
// load request, and showing it opens a silent full-screen card that the player closes with
// its button. One card is on screen at a time; a Show while another is open is ignored. The
// scene must outlive the service and every advertisement it made.
class HouseAdService : public IAdvertisingService {
  public:
    explicit HouseAdService(Scene& scene);

    // `onComplete` runs from the frame loop's next routine pass.
    void Initialize(std::function<void(const AdInitializationStatus&)> onComplete) override;
    // Every unit serves the same cards.
    std::shared_ptr<IInterstitialAd> CreateInterstitial(const std::string& adUnitId) override;

    // Both for advertisements created from now on.
    double loadDelaySeconds = 1.5;
    HouseAdArt art;

    // What every advertisement of this service shares: the scene the cards open in and whose
    // turn the tips are, counting up across all advertisements.
    struct Shared {
        Scene& scene;
        std::size_t nextTip = 0;
    };

  private:
    // Shared with the advertisements, which may outlive the service.
    std::shared_ptr<Shared> _shared;
};

}  // namespace nt
