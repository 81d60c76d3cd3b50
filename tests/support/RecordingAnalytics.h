#pragma once
// An analytics service that keeps every event for the test to read.

#include <cstddef>
#include <string>
#include <vector>

#include "game/Analytics.h"

namespace nt::test {

// Keeps the events in order: "level_start", "level_complete" or the custom event's name.
class RecordingAnalytics : public IAnalytics {
  public:
    // One reported event.
    struct Entry {
        // "level_start", "level_complete" or the custom name.
        std::string event;
        // The level number of a level event, 0 for a custom event.
        int levelNumber = 0;
        // The parameters as reported.
        AnalyticsParameters parameters;
    };

    // Keeps a "level_start" entry.
    void LevelStart(int levelNumber, const AnalyticsParameters& parameters) override;
    // Keeps a "level_complete" entry.
    void LevelComplete(int levelNumber, const AnalyticsParameters& parameters) override;
    // Keeps an entry named after the event.
    void CustomEvent(const std::string& name, const AnalyticsParameters& parameters) override;

    // The entries named `event`, in order.
    std::vector<Entry> Named(const std::string& event) const;
    // Number of entries named `event`.
    std::size_t Count(const std::string& event) const;

    // Every event in order.
    std::vector<Entry> entries;
};

}  // namespace nt::test
