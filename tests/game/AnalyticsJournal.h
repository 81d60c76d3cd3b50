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
        std::string event;
        int level;
        AnalyticsParameters parameters;
    };

    void LevelStart(int levelNumber, const AnalyticsParameters& parameters) override {
        entries.push_back({"level_start", levelNumber, parameters});
    }
    void LevelComplete(int levelNumber, const AnalyticsParameters& parameters) override {
        entries.push_back({"level_complete", levelNumber, parameters});
    }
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

    std::vector<Entry> entries;
};

}  // namespace nt::test
