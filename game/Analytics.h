#pragma once
// What the game reports to an analytics service.

#include <string>
#include <utility>
#include <vector>

namespace nt {

// Named integer parameters of an analytics event, in the order given.
using AnalyticsParameters = std::vector<std::pair<std::string, long long>>;

// The analytics service: the standard level events and named custom events.
class IAnalytics {
  public:
    virtual ~IAnalytics() = default;
    // The standard level-start event for the level shown as `levelNumber` (index + 1).
    virtual void LevelStart(int levelNumber, const AnalyticsParameters& parameters = {}) = 0;
    // The standard level-complete event for the level shown as `levelNumber`.
    virtual void LevelComplete(int levelNumber, const AnalyticsParameters& parameters) = 0;
    // A custom event such as "hint".
    virtual void CustomEvent(const std::string& name, const AnalyticsParameters& parameters) = 0;
};

}  // namespace nt
