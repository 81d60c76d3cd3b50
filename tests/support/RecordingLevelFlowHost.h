#pragma once
// A level flow host that writes down, in one journal, everything the flow asked of it.

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "game/LevelFlow.h"

namespace nt::test {

// Keeps every call as a line: "level 5", "unlocked", "start 6", "complete 6 board_changes=5",
// "win sound", "Lock(true)", "Lock(false)", "Unlock", "ShowLevelWonAd". Asking whether the
// advertisement is ready is answered from `levelWonAdReady` and not written down; history
// changes are counted and log lines kept apart, so journals of plain play read as they did.
class RecordingLevelFlowHost : public ILevelFlowHost {
  public:
    void LevelChanged(int level) override;
    void LastUnlockedLevelChanged() override;
    void ReportLevelStart(int levelNumber) override;
    void ReportLevelComplete(int levelNumber, const AnalyticsParameters& parameters) override;
    void PlayWinSound() override;
    void LockBoardView(bool animate) override;
    void UnlockBoardView() override;
    bool IsLevelWonAdReady() override { return levelWonAdReady; }
    void ShowLevelWonAd() override;
    void HistoryChanged() override { ++historyChanges; }
    void LogError(std::string_view line) override { errors.emplace_back(line); }

    // Number of lines equal to `call`.
    std::size_t Count(const std::string& call) const;

    // The calls in order.
    std::vector<std::string> journal;
    // What IsLevelWonAdReady answers.
    bool levelWonAdReady = false;
    // Number of HistoryChanged calls.
    int historyChanges = 0;
    // The log lines, in order.
    std::vector<std::string> errors;
    // Called with each line right after it is written, for a test that looks at the state
    // the flow is in at that moment.
    std::function<void(const std::string&)> onCall;

  private:
    void Write(std::string line);
};

}  // namespace nt::test
