/*
 * Turns the flow's calls into text lines that all pass through Write, so one journal shows the
 * order between level changes, reports, sounds, locks and ads.
 */
#include "tests/support/RecordingLevelFlowHost.h"

#include <algorithm>

namespace nt::test {

void RecordingLevelFlowHost::LevelChanged(int level) {
    Write("level " + std::to_string(level));
}

void RecordingLevelFlowHost::LastUnlockedLevelChanged() {
    Write("unlocked");
}

void RecordingLevelFlowHost::ReportLevelStart(int levelNumber) {
    Write("start " + std::to_string(levelNumber));
}

void RecordingLevelFlowHost::ReportLevelComplete(int levelNumber,
                                                 const AnalyticsParameters& parameters) {
    std::string line = "complete " + std::to_string(levelNumber);
    // Each parameter adds " name=value" in the container's own order; level 6 with board_changes 5
    // gives "complete 6 board_changes=5".
    for (const auto& [name, value] : parameters)
        line += " " + name + "=" + std::to_string(value);
    Write(std::move(line));
}

void RecordingLevelFlowHost::PlayWinSound() {
    Write("win sound");
}

void RecordingLevelFlowHost::LockBoardView(bool animate) {
    Write(animate ? "Lock(true)" : "Lock(false)");
}

void RecordingLevelFlowHost::UnlockBoardView() {
    Write("Unlock");
}

void RecordingLevelFlowHost::ShowLevelWonAd() {
    Write("ShowLevelWonAd");
}

std::size_t RecordingLevelFlowHost::Count(const std::string& call) const {
    return static_cast<std::size_t>(std::count(journal.begin(), journal.end(), call));
}

void RecordingLevelFlowHost::Write(std::string line) {
    journal.push_back(std::move(line));
    // The line is already in the journal here, so Count includes it. The callback gets a reference
    // into `journal`, good only until another line is written; a callback that causes further
    // calls must copy it first.
    if (onCall)
        onCall(journal.back());
}

}  // namespace nt::test
