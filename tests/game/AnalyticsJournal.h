#pragma once
// An analytics service that keeps every event for the test to read.

#include <string>
#include <vector>

#include "game/Analytics.h"

namespace nt::test {

// The events in order, as "level_start", "level_complete" or the custom name.
class AnalyticsJournal : public IAnalytics {
  public:
    // One reported event.
    struct Entry {
        // "level_start", "level_complete" or the custom name.
        std::string event;
        // The level number of a level event, 0 for custom ones.
        int level;
        // The parameters as given.
        AnalyticsParameters parameters;
    };

    // Keeps a level start.
    void LevelStart(int levelNumber, const AnalyticsParameters& parameters) override {
        entries.push_back({"level_start", levelNumber, parameters});
    }
    // Keeps a level completion.
    void LevelComplete(int levelNumber, const AnalyticsParameters& parameters) override {
        entries.push_back({"level_complete", levelNumber, parameters});
    }
    // Keeps a custom event.
    void CustomEvent(const std::string& name, const AnalyticsParameters& parameters) override {
        entries.push_back({name, 0, parameters});
    }

    // The events named `event`.
    std::vector<Entry> Named(const std::string& event) const {
        std::vector<Entry> found;
        for (const auto& entry : entries) {
            if (entry.event == event)
                found.push_back(entry);
        }
        return found;
    }

    // Every event in order.
    std::vector<Entry> entries;
};

}  // namespace nt::test
