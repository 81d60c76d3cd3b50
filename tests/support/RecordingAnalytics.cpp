/*
 * Puts level events and custom events into one list, so their order relative to each other is
 * kept, and answers queries by exact name.
 */
#include "tests/support/RecordingAnalytics.h"

namespace nt::test {

void RecordingAnalytics::LevelStart(int levelNumber, const AnalyticsParameters& parameters) {
    entries.push_back({"level_start", levelNumber, parameters});
}

void RecordingAnalytics::LevelComplete(int levelNumber, const AnalyticsParameters& parameters) {
    entries.push_back({"level_complete", levelNumber, parameters});
}

void RecordingAnalytics::CustomEvent(const std::string& name,
                                     const AnalyticsParameters& parameters) {
    // A custom event named "level_start" would be found together with the real level starts,
    // because Named compares nothing but the name.
    entries.push_back({name, 0, parameters});
}

std::vector<RecordingAnalytics::Entry> RecordingAnalytics::Named(const std::string& event) const {
    std::vector<Entry> found;
    for (const auto& entry : entries) {
        if (entry.event == event)
            found.push_back(entry);
    }
    return found;
}

std::size_t RecordingAnalytics::Count(const std::string& event) const {
    return Named(event).size();
}

}  // namespace nt::test
